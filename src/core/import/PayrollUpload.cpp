#include "import/PayrollUpload.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "rules/Format.h"

namespace salvora::payroll {

namespace {

constexpr const char* kPrefix = "Error in  frmDataMgmt-";
constexpr const char* kFailed = "Payroll system data uploading failed!";
constexpr const char* kSucceeded = "Payroll data successfully uploaded!";
constexpr const char* kCancelled = "Payroll data uploading cancelled. The records before it are kept.";

struct KindTypes {
    const char* kind;
    const char* condition;
};

constexpr KindTypes kKinds[] = {
    {"Salary", "fld_AcType IN ('0', '1', '2')"},
    {"EPF", "fld_AcType = '3'"},
    {"SOCSO", "fld_AcType = '4'"},
    {"EIS", "fld_AcType = 'A'"},
    {"Income Tax", "fld_AcType = '5'"},
    {"Loan", "fld_AcType IN ('7', '8', '9')"},
};

// Every kind's count and total in one pass over the month.
UploadSummary summaryOf(data::Database& db) {
    std::string sql;
    for (const KindTypes& kind : kKinds)
        sql += std::string(sql.empty() ? "SELECT " : ", ") + "count(*) FILTER (WHERE " + kind.condition +
               "), ifnull(sum(fld_Amount1 + ifnull(fld_Amount2, 0)) FILTER (WHERE " + kind.condition +
               "), 0)";
    data::Statement totals(db, sql + " FROM tbl_Transaction");
    totals.bind({});
    totals.step();
    UploadSummary summary;
    int column = 0;
    for (const KindTypes& kind : kKinds) {
        const std::int64_t records = totals.column(column++).integer();
        summary.kinds.push_back({kind.kind, records, Money::fromSen(totals.column(column++).integer())});
    }
    summary.employees = summary.kinds.front().records;
    return summary;
}

void emptyTransactions(data::Database& db) {
    data::Transaction transaction(db);
    db.execute("DELETE FROM tbl_Transaction");
    transaction.commit();
}

} // namespace

Outcome uploadAllowed(std::string_view source) {
    if (source != "1")
        return Outcome::fail("This option is only available for System Type 2: Payroll System Data.",
                             Icon::Exclamation);
    return Outcome::pass();
}

PreparedUpload::PreparedUpload(const std::filesystem::path& file, const data::ClsSalvora& access,
                               const UploadSession& session, const Settings& settings,
                               const LoadProgress& progress) {
    if (const Outcome allowed = uploadAllowed(session.source); !allowed) {
        m_result.messages.push_back({allowed.icon, allowed.message});
        m_refused = true;
        return;
    }
    try {
        m_db.emplace(access.getConnection());
        m_transaction.emplace(*m_db);
        m_db->execute("DELETE FROM tbl_Transaction");
        ProblemList problems;
        const LoadOutcome outcome =
            loadPayrollFile(*m_db, file, session, settings, ProblemMode::StopAtFirst, problems, progress);
        for (const FileProblem& problem : problems.kept())
            m_result.messages.push_back({problem.icon, problem.message});
        m_result.cancelled = outcome.cancelled;
        if (problems.empty() && !outcome.cancelled)
            m_result.summary = summaryOf(*m_db);
        else
            m_transaction.reset();
    } catch (const std::exception& e) {
        m_transaction.reset();
        failed(e);
    }
}

PreparedUpload::~PreparedUpload() = default;

void PreparedUpload::failed(const std::exception& e) {
    m_result.ok = false;
    m_result.cancelled = false;
    m_result.messages.push_back({Icon::Critical, errorText(std::string(kPrefix) + "Click btnUpload: ", e)});
}

UploadResult PreparedUpload::finish() {
    if (m_refused)
        return m_result;
    if (m_transaction) {
        try {
            m_transaction->commit();
            m_result.ok = true;
        } catch (const std::exception& e) {
            failed(e);
        }
        m_transaction.reset();
    }
    // A failed upload leaves no row of the month: neither the file's nor the earlier ones.
    if (m_db && !m_result.ok && !m_result.cancelled) {
        try {
            emptyTransactions(*m_db);
        } catch (const std::exception& e) {
            failed(e);
        }
    }
    if (m_result.cancelled)
        m_result.messages.push_back({Icon::Information, kCancelled});
    else
        m_result.messages.push_back(m_result.ok ? UploadMessage{Icon::Information, kSucceeded}
                                                : UploadMessage{Icon::Critical, kFailed});
    return m_result;
}

UploadResult uploadPayrollFile(const std::filesystem::path& file, const data::ClsSalvora& access,
                               const UploadSession& session, const Settings& settings,
                               const LoadProgress& progress) {
    return PreparedUpload(file, access, session, settings, progress).finish();
}

std::vector<std::string> summaryLines(const UploadSummary& summary) {
    std::vector<std::string> lines{"Employees loaded: " + std::to_string(summary.employees)};
    for (const LoadedKind& kind : summary.kinds)
        lines.push_back(kind.kind + ": " + std::to_string(kind.records) + " records, total " +
                        formatAmount(kind.total, "#,##0.00"));
    return lines;
}

} // namespace salvora::payroll
