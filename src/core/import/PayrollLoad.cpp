/*
 * Drives one run over the payroll file. A Loader reads the parameter codes and limits and streams
 * each record through its check into an in-memory store. It then runs the checks across rows,
 * completes the rows, runs the SOCSO/EIS check and, in StopAtFirst only, writes the month. Every
 * problem goes to the caller's list, and add answers whether the run goes on, so the same steps
 * serve the upload and the check. Flags set while reading (file read whole, salary record refused,
 * rows completed, cancelled) decide which later checks still mean anything. Each step runs inside
 * trapped, which turns an exception into a problem that ends the run.
 */
#include "import/PayrollLoad.h"

#include "common/Error.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "import/PayrollFileReader.h"
#include "import/RecordChecks.h"
#include "import/RecordStore.h"
#include "import/WholeFileChecks.h"
#include "rules/AccountNo.h"
#include "rules/Text.h"

#include <algorithm>
#include <optional>

namespace salvora::payroll {

namespace {

constexpr const char* kPrefix = "Error in  frmDataMgmt-";
constexpr const char* kFileErrorPrefix = "Error in SVASCII.DAT! ";
constexpr const char* kNoData = "SVASCII.DAT file contains no data";
constexpr int kBankParams = 3;
constexpr int kCountryParams = 4;
constexpr std::size_t kProgressEvery = 1024;
constexpr std::uintmax_t kRecordLength = 146; // a record of the current layout and its line end
constexpr std::uintmax_t kMaxReserved = 100000;

constexpr const char* kNotReadWhole =
    "The checks across records were not made: the file was not read to its end.";
constexpr const char* kSalaryRefused =
    "The payment records were not checked against their salary records: a salary record was refused.";
constexpr const char* kSalaryRowsWrong =
    "The payment records were not checked against their salary records: the "
    "salary records have problems of their own.";
constexpr const char* kNotCompleted =
    "The SOCSO and EIS numbers were not checked against the identification of "
    "their salary records: the checks across records found problems.";

// Trimmed, upper-cased codes of one parameter type. std::less<> allows lookups by string_view
// without building a string.
std::set<std::string, std::less<>> paramCodes(data::Database& db, int type) {
    data::Statement rows(db, "SELECT upper(trim(fld_ParamCode)) FROM tbl_Param WHERE fld_ParamType = ?");
    rows.bind({type});
    std::set<std::string, std::less<>> codes;
    while (rows.step())
        codes.insert(rows.column(0).text());
    return codes;
}

// Where a record is in the file.
struct RowPlace {
    std::size_t line;
    std::size_t position;
};

// What a step answers: the run goes on or ends.
enum class Step { GoOn, Stop };

class Loader {
public:
    Loader(data::Database& db, const UploadSession& session, const Settings& settings, ProblemMode mode,
           ProblemList& problems, const LoadProgress& progress)
        : m_db(db), m_session(session), m_settings(settings), m_mode(mode), m_problems(problems),
          m_progress(progress) {}

    LoadOutcome run(const std::filesystem::path& file) {
        // Rules and store are built inside the trap, so a failing query is reported like any
        // run-time error. They are optional because they cannot be built in the constructor.
        const bool loaded = trapped("function ConvertSalary", [&] {
            m_rules.emplace(UploadRules{paramCodes(m_db, kBankParams), paramCodes(m_db, kCountryParams),
                                        ContributionLimits(m_settings, m_session.today)});
            m_store.emplace(m_session.today, m_session.companyName, m_rules->limits);
            return load(file) && checkAll();
        });
        // The SOCSO/EIS check needs completed rows. If the file was read whole but the rows were
        // not completed, the note says why the check was skipped. If the file was not read whole,
        // checkAll has already noted that.
        if (loaded && m_completed) {
            const bool checked =
                trapped("function ChkSOCSO", [&] { return ChkSOCSO(m_store->rows(), rowProblem()); });
            // The month is written only in StopAtFirst and only when no problem at all was added,
            // so a check never writes.
            if (checked && m_mode == ProblemMode::StopAtFirst && m_problems.empty())
                store();
        } else if (loaded && m_readWhole) {
            m_problems.note(kNotCompleted);
        }
        return {m_records, m_cancelled};
    }

private:
    // False when the run ends here.
    bool load(const std::filesystem::path& file) {
        PayrollFileReader reader(file);
        std::error_code unknown;
        const std::uintmax_t size = std::filesystem::file_size(file, unknown);
        // An unknown size counts as 0: nothing is reserved and progress is reported against a
        // total of 0.
        m_fileSize = unknown ? 0 : size;
        // Room for the rows at once, as many as records of the current layout fit in the file: growing
        // step by step would move every row several times over.
        m_store->rows().reserve(
            static_cast<std::size_t>(std::min<std::uintmax_t>(m_fileSize / kRecordLength, kMaxReserved)));
        if (!reader.hasLine()) {
            fileProblem(Outcome::fail(kNoData, Icon::Exclamation), 0);
            return false;
        }
        m_layout = reader.layout();
        std::string line;
        while (reader.nextLine(line)) {
            // Only a blank line before any record means no data. Later blank lines go on to
            // cutRecords and the record checks.
            if (m_records == 0 && isBlankLine(line)) {
                fileProblem(Outcome::fail(kNoData, Icon::Exclamation), reader.lineNumber());
                return false;
            }
            const auto records = cutRecords(line, m_layout);
            for (std::size_t at = 0; at < records.size(); ++at) {
                ++m_records;
                // Only earlier-layout records have a position, counted from 1. A current-layout
                // line holds one record, so its position is 0.
                const RowPlace place{reader.lineNumber(), m_layout == Layout::Earlier ? at + 1 : 0};
                if (takeRecord(records[at], place) == Step::Stop)
                    return false;
            }
            // Progress is asked only after a line, when the count is a multiple of 1024. A line
            // with several earlier-layout records can pass that multiple, for example going from
            // 1020 to 1030, and no report is made.
            if (m_records % kProgressEvery == 0 && !reported(reader.bytesRead()))
                return false;
        }
        // A refused line stops reading. m_readWhole is then false, so checkAll only notes that the
        // checks across records were not made.
        if (!reader.refusal().empty()) {
            m_readWhole = false;
            return fileProblem(Outcome::fail(kFileErrorPrefix + reader.refusal()), reader.lineNumber());
        }
        // A last report at the full size lets the caller show completion and still cancel.
        return reported(m_fileSize);
    }

    bool reported(std::uintmax_t done) {
        // With no callback, the run is never cancelled.
        m_cancelled = m_progress && !m_progress(done, m_fileSize);
        return !m_cancelled;
    }

    Step takeRecord(std::string_view record, RowPlace place) {
        const bool earlier = m_layout == Layout::Earlier;
        bool refused = false;
        const bool goOn = trapped(earlier ? "function validateTxtFile" : "function validateTxtFileD", [&] {
            Outcome outcome = earlier ? validateTxtFile(record) : validateTxtFileD(record, *m_rules);
            // In ListEvery, recordProblem answers true, so the run goes on but the refused record
            // is not stored.
            if (!outcome)
                outcome.message = kFileErrorPrefix + outcome.message;
            refused = !outcome;
            return outcome || recordProblem(outcome, record, place);
        });
        if (!goOn)
            return Step::Stop;
        // Refused records stay out of the store, so the checks across rows see only records that
        // passed.
        if (!refused && !storeRecord(record, place))
            return Step::Stop;
        return Step::GoOn;
    }

    bool storeRecord(std::string_view record, RowPlace place) {
        const bool earlier = m_layout == Layout::Earlier;
        return trapped(earlier ? "function AddData" : "function AddDataD", [&] {
            const Outcome outcome = earlier ? m_store->AddData(record) : m_store->AddDataD(record);
            if (!outcome)
                return recordProblem(outcome, record, place);
            // The store has just appended this record's row, so back() is that row. Its place lets
            // later row problems name the line.
            m_store->rows().back().line = place.line;
            m_store->rows().back().position = place.position;
            return true;
        });
    }

    // The month that passed every check is written, in the order of the file.
    void store() {
        trapped(m_layout == Layout::Earlier ? "function AddData" : "function AddDataD", [&] {
            m_store->store(m_db);
            return true;
        });
    }

    // The checks across rows, each run only where the problems before it leave it meaningful.
    bool checkAll() {
        // Counts and pairings across rows need the whole file, so they are skipped with a note.
        // Returning true lets the run end normally.
        if (!m_readWhole) {
            m_problems.note(kNotReadWhole);
            return true;
        }
        const LoadedRows& rows = m_store->rows();
        // Problems counted from here show whether the salary-row check found any of its own.
        const std::size_t before = m_problems.count();
        if (!checkSalaryRows(rows, rowProblem()))
            return false;
        // A payment record meets its employee's one salary row: without it, or with several, the
        // checks of payment records would name problems that are not there.
        if (m_salaryRefused)
            m_problems.note(kSalaryRefused);
        else if (m_problems.count() > before)
            m_problems.note(kSalaryRowsWrong);
        else if (!checkPaymentRows(rows, rowProblem()))
            return false;
        // The employee count is checked whatever the salary and payment checks found.
        if (!checkEmployeeCount(rows, rowProblem()))
            return false;
        // When any problem was found, the rows stay uncompleted and m_completed stays false, which
        // makes run note the skipped SOCSO/EIS check.
        if (m_salaryRefused || m_problems.count() > before)
            return true;
        completeRows(m_store->rows());
        m_completed = true;
        return true;
    }

    // Adds a problem; answers whether the run goes on.
    bool add(FileProblem problem) {
        m_problems.add(std::move(problem));
        // In StopAtFirst every problem ends the run. In ListEvery none does.
        return m_mode == ProblemMode::ListEvery;
    }

    bool fileProblem(const Outcome& outcome, std::size_t line) {
        // A problem of the file as a whole means it was not read to its end.
        m_readWhole = false;
        FileProblem problem;
        problem.line = line;
        problem.icon = outcome.icon;
        problem.message = outcome.message;
        return add(std::move(problem));
    }

    bool recordProblem(const Outcome& outcome, std::string_view text, RowPlace place) {
        FileProblem problem;
        problem.line = place.line;
        problem.position = place.position;
        problem.icon = outcome.icon;
        problem.message = outcome.message;
        problem.record = utf8(text);
        problem.field = problemField(outcome.message, m_layout);
        // Every refused earlier-layout record marks a salary record as refused. The bank is
        // kIssuingBank because this layout has no bank field.
        if (m_layout == Layout::Earlier) {
            const PayrollRecord record(text);
            problem.indicator = utf8(record.upperField(earlier::kIndicator));
            problem.bank = std::string(kIssuingBank);
            problem.account = utf8(record.field(earlier::kAccount));
            problem.name = utf8(record.field(earlier::kName));
            m_salaryRefused = true;
        } else {
            const CurrentRecord record = readCurrentRecord(text);
            problem.indicator = utf8(record.indicator);
            problem.bank = utf8(record.bankCode());
            problem.account = utf8(record.account);
            problem.name = utf8(record.name);
            // A record whose indicator is not known may have been a salary record.
            m_salaryRefused = m_salaryRefused || record.indicator == "S" || !indicatorKnown(record.indicator);
        }
        return add(std::move(problem));
    }

    static bool indicatorKnown(const std::string& indicator) {
        return indicator == "S" || indicator == "E" || indicator == "C" || indicator == "T" ||
               indicator == "L" || indicator == "I";
    }

    RowProblem rowProblem() {
        // The callback captures this, so it must not outlive the Loader.
        return [this](const Outcome& outcome, const LoadedRow* row) { return rowProblemOf(outcome, row); };
    }

    bool rowProblemOf(const Outcome& outcome, const LoadedRow* row) {
        FileProblem problem;
        problem.icon = outcome.icon;
        problem.message = outcome.message;
        if (row) {
            problem.line = row->line;
            problem.position = row->position;
            // The earlier layout marks every record "D".
            problem.indicator = m_layout == Layout::Earlier ? "D" : indicatorOf(row->acType);
            problem.bank = trim(row->acBank);
            problem.account = trim(row->oriAcNo);
            problem.name = trim(row->empName);
        }
        return add(std::move(problem));
    }

    // A run-time error inside a routine is reported behind the routine's prefix and ends the run.
    bool trapped(const std::string& routine, const std::function<bool()>& step) {
        // Any std::exception becomes one problem, added directly rather than through add, so it
        // ends the run in both modes.
        try {
            return step();
        } catch (const std::exception& e) {
            FileProblem problem;
            problem.message = errorText(kPrefix + routine + ": ", e);
            m_problems.add(std::move(problem));
            return false;
        }
    }

    data::Database& m_db;
    const UploadSession& m_session;
    const Settings& m_settings;
    ProblemMode m_mode;
    ProblemList& m_problems;
    const LoadProgress& m_progress;
    std::optional<UploadRules> m_rules;
    std::optional<RecordStore> m_store;
    Layout m_layout = Layout::Current;
    std::uintmax_t m_fileSize = 0;
    std::size_t m_records = 0;
    bool m_readWhole = true;
    bool m_salaryRefused = false;
    bool m_completed = false;
    bool m_cancelled = false;
};

} // namespace

LoadOutcome loadPayrollFile(data::Database& db, const std::filesystem::path& file,
                            const UploadSession& session, const Settings& settings, ProblemMode mode,
                            ProblemList& problems, const LoadProgress& progress) {
    // A new Loader for each call, so every flag and count starts fresh.
    return Loader(db, session, settings, mode, problems, progress).run(file);
}

} // namespace salvora::payroll
