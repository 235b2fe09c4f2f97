/*
 * Builds the printable problem list of a payroll file check as a fixed landscape layout with a
 * page header, a detail section and a report footer, bound to one row per kept problem. The detail
 * fields and the row set share the fld_ column names in kColumns, so each cell of problemRow
 * reaches its column. problemReport then fills the header and footer captions by section and label
 * name.
 */
#include "import/ProblemReport.h"

#include "import/ProblemListing.h"

namespace salvora::payroll {

namespace {

using namespace report;

constexpr int kRowHeight = 480;
constexpr int kHeadingTop = 700;
constexpr int kReportWidth = 15300;

// A report column: the data field it shows, with its horizontal place and width in the layout's
// units.
struct Column {
    const char* name;
    int left;
    int width;
};

// Under problemHeadings(), in the same order.
constexpr Column kColumns[] = {
    {"fld_Line", 0, 600},        {"fld_Record", 650, 650},    {"fld_Indicator", 1350, 450},
    {"fld_Bank", 1850, 650},     {"fld_Account", 2550, 1900}, {"fld_EmpName", 4500, 3300},
    {"fld_Message", 7850, 7450},
};

std::vector<Item> headings() {
    const Style bold{8, true};
    std::vector<Item> items{
        label("lblTitle", {0, 0, 9000, 300}, "PAYROLL FILE CHECK", {11, true}),
        label("lblFile", {0, 320, 9000, 240}, ""),
        label("lblPage", {11300, 0, 4000, 240}, "Page : %p of %P", {8, false, Align::Right}),
        label("lblChecked", {11300, 320, 4000, 240}, "", {8, false, Align::Right}),
        line({0, kHeadingTop + 260, kReportWidth, 0}),
    };
    // kColumns is indexed by heading position, so the two lists must keep the same count and
    // order.
    const auto& names = problemHeadings();
    for (std::size_t i = 0; i < names.size(); ++i)
        items.push_back(label("lblHead" + std::to_string(i),
                              {kColumns[i].left, kHeadingTop, kColumns[i].width, 240}, names[i], bold));
    return items;
}

std::vector<Item> detail() {
    const Style wrapped{8, false, Align::Left, true};
    std::vector<Item> items;
    // Each field reads the row set column of the same fld_ name that problemRows creates.
    for (const Column& column : kColumns)
        items.push_back(field(std::string("txt") + column.name, {column.left, 0, column.width, kRowHeight},
                              column.name, "", wrapped));
    return items;
}

ReportLayout problemLayout() {
    PageSetup page;
    page.orientation = Orientation::Landscape;
    page.reportWidth = kReportWidth;
    const Style wrapped{8, false, Align::Left, true};
    // These section and label names must stay in step with the names problemReport passes to
    // setCaption. The header section's height leaves room for the rule drawn at kHeadingTop + 260.
    return ReportLayout(page, {
                                  {"Section2", kHeadingTop + 300, headings()},
                                  {"Section1", kRowHeight, detail()},
                                  {"Section5",
                                   1500,
                                   {line({0, 60, kReportWidth, 0}),
                                    label("lblNotes", {0, 120, kReportWidth, 1080}, "", wrapped),
                                    label("lblCounts", {0, 1220, kReportWidth, 260}, "", {8, true})}},
                              });
}

// Only the kept problems become rows; the notes and counts go to the footer labels, not the detail
// section.
RowSet problemRows(const CheckResult& result) {
    std::vector<std::string> columns;
    for (const Column& column : kColumns)
        columns.emplace_back(column.name);
    RowSet rows(std::move(columns));
    for (const FileProblem& problem : result.problems.kept()) {
        std::vector<Value> values;
        for (std::string& cell : problemRow(problem))
            values.emplace_back(std::move(cell));
        rows.addRow(std::move(values));
    }
    return rows;
}

} // namespace

report::Report problemReport(const CheckResult& result, const std::string& fileName,
                             const std::string& checkedOn) {
    Report report(problemLayout());
    report.bind(problemRows(result));
    report.setCaption("Section2", "lblFile", fileName);
    report.setCaption("Section2", "lblChecked", "Checked on " + checkedOn);
    std::string notes;
    // All notes share one wrapped label, with a newline between them.
    for (const std::string& note : checkNotes(result))
        notes += (notes.empty() ? "" : "\n") + ("Note: " + note);
    report.setCaption("Section5", "lblNotes", notes);
    report.setCaption("Section5", "lblCounts", countsLine(result));
    report.setTitle(documentTitle("Payroll File Check", fileName, checkedOn));
    return report;
}

} // namespace salvora::payroll
