/*
 * Runs the upload. It checks that the session's source allows an upload, then empties
 * tbl_Transaction and loads the file in StopAtFirst mode inside one transaction. It commits only
 * when no problem arose and the run was not cancelled, and then sums the month by payment kind.
 * The load's problems come first in the messages, followed by exactly one closing message:
 * cancelled, succeeded or failed. After a failure that is not a cancellation, the table is emptied
 * again in a transaction of its own.
 */
#include "import/PayrollUpload.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "rules/Format.h"
#include "rules/PaymentCategory.h"

#include <optional>

namespace salvora::payroll {

namespace {

constexpr const char* kPrefix = "Error in  frmDataMgmt-";
constexpr const char* kFailed = "Payroll system data uploading failed!";
constexpr const char* kSucceeded = "Payroll data successfully uploaded!";
constexpr const char* kCancelled = "Payroll data uploading cancelled. The records before it are kept.";

struct KindTypes {
    const char* kind;
    Category category;
};

// This order sets the order of the result columns. Salary must stay first, because its count is
// taken as the number of employees.
constexpr KindTypes kKinds[] = {
    {"Salary", Category::Salary}, {"EPF", Category::Epf},        {"SOCSO", Category::Socso},
    {"EIS", Category::Eis},       {"Income Tax", Category::Tax}, {"Loan", Category::Loan},
};

// Every kind's count and total in one pass over the month.
UploadSummary summaryOf(data::Database& db) {
    std::string sql;
    for (const KindTypes& kind : kKinds) {
        const std::string condition = typeCodeCondition({kind.category});
        // Each kind adds two columns: its count, and the sum of both amounts with a missing second
        // amount as 0. A kind with no rows sums to 0.
        sql += std::string(sql.empty() ? "SELECT " : ", ") + "count(*) FILTER (WHERE " + condition +
               "), ifnull(sum(fld_Amount1 + ifnull(fld_Amount2, 0)) FILTER (WHERE " + condition + "), 0)";
    }
    data::Statement totals(db, sql + " FROM tbl_Transaction");
    totals.bind({});
    totals.step();
    UploadSummary summary;
    int column = 0;
    for (const KindTypes& kind : kKinds) {
        const std::int64_t records = totals.column(column++).integer();
        // Columns are read in the order they were built, count then sum, and sums are whole sen.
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

UploadResult uploadPayrollFile(const std::filesystem::path& file, const data::ClsSalvora& access,
                               const UploadSession& session, const Settings& settings,
                               const LoadProgress& progress) {
    UploadResult result;
    if (const Outcome allowed = uploadAllowed(session.source); !allowed) {
        result.messages.push_back({allowed.icon, allowed.message});
        return result;
    }
    const auto failed = [&](const std::exception& e) {
        result.ok = false;
        // Cancelled is cleared, so an error after a cancellation ends as a failure and the table
        // gets emptied.
        result.cancelled = false;
        result.messages.push_back({Icon::Critical, errorText(std::string(kPrefix) + "Click btnUpload: ", e)});
    };
    std::optional<data::Database> db;
    try {
        db.emplace(access.getConnection());
        data::Transaction transaction(*db);
        // The load expects an empty table. This delete belongs to the transaction that is
        // committed only on success.
        db->execute("DELETE FROM tbl_Transaction");
        ProblemList problems;
        const LoadOutcome outcome =
            loadPayrollFile(*db, file, session, settings, ProblemMode::StopAtFirst, problems, progress);
        for (const FileProblem& problem : problems.kept())
            result.messages.push_back({problem.icon, problem.message});
        result.cancelled = outcome.cancelled;
        if (problems.empty() && !outcome.cancelled) {
            // The summary is read inside the transaction, before the commit, so it counts exactly
            // the rows just loaded.
            result.summary = summaryOf(*db);
            transaction.commit();
            result.ok = true;
        }
    } catch (const std::exception& e) {
        failed(e);
    }
    // A failed upload leaves no row of the month: neither the file's nor the earlier ones.
    if (db && !result.ok && !result.cancelled) {
        try {
            emptyTransactions(*db);
        } catch (const std::exception& e) {
            failed(e);
        }
    }
    if (result.cancelled)
        result.messages.push_back({Icon::Information, kCancelled});
    else
        result.messages.push_back(result.ok ? UploadMessage{Icon::Information, kSucceeded}
                                            : UploadMessage{Icon::Critical, kFailed});
    return result;
}

std::vector<std::string> summaryLines(const UploadSummary& summary) {
    // Employees is the salary count that summaryOf set.
    std::vector<std::string> lines{"Employees loaded: " + std::to_string(summary.employees)};
    for (const LoadedKind& kind : summary.kinds)
        lines.push_back(kind.kind + ": " + std::to_string(kind.records) + " records, total " +
                        formatAmount(kind.total, "#,##0.00"));
    return lines;
}

} // namespace salvora::payroll
