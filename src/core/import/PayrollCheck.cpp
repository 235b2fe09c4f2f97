/*
 * Runs the upload's own load in ListEvery mode on a connection of its own, so every problem in the
 * file is gathered and, since only StopAtFirst writes, nothing reaches the database. Any exception
 * that escapes becomes one more problem, so passes() is false.
 */
#include "import/PayrollCheck.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Database.h"

namespace salvora::payroll {

namespace {

constexpr const char* kPrefix = "Error in  frmDataMgmt-Click btnCheckFile: ";

} // namespace

CheckResult checkPayrollFile(const std::filesystem::path& file, const data::ClsSalvora& access,
                             const UploadSession& session, const Settings& settings,
                             const LoadProgress& progress) {
    CheckResult result;
    try {
        data::Database db = access.getConnection();
        // ListEvery lets the load go past refused records. Records counts every record read before
        // the run ended or was cancelled.
        const LoadOutcome outcome =
            loadPayrollFile(db, file, session, settings, ProblemMode::ListEvery, result.problems, progress);
        result.records = outcome.records;
        result.cancelled = outcome.cancelled;
    } catch (const std::exception& e) {
        FileProblem problem;
        // A problem added here has no line or record, only the message behind the button's prefix.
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
