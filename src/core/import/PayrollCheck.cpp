#include "import/PayrollCheck.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"

namespace salvora::payroll {

namespace {

constexpr const char* kPrefix = "Error in  frmDataMgmt-Click btnCheckFile: ";
constexpr std::string_view kCreateTable = "CREATE TABLE";

// tbl_Transaction as this database declares it, created as a temporary table of the connection.
void createScratchTable(data::Database& db) {
    data::Statement schema(db, "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?");
    schema.bind({std::string("tbl_Transaction")});
    if (!schema.step())
        throw Error(1, "no such table: tbl_Transaction", "SQLite");
    std::string sql = schema.column(0).text();
    if (sql.compare(0, kCreateTable.size(), kCreateTable) != 0)
        throw Error(1, "unexpected declaration of tbl_Transaction", "SQLite");
    sql.replace(0, kCreateTable.size(), "CREATE TEMP TABLE");
    db.execute(sql);
}

// The temporary table lives only while the check runs.
class ScratchTable {
public:
    explicit ScratchTable(data::Database& db) : m_db(db) { createScratchTable(db); }
    ~ScratchTable() {
        try {
            m_db.execute("DROP TABLE temp.tbl_Transaction");
        } catch (const std::exception&) {
            // The connection closes at the end of the check and takes the table with it.
        }
    }
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;

private:
    data::Database& m_db;
};

} // namespace

CheckResult checkPayrollFile(const std::filesystem::path& file, const data::ClsSalvora& access,
                             const UploadSession& session, const Settings& settings,
                             const LoadProgress& progress) {
    CheckResult result;
    try {
        data::Database db = access.getConnection();
        db.execute("PRAGMA temp.cache_size = -65536");
        const ScratchTable scratch(db);
        // Never committed: not even the temporary table keeps a row.
        const data::Transaction transaction(db);
        const LoadOutcome outcome =
            loadPayrollFile(db, file, session, settings, ProblemMode::ListEvery, result.problems, progress);
        result.records = outcome.records;
        result.cancelled = outcome.cancelled;
    } catch (const std::exception& e) {
        FileProblem problem;
        problem.message = errorText(kPrefix, e);
        result.problems.add(std::move(problem));
    }
    return result;
}

std::string countsLine(const CheckResult& result) {
    return std::to_string(result.problems.count()) + " problems in " + std::to_string(result.records) +
           " records";
}

} // namespace salvora::payroll
