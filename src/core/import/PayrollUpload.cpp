#include "import/PayrollUpload.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "import/PayrollFileReader.h"
#include "import/RecordChecks.h"
#include "import/RecordStore.h"
#include "import/WholeFileChecks.h"

#include <functional>
#include <optional>

namespace salvora::payroll {

namespace {

constexpr const char* kPrefix = "Error in  frmDataMgmt-";
constexpr const char* kFileErrorPrefix = "Error in SVASCII.DAT! ";
constexpr const char* kNoData = "SVASCII.DAT file contains no data";
constexpr const char* kFailed = "Payroll system data uploading failed!";
constexpr const char* kSucceeded = "Payroll data successfully uploaded!";
constexpr int kBankParams = 3;
constexpr int kCountryParams = 4;

std::set<std::string, std::less<>> paramCodes(data::Database& db, int type) {
    data::Statement rows(db, "SELECT upper(trim(fld_ParamCode)) FROM tbl_Param WHERE fld_ParamType = ?");
    rows.bind({type});
    std::set<std::string, std::less<>> codes;
    while (rows.step())
        codes.insert(rows.column(0).text());
    return codes;
}

// One upload: the loader (ConvertSalary) and the final check, adding to the messages. Every step
// answers whether the upload may go on.
class Upload {
public:
    Upload(data::Database& db, const UploadSession& session, const Settings& settings,
           std::vector<UploadMessage>& messages)
        : m_db(db), m_session(session), m_settings(settings), m_messages(messages) {}

    bool ConvertSalary(const std::filesystem::path& file) {
        return trapped("function ConvertSalary", [&] {
            m_rules.emplace(UploadRules{paramCodes(m_db, kBankParams), paramCodes(m_db, kCountryParams),
                                        ContributionLimits(m_settings)});
            m_store.emplace(m_db, m_session.today, m_session.companyName, m_rules->limits);
            return load(file) && checkAll();
        });
    }

    bool ChkSOCSO() {
        return trapped("function ChkSOCSO", [&] { return passes(payroll::ChkSOCSO(m_db)); });
    }

private:
    bool load(const std::filesystem::path& file) {
        PayrollFileReader reader(file);
        if (!reader.hasLine())
            return passes(Outcome::fail(kNoData, Icon::Exclamation));
        bool stored = false;
        std::string line;
        while (reader.nextLine(line)) {
            if (!stored && isBlankLine(line))
                return passes(Outcome::fail(kNoData, Icon::Exclamation));
            for (const auto record : cutRecords(line, reader.layout())) {
                if (!checkRecord(record, reader.layout()) || !storeRecord(record, reader.layout()))
                    return false;
                stored = true;
            }
        }
        if (!reader.refusal().empty())
            return passes(Outcome::fail(kFileErrorPrefix + reader.refusal()));
        return true;
    }

    bool checkRecord(std::string_view record, Layout layout) {
        const bool earlier = layout == Layout::Earlier;
        return trapped(earlier ? "function validateTxtFile" : "function validateTxtFileD", [&] {
            Outcome outcome = earlier ? validateTxtFile(record) : validateTxtFileD(record, *m_rules);
            if (!outcome)
                outcome.message = kFileErrorPrefix + outcome.message;
            return passes(outcome);
        });
    }

    bool storeRecord(std::string_view record, Layout layout) {
        const bool earlier = layout == Layout::Earlier;
        return trapped(earlier ? "function AddData" : "function AddDataD", [&] {
            return passes(earlier ? m_store->AddData(record) : m_store->AddDataD(record));
        });
    }

    bool checkAll() {
        if (!passes(checkSalaryRows(m_db)) || !passes(checkPaymentRows(m_db)) ||
            !passes(checkEmployeeCount(m_db)))
            return false;
        completeRows(m_db);
        return true;
    }

    bool passes(const Outcome& outcome) {
        if (!outcome)
            m_messages.push_back({outcome.icon, outcome.message});
        return outcome.ok;
    }

    // A run-time error inside a routine is reported behind the routine's prefix and fails the upload.
    bool trapped(const std::string& routine, const std::function<bool()>& step) {
        try {
            return step();
        } catch (const std::exception& e) {
            m_messages.push_back({Icon::Critical, errorText(kPrefix + routine + ": ", e)});
            return false;
        }
    }

    data::Database& m_db;
    const UploadSession& m_session;
    const Settings& m_settings;
    std::vector<UploadMessage>& m_messages;
    std::optional<UploadRules> m_rules;
    std::optional<RecordStore> m_store;
};

// Loads the file in one transaction, committed only when every step passed.
bool loadInTransaction(data::Database& db, const std::filesystem::path& file, const UploadSession& session,
                       const Settings& settings, std::vector<UploadMessage>& messages) {
    data::Transaction transaction(db);
    db.execute("DELETE FROM tbl_Transaction");
    Upload upload(db, session, settings, messages);
    if (!upload.ConvertSalary(file) || !upload.ChkSOCSO())
        return false;
    transaction.commit();
    return true;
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
                               const UploadSession& session, const Settings& settings) {
    UploadResult result;
    if (const Outcome allowed = uploadAllowed(session.source); !allowed) {
        result.messages.push_back({allowed.icon, allowed.message});
        return result;
    }
    const std::string prefix = std::string(kPrefix) + "Click btnUpload: ";
    const auto report = [&](const std::exception& e) {
        result.ok = false;
        result.messages.push_back({Icon::Critical, errorText(prefix, e)});
    };
    try {
        data::Database db = access.getConnection();
        try {
            result.ok = loadInTransaction(db, file, session, settings, result.messages);
        } catch (const std::exception& e) {
            report(e);
        }
        // A failed upload leaves no row of the month: neither the file's nor the earlier ones.
        if (!result.ok)
            emptyTransactions(db);
    } catch (const std::exception& e) {
        report(e);
    }
    result.messages.push_back(result.ok ? UploadMessage{Icon::Information, kSucceeded}
                                        : UploadMessage{Icon::Critical, kFailed});
    return result;
}

} // namespace salvora::payroll
