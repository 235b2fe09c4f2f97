/*
 * Implements the `credit` batch command by filling the create-crediting-file screen's form from
 * command-line options and running the screen's Proceed flow. Options are parsed into a
 * name-to-value map, and --include is turned into a check-box selection. The form is checked in
 * the screen's order: categories against the company profile, then the crediting date, then each
 * ticked category's contribution month. The two flags preset how the dialogs answer the duplicate
 * and changed-account questions, and --reports sends each crediting report to a PDF file.
 */
#include "CreditCommand.h"

#include "Cli.h"
#include "PdfOutput.h"
#include "crediting/EncryptFlow.h"
#include "data/ClsSalvora.h"
#include "platform/PathText.h"
#include "rules/Text.h"

#include <array>
#include <map>
#include <optional>

namespace salvora::cli {

using namespace crediting;

namespace {

constexpr const char* kUsage =
    "credit --to DIR [--date DD/MM/YYYY] [--include salary,epf,socso,tax,loans,eis,other] "
    "[--epf-month MM/YYYY] [--socso-month MM/YYYY] [--tax-month MM/YYYY] [--eis-month MM/YYYY] [--reports "
    "DIR] [--allow-duplicate] [--accept-changes]";

// Writes a file that repeats a registered one (the question is otherwise answered No).
constexpr const char* kAllowDuplicate = "--allow-duplicate";
// Writes a file whose review shows a changed bank account (the review is otherwise answered Cancel).
constexpr const char* kAcceptChanges = "--accept-changes";

// Options that take the following argument as their value; the two value-less flags are handled
// separately in parseOptions.
const std::array<const char*, 8> kOptions{"--to",          "--date",      "--include",   "--epf-month",
                                          "--socso-month", "--tax-month", "--eis-month", "--reports"};

// The names of --include, in the order of the screen's check boxes.
const std::array<std::pair<const char*, Category>, kCategoryCount> kCategoryNames{{
    {"salary", Category::Salary},
    {"epf", Category::Epf},
    {"socso", Category::Socso},
    {"tax", Category::Tax},
    {"loans", Category::Loan},
    {"eis", Category::Eis},
    {"other", Category::Other},
}};

using Options = std::map<std::string, std::string>;

std::optional<Options> parseOptions(const std::vector<std::string>& args) {
    Options options;
    // Each option may appear only once; a repeat fails the emplace and rejects the whole line. A
    // known option given last, with no value, is rejected too, so `--to out --date` gives nothing.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == kAllowDuplicate || args[i] == kAcceptChanges) {
            if (!options.emplace(args[i], "").second)
                return std::nullopt;
            continue;
        }
        const bool known = std::find(kOptions.begin(), kOptions.end(), args[i]) != kOptions.end();
        if (!known || i + 1 >= args.size() || !options.emplace(args[i], args[i + 1]).second)
            return std::nullopt;
        // Skips the value just consumed, so a value that looks like an option is still taken as a
        // value: `--to --date` makes "--date" the target folder.
        ++i;
    }
    return options;
}

std::optional<CategorySelection> parseIncluded(const std::string& list) {
    CategorySelection ticked{};
    std::size_t start = 0;
    // Splits on commas and trims each name. The `<=` lets the part after the last comma be read,
    // so `salary, epf` ticks two boxes. `salary,` ends with an empty name and fails, as does an
    // empty list. A name given twice just ticks its box again.
    while (start <= list.size()) {
        const auto end = std::min(list.find(',', start), list.size());
        const auto name = trim(list.substr(start, end - start));
        const auto it = std::find_if(kCategoryNames.begin(), kCategoryNames.end(),
                                     [&](const auto& entry) { return name == entry.first; });
        if (it == kCategoryNames.end())
            return std::nullopt;
        // The enum value of the category serves as the index of its box in the selection.
        ticked[static_cast<std::size_t>(it->second)] = true;
        start = end + 1;
    }
    return ticked;
}

bool argumentsValid(const std::vector<std::string>& args) {
    const auto options = parseOptions(args);
    // Only --to is required. An --include that does not parse also fails here, so an unknown
    // category name is a usage error rather than a refusal.
    return options && options->count("--to") &&
           (!options->count("--include") || parseIncluded(options->at("--include")));
}

std::string optionOr(const Options& options, const char* name, const std::string& fallback) {
    const auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

// The crediting date as the screen would take it: from the payroll data when that carries dates, else
// the typed date after the field check.
bool takeCrDate(const Options& options, const EncryptDefaults& defaults, EncryptForm& form,
                Dialogs& dialogs) {
    // Without --date the default date is kept, whether or not it is editable.
    form.crDate = defaults.crDate;
    if (!options.count("--date"))
        return true;
    // When the date comes from the payroll data, any --date is refused, even one equal to the
    // default.
    if (!defaults.crDateEditable) {
        dialogs.show(Icon::Critical, "The crediting date " + defaults.crDate +
                                         " comes from the payroll data and cannot be changed.");
        return false;
    }
    form.crDate = options.at("--date");
    const auto outcome = checkCrDate(form.crDate, today());
    if (outcome.check == CrDateCheck::NotADate)
        dialogs.show(Icon::Critical, "The crediting date \"" + form.crDate + "\" is not a date DD/MM/YYYY.");
    else if (outcome.check == CrDateCheck::Invalid)
        dialogs.show(Icon::Exclamation, outcome.message);
    // Any check result other than Valid fails the command.
    return outcome.check == CrDateCheck::Valid;
}

// The month fields of the ticked categories, checked as when each field is left.
bool takeMonths(const Options& options, const std::string& month, EncryptForm& form, Dialogs& dialogs) {
    // Each entry pairs an option with the form field it fills, through a member pointer.
    // noFutureMonth is set only for SOCSO and EIS and is passed on to checkContributionMonth.
    const struct {
        const char* option;
        Category category;
        std::string EncryptForm::*field;
        bool noFutureMonth;
    } months[] = {
        {"--epf-month", Category::Epf, &EncryptForm::epfMonth, false},
        {"--socso-month", Category::Socso, &EncryptForm::socsoMonth, true},
        {"--tax-month", Category::Tax, &EncryptForm::taxMonth, false},
        {"--eis-month", Category::Eis, &EncryptForm::eisMonth, true},
    };
    for (const auto& m : months) {
        // Every month field is filled, ticked or not, from its option or the default month. Only
        // ticked categories are checked, and they are checked against form.crDate, so takeCrDate
        // must run first.
        form.*m.field = optionOr(options, m.option, month);
        if (!isTicked(form.ticked, m.category))
            continue;
        const auto outcome = checkContributionMonth(form.*m.field, m.noFutureMonth, form.crDate);
        if (!outcome) {
            dialogs.show(outcome.icon, outcome.message);
            return false;
        }
    }
    return true;
}

bool categoriesAvailable(const CategorySelection& ticked, const session::Session& session, Dialogs& dialogs) {
    const auto enabled = enabledCategories(session);
    // Walks in check-box order and reports the first ticked category that the session's company
    // has not enabled.
    for (const auto& [name, category] : kCategoryNames)
        if (isTicked(ticked, category) && !isTicked(enabled, category)) {
            dialogs.show(Icon::Critical, std::string("The category ") + name +
                                             " is not available for this company (company profile).");
            return false;
        }
    return true;
}

// The screen's form filled from the options, each field checked as the screen checks it, then Proceed.
int runCredit(const SessionContext& context) {
    const auto options = *parseOptions(context.args);
    auto& dialogs = context.dialogs;
    // The flags are set before any later call can ask a question. Without them, the duplicate
    // question keeps its default No and the changed-account review its default Cancel.
    dialogs.answerDefaultNoWith(options.count(kAllowDuplicate) > 0);
    dialogs.answerCancelByDefaultWith(options.count(kAcceptChanges) > 0);
    if (pdfOptionRefused(options.count("--reports") > 0, "--reports", dialogs))
        return Refused;
    const auto defaults = encryptDefaults(data::ClsSalvora(context.files), context.session, dialogs);
    EncryptForm form;
    form.ticked = options.count("--include")
                      ? *parseIncluded(options.at("--include"))
                      : CategorySelection{true, false, false, false, false, false, false};
    form.targetFolder = options.at("--to");
    // The short-circuit fixes the order (categories, then date, then months) and stops at the
    // first failure, whose message has already been shown.
    if (!categoriesAvailable(form.ticked, context.session, dialogs) ||
        !takeCrDate(options, defaults, form, dialogs) || !takeMonths(options, defaults.month, form, dialogs))
        return Refused;
    const auto reports = optionOr(options, "--reports", "");
    ReportShow show;
    // Without --reports, show stays empty. The lambda captures reports by reference and is handed
    // only to proceed below, while reports is still alive.
    if (!reports.empty())
        show = [&](CreditReport& report) {
            writePdf(report.report, pathFromUtf8(reports) / (report.fileStem + ".pdf"));
        };
    const EncryptContext encrypt{context.files, context.settings, context.session, defaults.range,
                                 reportTime()};
    const auto result = proceed(encrypt, form, dialogs, show);
    // Success needs both that Proceed ended at the utilities menu and that the file was copied.
    return result.end == ProceedEnd::UtilitiesMenu && result.copied ? Success : Refused;
}

} // namespace

SessionCommand creditCommand() {
    return {.usage = kUsage, .argumentsValid = argumentsValid, .body = runCredit};
}

} // namespace salvora::cli
