#include "HistoryCommand.h"

#include "Cli.h"
#include "PdfOutput.h"
#include "common/Sha256.h"
#include "crediting/CreditHistory.h"
#include "crediting/CreditReports.h"
#include "data/ClsSalvora.h"
#include "history/ChangeReview.h"
#include "history/CreditLog.h"
#include "rules/Csv.h"
#include "rules/Format.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace salvora::cli {

namespace {

using history::LogEntry;

constexpr const char* kAmountPattern = "0.00";

// Each option at most once: the flags named, and --pdf with its folder when allowed.
struct Options {
    bool csv = false;
    bool verify = false;
    std::optional<std::filesystem::path> pdfFolder;
};

std::optional<Options> parse(const std::vector<std::string>& args, bool verifyAllowed, bool pdfAllowed) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--csv" && !options.csv)
            options.csv = true;
        else if (args[i] == "--verify" && verifyAllowed && !options.verify)
            options.verify = true;
        else if (args[i] == "--pdf" && pdfAllowed && !options.pdfFolder && i + 1 < args.size())
            options.pdfFolder = args[++i];
        else
            return std::nullopt;
    }
    if (options.verify && options.csv)
        return std::nullopt;
    return options;
}

// Whether the registered file is still in the application folder as it was written.
std::string fileState(const std::filesystem::path& folder, const LogEntry& entry) {
    std::ifstream in(folder / entry.fileName, std::ios::binary);
    if (!in)
        return "file not found";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return sha256Hex(bytes.str()) == entry.fileSha256 ? "in place" : "file changed";
}

std::vector<std::string> entryFields(const std::filesystem::path& folder, const LogEntry& e) {
    return {std::to_string(e.logNo),
            e.writeTime,
            e.fileName,
            e.crDate,
            e.categories,
            e.months,
            std::to_string(e.recCount),
            formatAmount(e.totalAmount, kAmountPattern),
            std::to_string(e.hashTotal),
            fileState(folder, e)};
}

const std::vector<std::string> kHistoryHeadings{"No.",        "Written",   "File",    "Crediting Date",
                                                "Categories", "Months",    "Records", "Amount",
                                                "Hash Total", "File State"};

int listHistory(const SessionContext& context, bool csv) {
    auto db = data::ClsSalvora(context.files).getConnection();
    const auto entries = history::readLog(db);
    std::ostringstream out;
    if (csv)
        out << csvLine(kHistoryHeadings) << '\n';
    for (const auto& entry : entries) {
        const auto fields = entryFields(context.files.folder(), entry);
        if (csv) {
            out << csvLine(fields) << '\n';
            continue;
        }
        out << fields[0] << "  " << fields[1] << "  " << fields[2] << "  crediting date " << fields[3] << "  "
            << fields[4] << (fields[5].empty() ? "" : "  " + fields[5]) << "  records " << fields[6]
            << "  amount " << formatAmount(entry.totalAmount, "#,##0.00") << "  hash total " << fields[8]
            << "  " << fields[9] << '\n';
    }
    context.dialogs.print(out.str());
    if (!csv && entries.empty())
        context.dialogs.show(Icon::Information, "No crediting file is registered yet.");
    return Success;
}

int verifyHistory(const SessionContext& context) {
    auto db = data::ClsSalvora(context.files).getConnection();
    const auto check = history::verifyLog(db);
    context.dialogs.show(check.intact ? Icon::Information : Icon::Critical, check.message);
    return check.intact ? Success : Refused;
}

int runHistory(const SessionContext& context) {
    const auto options = *parse(context.args, true, false);
    return options.verify ? verifyHistory(context) : listHistory(context, options.csv);
}

void printChangesCsv(std::ostream& out, const history::ChangeReview& review) {
    out << csvLine({"Change", "Staff ID", "Employee Name", "What", "Last File", "Now"}) << '\n';
    for (const auto& c : review.changes)
        out << csvLine({history::changeCaption(c.kind), c.empNo, c.empName, c.what, c.before, c.after})
            << '\n';
    for (int i = 0; i < crediting::kCategoryCount; ++i) {
        const auto& totals = review.totals[static_cast<std::size_t>(i)];
        out << csvLine({"Total", "", history::categoryName(static_cast<crediting::Category>(i)), "",
                        formatAmount(totals.then, kAmountPattern), formatAmount(totals.now, kAmountPattern)})
            << '\n';
    }
}

int runChanges(const SessionContext& context) {
    const auto options = *parse(context.args, false, true);
    const auto review = crediting::reviewOfMonth(data::ClsSalvora(context.files), context.settings);
    if (review.empty()) {
        context.dialogs.show(Icon::Information,
                             "Nothing to review: no crediting file is registered, or nothing "
                             "changed since the last one.");
        return Success;
    }
    std::ostringstream out;
    if (options.csv)
        printChangesCsv(out, review);
    else
        for (const auto& line : history::reviewText(review))
            out << line << '\n';
    context.dialogs.print(out.str());
    if (options.pdfFolder) {
        auto report = crediting::changesReport(review, context.session, crediting::reportTime());
        const auto file = *options.pdfFolder / (report.fileStem + ".pdf");
        writePdf(report.report, file);
        context.dialogs.show(Icon::Information, "Written: " + file.string());
    }
    return Success;
}

} // namespace

SessionCommand historyCommand() {
    return {"history [--csv] | history --verify",
            [](const std::vector<std::string>& args) { return parse(args, true, false).has_value(); },
            runHistory};
}

SessionCommand changesCommand() {
    return {"changes [--csv] [--pdf DIR]",
            [](const std::vector<std::string>& args) { return parse(args, false, true).has_value(); },
            runChanges};
}

} // namespace salvora::cli
