#include "crediting/EncryptFlow.h"

#include "common/Error.h"
#include "crediting/CreditHistory.h"
#include "crediting/CreditingBatch.h"
#include "crediting/CreditingDates.h"
#include "crediting/CreditingFileWriter.h"
#include "crediting/FileStamp.h"
#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "data/FileProtection.h"
#include "data/Transaction.h"
#include "history/ChangeReview.h"
#include "platform/DurableFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileError.h"
#include "platform/PathText.h"
#include "rules/Date.h"
#include "rules/Limits.h"
#include "rules/Text.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace salvora::crediting {

using session::Session;

namespace {

constexpr const char* kNoDebitingAccount = "Company Debiting Account No is Required.\rPlease enter the "
                                           "Company Debiting Account No @ Company Profile "
                                           "Setup Page! ";
constexpr const char* kNoData = "No Data to be encrypted!";
constexpr const char* kTooManyEmployees = " Exceed maximum record (9999) of employee's data.";
constexpr std::int64_t kMostSalaryLines = 9999;
constexpr const char* kDateRefused = "Invalid Crediting Date!\rEncryption Process Fail!";
constexpr const char* kEncryptsErrorPrefix = "Error frmEncrypt-encrypts: ";
constexpr const char* kRegisterErrorPrefix = "Error frmEncrypt-CreditLog: ";
constexpr const char* kCopyErrorPrefix = "Error frmEncrypt-Backup_ORVCREDT: ";
constexpr const char* kCopyRefused = "Creation of Crediting File Failed! Please try again.";
constexpr const char* kTestFileNote =
    "Please note that a test file will be generated to EPF/SOCSO for verification. "
    "Kindly proceed to make payment to EPF/SOCSO manually this month.";
constexpr const char* kNotLaterThanToday =
    "Invalid crediting date! Please note that crediting date must be later than today's date.";
constexpr const char* kTooFarAhead =
    "Invalid crediting date! Crediting date must be less than 6 months from today's date.";
constexpr long long kMostDaysAhead = 180;

int number(const std::string& digits) {
    return static_cast<int>(groupValue(digits));
}

// The days of a month as the crediting date check counts them (1900 and 2100 are not leap years).
int daysInMonth(int month, int year) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && year != 1900 && year != 2100;
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// The system-drive roots a crediting file may not be copied into.
#ifdef _WIN32
const std::vector<std::string> kRefusedRoots{"C:", "C:\\"};
#else
const std::vector<std::string> kRefusedRoots{"/"};
#endif

CreditingBatch batchOf(const EncryptContext& context, const EncryptForm& form) {
    const Session& s = context.session;
    CreditingBatch batch;
    batch.coCode = s.strCoCode;
    batch.coName = s.strCoName;
    batch.source = s.strSource;
    batch.coAcNo = s.strCoAcNo;
    batch.svVersion = s.strSVVersion;
    batch.coEPF = s.strCoEPF;
    batch.coSocso = s.strCoSocso;
    batch.coTaxHQ = s.strCoTaxHQ;
    batch.coTax = s.strCoTax;
    batch.coPIC = s.strCoPIC;
    batch.coTel = s.strCoTel;
    batch.stateCode = s.strStateCode;
    batch.epfMode = s.strEPFMode;
    batch.socsoMode = s.strSocsoMode;
    batch.actEPF = s.strActEPF;
    batch.actSocso = s.strActSocso;
    batch.actTax = s.strActTax;
    batch.curDate = s.strCurDate;
    batch.minCrDate = context.range.minCrDate;
    batch.maxCrDate = context.range.maxCrDate;
    batch.crDate = form.crDate;
    batch.epfMonth = form.epfMonth;
    batch.socsoMonth = form.socsoMonth;
    batch.taxMonth = form.taxMonth;
    batch.eisMonth = form.eisMonth;
    batch.writeTime = currentWriteTime();
    batch.cipherKey = context.settings.value("CipherKey");
    return batch;
}

// A step's result, or the exception it ended with.
template <typename T> struct StepResult {
    T value{};
    std::exception_ptr failure;
};

template <typename Step> auto resultOf(Step&& step) {
    StepResult<decltype(step())> result;
    try {
        result.value = step();
    } catch (...) {
        result.failure = std::current_exception();
    }
    return result;
}

void rethrowIfAny(const std::exception_ptr& failure) {
    if (failure)
        std::rethrow_exception(failure);
}

// What the checks before the staging found in the payment rows.
struct PaymentChecks {
    StepResult<PreCheckResults> preChecks;
    StepResult<std::vector<std::string>> withoutAmount;
};

// The checks of the payment rows before the staging, run on another core through a connection of their
// own. Its read begins before the constructor returns, so that a staging begun after it never holds a
// lock the checks would wait for.
class PaymentChecking {
public:
    PaymentChecking(const std::filesystem::path& file, const CategorySelection& ticked,
                    const std::function<ContributionLimits()>& limitsOf) {
        std::optional<ContributionLimits> limits;
        try {
            limits.emplace(limitsOf());
            m_checker.emplace(file);
            m_reading.emplace(*m_checker);
        } catch (...) {
            m_found.preChecks.failure = std::current_exception();
            return;
        }
        m_running = std::async(std::launch::async, [this, ticked, limits = *limits] {
            m_found.preChecks = resultOf([&] { return validateBefEncrypt(*m_checker, ticked, limits); });
            m_found.withoutAmount = resultOf([&] { return rowsWithoutAmount(*m_checker, ticked); });
            m_reading->end();
        });
    }

    // What the checks found, once they are done.
    const PaymentChecks& found() {
        if (m_running.valid())
            m_running.get();
        return m_found;
    }

private:
    std::optional<data::Database> m_checker;
    std::optional<data::ReadTransaction> m_reading;
    PaymentChecks m_found;
    std::future<void> m_running; // last: waited for before the rest goes
};

// How Proceed ends when the checks refuse the month, each shown as its step reports it.
std::optional<ProceedResult> refusal(const PaymentChecks& found, Dialogs& dialogs) {
    if (!trapErrors(dialogs, kValidateErrorPrefix, [&] { rethrowIfAny(found.preChecks.failure); }))
        return ProceedResult{};
    if (!found.preChecks.value.ok()) {
        for (const auto& message : preCheckMessages(found.preChecks.value))
            dialogs.show(Icon::Exclamation, message);
        return ProceedResult{ProceedEnd::UtilitiesMenu};
    }
    if (!trapErrors(dialogs, kGetEncryptErrorPrefix, [&] { rethrowIfAny(found.withoutAmount.failure); }))
        return ProceedResult{};
    if (!found.withoutAmount.value.empty()) {
        dialogs.show(Icon::Critical, withoutAmountRefusal(found.withoutAmount.value));
        return ProceedResult{};
    }
    return std::nullopt;
}

// The staging receives the crediting-date stamps the writer applies to its own lines, so that the
// reports show the dates the file carries. Other-payment lines are staged only when their category is
// ticked: otherwise there is nothing to stamp, and the whole staging is not searched for them.
void stampStagedLines(const data::ClsSalvora& db, const CreditingDates& dates,
                      const CategorySelection& ticked, Dialogs& dialogs, bool& ok) {
    if (!dates.stampAll.empty())
        ok = trapErrors(dialogs, kUpdCrDateErrorPrefix, [&] { UpdCrDate(db, dates.stampAll); });
    else if (!dates.stampOther.empty() && isTicked(ticked, Category::Other))
        ok = trapErrors(dialogs, kUpdCrDateOthErrorPrefix, [&] { UpdCrDateOth(db, dates.stampOther); });
}

// The writer's own message, if any; a run that set no error mark (a date before the start date or a
// run-time error) is followed by the date refusal.
void showWriteFailure(const CreditingResult& written, Dialogs& dialogs) {
    if (!written.message.empty())
        dialogs.show(Icon::Critical, written.message);
    if (!written.errorMark)
        dialogs.show(Icon::Critical, kDateRefused);
}

void removeFromAppFolder(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored))
        return;
    try {
        setNormalAttributes(file);
    } catch (const Error&) {
    }
    std::filesystem::remove(file, ignored);
}

// Enters the file in the register once it is in place in both folders. A file that cannot be entered
// is taken away again, so that no file is submitted without its entry.
bool registered(const std::filesystem::path& copy, const std::filesystem::path& source,
                const std::function<void()>& enter, Dialogs& dialogs) {
    try {
        enter();
        return true;
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText(kRegisterErrorPrefix, e));
        removeFromAppFolder(copy);
        removeFromAppFolder(source);
        return false;
    }
}

// After a failed copy the file is taken out of the application folder, so that only a file that reached
// the target folder remains. Throws when it cannot be taken away.
void removeAfterFailedCopy(const std::filesystem::path& file) {
    if (!data::fileExists(file))
        return;
    setNormalAttributes(file);
    removeFileDurably(file);
}

// The copy into the target folder and the file's entry in the register; true when both are done.
bool copiedAndRegistered(const std::filesystem::path& source, const std::filesystem::path& copy,
                         const std::string& fileName, Dialogs& dialogs, const std::function<void()>& enter) {
    try {
        copyFileDurably(source, copy);
    } catch (const Error& e) {
        dialogs.show(Icon::Critical, "Error Number : " + std::to_string(e.number()) + " - " +
                                         e.description() + std::string(10, ' ') +
                                         "\rBackup of Encrypted File Fail!");
        removeAfterFailedCopy(source);
        return false;
    }
    if (!registered(copy, source, enter, dialogs))
        return false;
    dialogs.show(Icon::Information, "Crediting file " + fileName +
                                        " successfully created!\rPlease submit the "
                                        "file with Letter of Payroll Instruction & "
                                        "reports to Orvane Centralised Unit for "
                                        "Salary and Payment crediting.");
    return true;
}

bool copyToTarget(const EncryptContext& context, const EncryptForm& form, const std::string& fileName,
                  Dialogs& dialogs, const std::function<void()>& enter) {
    const auto& folder = form.targetFolder;
    if (!dialogs.ask("Do you want to copy the crediting file " + fileName + " into " + folder +
                     " for submission to Orvane Centralised Unit?")) {
        dialogs.show(Icon::Critical, kCopyRefused);
        return false;
    }
    bool copied = false;
    try {
        copied = copiedAndRegistered(context.files.folder() / fileName, pathFromUtf8(folder) / fileName,
                                     fileName, dialogs, enter);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText(kCopyErrorPrefix, e));
    }
    const Session& s = context.session;
    if ((isTicked(form.ticked, Category::Epf) || isTicked(form.ticked, Category::Socso)) &&
        (isYes(s.strEPFMode) || isYes(s.strSocsoMode)))
        dialogs.show(Icon::Exclamation, kTestFileNote);
    return copied;
}

// The contribution months of the ticked statutory categories, as the register records them.
std::vector<std::string> chosenMonths(const EncryptForm& form) {
    const std::array<std::tuple<Category, const char*, const std::string*>, 4> months{{
        {Category::Epf, "EPF", &form.epfMonth},
        {Category::Socso, "SOCSO", &form.socsoMonth},
        {Category::Tax, "TAX", &form.taxMonth},
        {Category::Eis, "EIS", &form.eisMonth},
    }};
    std::vector<std::string> chosen;
    for (const auto& [category, name, month] : months)
        if (isTicked(form.ticked, category))
            chosen.push_back(std::string(name) + " " + *month);
    return chosen;
}

// Before anything is written: a file that repeats one already written is written again only when the
// user says so, and the changes since the last file are reviewed. False when the user stops here.
bool confirmedAgainstRegister(const EncryptContext& context, const EncryptForm& form,
                              const std::string& crDate, const std::string& payeesDigest,
                              const history::ChangeReview& review, Dialogs& dialogs) {
    const auto fileName = creditingFileName(context.session.strCoCode, crDate);
    auto db = data::ClsSalvora(context.files).getConnection();
    const auto repeated =
        repeatedFile(db, crDate, payeesDigest, fileName,
                     {context.files.folder(), std::filesystem::path(trim(form.targetFolder))});
    if (repeated && !dialogs.askDefaultNo(repeatQuestion(*repeated)))
        return false;
    return review.empty() ||
           dialogs.review(history::reviewText(review), review.accountChanged(), history::kChangesTitle);
}

// The SOCSO and EIS ceilings of the contribution months chosen; a month left empty stands for the
// session's month.
ContributionLimits contributionLimits(const EncryptContext& context, const EncryptForm& form) {
    const Date day = session::sessionDay(context.session);
    return ContributionLimits(context.settings, parseMonth(form.socsoMonth).value_or(day),
                              parseMonth(form.eisMonth).value_or(day));
}

} // namespace

EncryptDefaults encryptDefaults(const data::ClsSalvora& db, const Session& session, Dialogs& dialogs) {
    EncryptDefaults defaults;
    trapErrors(dialogs, kCrdateInfoErrorPrefix, [&] { defaults.range = getCrdateInfo(db); });
    defaults.crDateEditable = defaults.range.minCrDate.empty();
    defaults.crDate = defaults.crDateEditable ? session.strCurDate : defaults.range.minCrDate;
    const auto& today = session.strCurDate;
    defaults.month = today.size() >= 10 ? today.substr(3, 2) + "/" + today.substr(6, 4) : std::string();
    return defaults;
}

CategorySelection enabledCategories(const Session& session) {
    const bool epf = isYes(session.strActEPF);
    const bool socso = isYes(session.strActSocso);
    const bool released = Fmt_Date(session.strCurDate) >= Fmt_Date(session.strRelDate);
    return {true,
            epf,
            socso,
            isYes(session.strActTax),
            true,
            socso && released,
            epf && !isYes(session.strEPFMode)};
}

CrDateOutcome checkCrDate(const std::string& text, const Date& today) {
    const bool dayFirst = parseDate(text).has_value();
    const bool monthFirst =
        text.size() == 10 &&
        parseDate(text.substr(3, 2) + "/" + text.substr(0, 2) + text.substr(5)).has_value();
    if (!dayFirst && !monthFirst)
        return {CrDateCheck::NotADate, kNotLaterThanToday};
    const int day = number(text.substr(0, 2));
    const int month = number(text.substr(3, 2));
    const int year = number(text.substr(6, 4));
    const bool calendar = month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(month, year);
    if (!calendar || Date{year, month, day} < today)
        return {CrDateCheck::Invalid, kNotLaterThanToday};
    if (daysBetween(today, Date{year, month, day}) > kMostDaysAhead)
        return {CrDateCheck::Invalid, kTooFarAhead};
    return {};
}

Outcome checkContributionMonth(const std::string& month, bool noFutureMonth, const std::string& crDate) {
    const auto mm = month.substr(0, 2);
    const auto yyyy = month.size() >= 7 ? month.substr(3, 4) : std::string();
    if (!isDigits(mm) || number(mm) < 1 || number(mm) > 12 || yyyy.size() != 4 || !isDigits(yyyy))
        return Outcome::fail("Invalid Contribution Month!", Icon::Information);
    if (noFutureMonth && yyyy + mm > Fmt_Date(crDate).substr(0, 6))
        return Outcome::fail("Future contribution not allowed!", Icon::Information);
    return Outcome::pass();
}

bool isRefusedTargetFolder(const std::string& targetFolder, const std::filesystem::path& appFolder) {
    const auto folder = upper(trim(targetFolder));
    if (folder == upper(appFolder.string()) ||
        std::find(kRefusedRoots.begin(), kRefusedRoots.end(), folder) != kRefusedRoots.end())
        return true;
    std::error_code ignored;
    return std::filesystem::equivalent(pathFromUtf8(trim(targetFolder)), appFolder, ignored);
}

namespace {

// Proceed's steps and what they hand on to each other.
struct Steps {
    Steps(const EncryptContext& proceedContext, const EncryptForm& proceedForm, Dialogs& proceedDialogs)
        : context(proceedContext), form(proceedForm), dialogs(proceedDialogs), db(proceedContext.files) {}

    // Proceed up to its first question; an answer when Proceed ends there.
    std::optional<ProceedResult> prepare();
    // Keeps what the staging wrote; false when the commit failed.
    bool commitStaging();
    // Proceed from its first question on.
    ProceedResult rest(const ReportShow& show);
    // The digest of the payee lines, once it is taken.
    const std::string& payeesDigest();

    const EncryptContext& context;
    const EncryptForm& form;
    Dialogs& dialogs;
    data::ClsSalvora db;
    std::optional<data::Database> connection;
    std::optional<data::Transaction> transaction;
    CreditingBatch batch;
    CreditingDates dates;
    StagedMonth month;
    // Made from the month on another core; each task that reads them holds a copy of its own.
    std::shared_future<std::vector<history::LogLine>> payees;
    std::future<std::string> pendingDigest;
    std::string digest;
    std::future<history::LastFileMonth> lastFile;
    // Both read what is above: last, so that they are waited for before it goes.
    std::future<history::ChangeReview> pendingReview;
    std::future<ComposedFile> composing;
    std::future<void> lettingGo;
};

} // namespace

const std::string& Steps::payeesDigest() {
    if (pendingDigest.valid())
        digest = pendingDigest.get();
    return digest;
}

std::optional<ProceedResult> Steps::prepare() {
    const Session& session = context.session;
    if (trim(session.strOriCoAcNo).empty()) {
        dialogs.show(Icon::Critical, kNoDebitingAccount);
        return ProceedResult{ProceedEnd::Login};
    }
    // The registered file the review compares with is read on another core meanwhile, through a
    // connection of its own: the staging does not touch the register. The review needs it only after
    // the staging and its reading.
    lastFile = std::async(std::launch::async, [file = context.files.working()] {
        data::Database reader(file);
        return history::gatherLastFile(reader);
    });
    // The payment rows are checked on another core while the month is staged; a month the checks
    // refuse is not staged.
    PaymentChecking checking(context.files.working(), form.ticked,
                             [&] { return contributionLimits(context, form); });
    StagingCounts counts;
    std::exception_ptr stagingFailure;
    try {
        connection.emplace(db.getConnection());
        transaction.emplace(*connection);
        counts = getEncrypt(db, form.ticked);
    } catch (...) {
        stagingFailure = std::current_exception();
    }
    if (auto refused = refusal(checking.found(), dialogs)) {
        transaction.reset();
        return refused;
    }
    if (!trapErrors(dialogs, kGetEncryptErrorPrefix, [&] { rethrowIfAny(stagingFailure); }))
        return ProceedResult{};
    if (counts.recCnt == 0) {
        dialogs.show(Icon::Exclamation, kNoData);
        return ProceedResult{};
    }
    if (counts.salCnt > kMostSalaryLines) {
        dialogs.show(Icon::Exclamation, std::string(kNoData) + kTooManyEmployees);
        return ProceedResult{};
    }
    if (isRefusedTargetFolder(form.targetFolder, context.files.folder())) {
        dialogs.show(Icon::Critical, "Create Crediting File Failed! Can't save file into " +
                                         form.targetFolder + "\r\nPlease specify a different location.");
        return ProceedResult{};
    }

    batch = batchOf(context, form);
    dates = creditingDates(batch);
    bool ok = true;
    stampStagedLines(db, dates, form.ticked, dialogs, ok);
    if (!ok || !trapErrors(dialogs, kEncryptsErrorPrefix, [&] { month = readStagedMonth(db); })) {
        dialogs.show(Icon::Critical, kDateRefused);
        return ProceedResult{ProceedEnd::StayOnCrDate};
    }
    // The file's records, the lines' digest and the review are made on other cores while the staging is
    // committed and the user answers; nothing is written before the answers. The staged lines and the
    // payee lines stay as they are from here.
    // The month's order folds case as the database does; the file's does not, yet mostly agrees.
    composing =
        std::async(std::launch::async, [this] { return composeFile(batch, month.lines, month.order); });
    payees = std::async(std::launch::async, [this] { return payeeLines(month); }).share();
    pendingDigest =
        std::async(std::launch::async, [lines = payees] { return history::linesDigest(lines.get()); });
    pendingReview =
        std::async(std::launch::async, [this, lines = payees, threshold = changeThreshold(context.settings)] {
            // The month about to be written is gathered first: the last file's may still be being read.
            const history::PayeeMonth current(lines.get());
            return history::reviewSince(lastFile.get(), current, threshold);
        });
    return std::nullopt;
}

bool Steps::commitStaging() {
    if (!transaction)
        return true;
    const bool committed = trapErrors(dialogs, kGetEncryptErrorPrefix, [&] { transaction->commit(); });
    transaction.reset();
    return committed;
}

ProceedResult Steps::rest(const ReportShow& show) {
    const Session& session = context.session;
    // Without reports, which write through the database meanwhile, the file's lines are entered in the
    // register on another core, through a connection of their own, while the answers are taken and the
    // file is written; its entry follows once the file is in place, and the lines are kept only with it.
    std::optional<data::Database> registerConnection;
    std::future<std::unique_ptr<history::PendingEntry>> entering;
    if (!show)
        entering = std::async(std::launch::async, [&, lines = payees] {
            registerConnection.emplace(context.files.working());
            return std::make_unique<history::PendingEntry>(*registerConnection, lines.get());
        });
    history::ChangeReview review;
    bool confirmed = true;
    if (!isBeforeStartDate(dates, batch) && !trapErrors(dialogs, kRegisterErrorPrefix, [&] {
            review = pendingReview.get();
            confirmed =
                confirmedAgainstRegister(context, form, dates.fileDate, payeesDigest(), review, dialogs);
        }))
        return {};
    if (!confirmed)
        return {};
    auto composed = composing.get();
    // The staged lines are no longer needed once the file's records and the payee lines are made from
    // them: they are let go on another core, as freeing a full month's takes the main thread some
    // milliseconds.
    payees.wait();
    lettingGo = std::async(std::launch::async,
                           [lines = std::move(month)]() mutable { const auto gone = std::move(lines); });
    const auto written = writeComposed(batch, std::move(composed), context.files.folder());
    if (!written.written()) {
        showWriteFailure(written, dialogs);
        return {ProceedEnd::StayOnCrDate};
    }

    CreditReportInputs inputs{form.epfMonth, form.socsoMonth,          form.taxMonth,     form.eisMonth,
                              form.crDate,   written.totals.hashTotal, context.printTime, {},
                              {}};
    CreditReportSet reports;
    if (show) {
        // The paper carries the file's stamp as the bank's officer will read it from the file.
        if (!trapErrors(dialogs, kProceedErrorPrefix, [&] {
                const auto stamp = stampOf(written.readBack, written.path);
                inputs.fileStamp = stampLine(stamp);
                inputs.recordCounts = recordCountText(stamp);
            }))
            return {};
        reports = encryptionReports(db, session, inputs, dialogs);
        if (reports.complete && !review.empty())
            reports.reports.push_back(changesReport(review, session, context.printTime));
        for (auto& report : reports.reports)
            show(report);
        if (!reports.complete)
            return {};
    }
    const auto enter = [&] {
        auto entry = logEntryOf(written.path, dates.fileDate, form.ticked, chosenMonths(form),
                                written.totals.hashTotal, written.readBack.sha256);
        entry.linesSha256 = payeesDigest();
        if (entering.valid()) {
            entering.get()->finish(entry);
            return;
        }
        auto shared = db.getConnection();
        history::registerFile(shared, entry, payees.get());
    };
    const bool copied = copyToTarget(context, form, written.fileName, dialogs, enter);
    if (show) {
        // A letter that cannot be made keeps the screen open, its message shown.
        auto letter = payrollInstructionLetter(db, session, inputs, reports.totals, dialogs);
        if (!letter)
            return {ProceedEnd::Stay, copied};
        show(*letter);
    }
    return {ProceedEnd::UtilitiesMenu, copied};
}

ProceedResult proceed(const EncryptContext& context, const EncryptForm& form, Dialogs& dialogs,
                      const ReportShow& show) {
    Steps steps(context, form, dialogs);
    const auto ended = steps.prepare();
    if (!steps.commitStaging())
        return {};
    if (ended)
        return *ended;
    return steps.rest(show);
}

} // namespace salvora::crediting
