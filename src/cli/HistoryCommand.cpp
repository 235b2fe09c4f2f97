/*
 * Implements two batch commands over the register of crediting files. `history` reads the log
 * entries, hashes each named file in the application folder to give its state, and prints the
 * entries as text or CSV; `history --verify` has the log check itself. `changes` builds the
 * month's change review, prints it as text or CSV, and can also write it as a PDF report. A single
 * option parser serves both commands, with per-command switches that allow --verify or --pdf.
 */
#include "HistoryCommand.h"

#include "Cli.h"
#include "PdfOutput.h"
#include "common/Sha256.h"
#include "crediting/CreditHistory.h"
#include "crediting/CreditReports.h"
#include "data/ClsSalvora.h"
#include "history/ChangeReview.h"
#include "history/CreditLog.h"
#include "platform/FileBytes.h"
#include "rules/Csv.h"
#include "rules/Format.h"

#include <map>
#include <optional>
#include <sstream>
#include <utility>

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
    // With history's switches, `--csv` or `--verify` is accepted and `--pdf` is rejected. With
    // changes' switches, `--csv --pdf out` is accepted and `--verify` is rejected. A --pdf with no
    // folder after it fails.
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
    // This is reachable only for history, since changes never allows verify.
    if (options.verify && options.csv)
        return std::nullopt;
    return options;
}

// The digests of the files in the application folder, each read once however many entries name it
// (a file written again under its name is named by every entry that wrote it).
class FileDigests {
public:
    explicit FileDigests(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // The SHA-256 of the file, none when it cannot be read.
    const std::optional<std::string>& of(const std::string& fileName) {
        // Failed reads are cached as well, so an unreadable file is tried only once per listing.
        const auto known = m_digests.find(fileName);
        if (known != m_digests.end())
            return known->second;
        // The returned reference stays valid as more names are added, because std::map does not
        // move its elements.
        return m_digests.emplace(fileName, read(m_folder / fileName)).first->second;
    }

private:
    static std::optional<std::string> read(const std::filesystem::path& file) {
        const auto bytes = readFileBytes(file);
        if (!bytes)
            return std::nullopt;
        // Produces the digest as hex text, which fileState compares as a string with the digest
        // recorded in the entry.
        return sha256Hex(*bytes);
    }

    std::filesystem::path m_folder;
    std::map<std::string, std::optional<std::string>> m_digests;
};

// Whether the registered file is still in the application folder as it was written.
std::string fileState(FileDigests& digests, const LogEntry& entry) {
    // There are three outcomes: a file that cannot be read gives "file not found", a digest that
    // differs from the recorded one gives "file changed", and otherwise "in place".
    const auto& digest = digests.of(entry.fileName);
    if (!digest)
        return "file not found";
    return *digest == entry.fileSha256 ? "in place" : "file changed";
}

std::vector<std::string> entryFields(FileDigests& digests, const LogEntry& e) {
    // The field order matches kHistoryHeadings. The amount uses the plain pattern for CSV; the
    // text listing formats it again with separators.
    return {std::to_string(e.logNo),
            e.writeTime,
            e.fileName,
            e.crDate,
            e.categories,
            e.months,
            std::to_string(e.recCount),
            formatAmount(e.totalAmount, kAmountPattern),
            std::to_string(e.hashTotal),
            fileState(digests, e)};
}

const std::vector<std::string> kHistoryHeadings{"No.",        "Written",   "File",    "Crediting Date",
                                                "Categories", "Months",    "Records", "Amount",
                                                "Hash Total", "File State"};

int listHistory(const SessionContext& context, bool csv) {
    auto db = data::ClsSalvora(context.files).getConnection();
    const auto entries = history::readLog(db);
    FileDigests digests(context.files.folder());
    std::ostringstream out;
    if (csv)
        out << csvLine(kHistoryHeadings) << '\n';
    for (const auto& entry : entries) {
        const auto fields = entryFields(digests, entry);
        if (csv) {
            out << csvLine(fields) << '\n';
            continue;
        }
        // The text line reuses the fields except the amount, and leaves out the months part when
        // it is empty.
        out << fields[0] << "  " << fields[1] << "  " << fields[2] << "  crediting date " << fields[3] << "  "
            << fields[4] << (fields[5].empty() ? "" : "  " + fields[5]) << "  records " << fields[6]
            << "  amount " << formatAmount(entry.totalAmount, "#,##0.00") << "  hash total " << fields[8]
            << "  " << fields[9] << '\n';
    }
    context.dialogs.print(out.str());
    // In CSV mode an empty register still prints the heading line, but no note.
    if (!csv && entries.empty())
        context.dialogs.show(Icon::Information, "No crediting file is registered yet.");
    return Success;
}

int verifyHistory(const SessionContext& context) {
    auto db = data::ClsSalvora(context.files).getConnection();
    const auto check = history::verifyLog(db);
    // The message comes from verifyLog whether the chain holds or not; only the icon and exit code
    // differ.
    context.dialogs.show(check.intact ? Icon::Information : Icon::Critical, check.message);
    return check.intact ? Success : Refused;
}

int runHistory(const SessionContext& context) {
    // --pdf is not allowed here, so pdfFolder is always empty.
    const auto options = *parse(context.args, true, false);
    return options.verify ? verifyHistory(context) : listHistory(context, options.csv);
}

void printChangesCsv(std::ostream& out, const history::ChangeReview& review) {
    out << csvLine({"Change", "Staff ID", "Employee Name", "What", "Last File", "Now"}) << '\n';
    for (const auto& c : review.changes)
        out << csvLine({history::changeCaption(c.kind), c.empNo, c.empName, c.what, c.before, c.after})
            << '\n';
    // Writes one Total line for each category index from 0 to kCategoryCount-1, with that
    // category's then and now amounts under Last File and Now.
    for (int i = 0; i < kCategoryCount; ++i) {
        const auto& totals = review.totals[static_cast<std::size_t>(i)];
        out << csvLine({"Total", "", history::categoryName(static_cast<Category>(i)), "",
                        formatAmount(totals.then, kAmountPattern), formatAmount(totals.now, kAmountPattern)})
            << '\n';
    }
}

int runChanges(const SessionContext& context) {
    const auto options = *parse(context.args, false, true);
    const auto review = crediting::reviewOfMonth(data::ClsSalvora(context.files), context.settings);
    // An empty review ends with Success, not Refused.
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
    // The PDF is written after the listing has been printed, named after the report's file stem
    // inside the given folder.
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
    // Positional initialisation in SessionCommand's member order: usage, argument check, body.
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
