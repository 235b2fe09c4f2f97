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
#include <functional>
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

// The checks of the payment rows before the staging: how Proceed ends when they refuse the month, each
// refusal shown as its step reports it. A month the checks refuse is not staged.
std::optional<ProceedResult> refusal(const data::ClsSalvora& db, const CategorySelection& ticked,
                                     const std::function<ContributionLimits()>& limitsOf, Dialogs& dialogs) {
    auto connection = db.getConnection();
    PreCheckResults checks;
    if (!trapErrors(dialogs, kValidateErrorPrefix,
                    [&] { checks = validateBefEncrypt(connection, ticked, limitsOf()); }))
        return ProceedResult{};
    if (!checks.ok()) {
        for (const auto& message : preCheckMessages(checks))
            dialogs.show(Icon::Exclamation, message);
        return ProceedResult{ProceedEnd::UtilitiesMenu};
    }
    std::vector<std::string> withoutAmount;
    if (!trapErrors(dialogs, kGetEncryptErrorPrefix,
                    [&] { withoutAmount = rowsWithoutAmount(connection, ticked); }))
        return ProceedResult{};
    if (!withoutAmount.empty()) {
        dialogs.show(Icon::Critical, withoutAmountRefusal(withoutAmount));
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
bool confirmedAgainstRegister(data::Database& db, const EncryptContext& context, const EncryptForm& form,
                              const std::string& crDate, const std::string& payeesDigest,
                              const history::ChangeReview& review, Dialogs& dialogs) {
    const auto fileName = creditingFileName(context.session.strCoCode, crDate);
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

// Proceed's steps and what they hand on to each other: one plain sequence on the command's connection.
struct Steps {
    Steps(const EncryptContext& proceedContext, const EncryptForm& proceedForm, Dialogs& proceedDialogs)
        : context(proceedContext), form(proceedForm), dialogs(proceedDialogs), db(proceedContext.files) {}

    // Proceed up to its first question: the checks, the staging and the staged lines; an answer when
    // Proceed ends there.
    std::optional<ProceedResult> stage();
    // Proceed from its first question on.
    ProceedResult rest(const ReportShow& show);

    const EncryptContext& context;
    const EncryptForm& form;
    Dialogs& dialogs;
    data::ClsSalvora db;
    CreditingBatch batch;
    CreditingDates dates;
    std::vector<StagedLine> lines; // in the month's order
};

} // namespace

std::optional<ProceedResult> Steps::stage() {
    const Session& session = context.session;
    if (trim(session.strOriCoAcNo).empty()) {
        dialogs.show(Icon::Critical, kNoDebitingAccount);
        return ProceedResult{ProceedEnd::Login};
    }
    if (auto refused = refusal(
            db, form.ticked, [&] { return contributionLimits(context, form); }, dialogs))
        return refused;
    StagingCounts counts;
    if (!trapErrors(dialogs, kGetEncryptErrorPrefix, [&] { counts = getEncrypt(db, form.ticked); }))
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
    if (!ok || !trapErrors(dialogs, kEncryptsErrorPrefix, [&] { lines = readStagedLines(db); })) {
        dialogs.show(Icon::Critical, kDateRefused);
        return ProceedResult{ProceedEnd::StayOnCrDate};
    }
    return std::nullopt;
}

ProceedResult Steps::rest(const ReportShow& show) {
    const Session& session = context.session;
    auto connection = db.getConnection();
    // The file's records are composed first; nothing is written before the answers.
    auto composed = composeFile(batch, lines);
    const auto payees = payeeLines(lines);
    lines = {};
    const auto payeesDigest = history::linesDigest(payees);
    history::ChangeReview review;
    bool confirmed = true;
    if (!isBeforeStartDate(dates, batch) && !trapErrors(dialogs, kRegisterErrorPrefix, [&] {
            review = history::reviewSince(history::gatherLastFile(connection), history::PayeeMonth(payees),
                                          changeThreshold(context.settings));
            confirmed = confirmedAgainstRegister(connection, context, form, dates.fileDate, payeesDigest,
                                                 review, dialogs);
        }))
        return {};
    if (!confirmed)
        return {};
    const auto written = writeComposed(batch, std::move(composed), context.files.folder());
    if (!written.written()) {
        showWriteFailure(written, dialogs);
        return {ProceedEnd::StayOnCrDate};
    }

    CreditReportInputs inputs{form.epfMonth,
                              form.socsoMonth,
                              form.taxMonth,
                              form.eisMonth,
                              form.crDate,
                              written.totals.hashTotal,
                              context.printTime,
                              {},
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
        entry.linesSha256 = payeesDigest;
        history::registerFile(connection, entry, payees);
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
    if (auto ended = steps.stage())
        return *ended;
    return steps.rest(show);
}

} // namespace salvora::crediting
