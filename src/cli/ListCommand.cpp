/*
 * Implements the `list` batch command. It reads the month's record list and prints it as
 * fixed-width text or as CSV with totals, and can also write the listing PDFs into a folder. Text
 * rows use the list's preformatted cells padded to the kColumns widths. CSV rows are rebuilt from
 * the line's own amounts with the plain "0.00" pattern.
 */
#include "ListCommand.h"

#include "Cli.h"
#include "ListingPdfs.h"
#include "PdfOutput.h"
#include "data/ClsSalvora.h"
#include "entry/RecordBrowser.h"
#include "platform/PathText.h"
#include "rules/Csv.h"
#include "rules/Format.h"
#include "rules/Text.h"

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

namespace salvora::cli {

namespace {

using Row = std::array<std::string, 9>;

const Row kHeadings = {"No.", "Employee Name", "Account No", "Salary", "EPF", "Socso", "EIS", "IRB", "Loans"};

struct Column {
    std::size_t width;
    bool right;
};

// One width and alignment per heading in kHeadings; the number and amount columns are
// right-aligned.
constexpr std::array<Column, 9> kColumns = {{{5, true},
                                             {40, false},
                                             {19, false},
                                             {14, true},
                                             {14, true},
                                             {14, true},
                                             {14, true},
                                             {14, true},
                                             {14, true}}};

std::string aligned(const std::string& text, const Column& column) {
    // Padding is based on characterCount of the text. Text at or over the width gets no padding
    // and is not cut, so it pushes later columns to the right.
    const std::size_t length = characterCount(text);
    const std::string blanks(length < column.width ? column.width - length : 0, ' ');
    return column.right ? blanks + text : text + blanks;
}

std::string textLine(const Row& row) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i)
        line += (i ? " " : "") + aligned(row[i], kColumns[i]);
    // When the right-aligned Loans cell is empty, its padding is all blank and is removed here. On
    // an all-blank line, find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string csvLine(const Row& row) {
    // Calls the salvora-namespace csvLine by qualified name, since an unqualified call would find
    // this Row overload and stop there.
    return salvora::csvLine(std::vector<std::string>(row.begin(), row.end()));
}

// Amounts in CSV carry no thousands separators, so that spreadsheets read them as numbers.
std::string csvAmount(const std::optional<Money>& amount) {
    return amount ? formatAmount(*amount, "0.00") : std::string();
}

Row csvRow(const entry::ListLine& line) {
    // The account number comes from the preformatted cells (index 2); every amount comes from the
    // line's optional values, and an absent amount gives an empty field.
    return {std::to_string(line.rowNo), line.empName,        line.cells[2],
            csvAmount(line.salary),     csvAmount(line.epf), csvAmount(line.socso),
            csvAmount(line.eis),        csvAmount(line.tax), csvAmount(line.loans)};
}

void printCsv(std::ostream& out, const entry::MonthList& list) {
    out << csvLine(kHeadings) << '\n';
    for (const entry::ListLine& line : list.lines)
        out << csvLine(csvRow(line)) << '\n';
    const entry::ListTotals& t = list.totals;
    // The totals line puts the record count under Employee Name and leaves Account No empty.
    out << csvLine({"Total", std::to_string(t.records), "", csvAmount(t.salary), csvAmount(t.epf),
                    csvAmount(t.socso), csvAmount(t.eis), csvAmount(t.tax), csvAmount(t.loans)})
        << '\n';
}

void printText(std::ostream& out, const entry::MonthList& list) {
    out << textLine(kHeadings) << '\n';
    for (const entry::ListLine& line : list.lines)
        out << textLine(line.cells) << '\n';
    out << "Total Records : " << entry::totalRecordsText(list.totals) << '\n'
        << "Total Salary Amount : " << entry::totalSalaryText(list.totals) << '\n'
        << "Total Payment Amount : " << entry::totalPaymentsText(list.totals) << '\n';
}

struct ListOptions {
    bool csv = false;
    std::optional<std::filesystem::path> pdfFolder;
};

// The options in any order, each at most once; nothing for anything else.
std::optional<ListOptions> listOptions(const std::vector<std::string>& args) {
    ListOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--csv" && !options.csv)
            options.csv = true;
        else if (args[i] == "--pdf" && !options.pdfFolder && i + 1 < args.size())
            options.pdfFolder = pathFromUtf8(args[++i]);
        else
            return std::nullopt;
    }
    return options;
}

int runList(const SessionContext& context) {
    const ListOptions options = *listOptions(context.args);
    // A refused --pdf stops the command before anything is printed.
    if (pdfOptionRefused(options.pdfFolder.has_value(), "--pdf", context.dialogs))
        return Refused;
    const auto list = entry::readMonthList(data::ClsSalvora(context.files));
    std::ostringstream listing;
    if (options.csv)
        printCsv(listing, list);
    else
        printText(listing, list);
    context.dialogs.print(listing.str());
    // The listing is printed first, then each PDF file written is reported by its path.
    if (options.pdfFolder)
        for (const auto& file : writeListingPdfs(context.files, context.session, *options.pdfFolder))
            context.dialogs.show(Icon::Information, "Written: " + file.string());
    return Success;
}

} // namespace

SessionCommand listCommand() {
    return {
        .usage = "list [--csv] [--pdf DIR]",
        .argumentsValid = [](const std::vector<std::string>& args) { return listOptions(args).has_value(); },
        .body = runList};
}

} // namespace salvora::cli
