/*
 * Tests the report model. ReportLayout checks sections and items when it is built and when its
 * page changes; Report binds a RowSet by column name and answers the text of any item for a row
 * and a page; fillPageFields, formatCell and qrMatrix fill page numbers, format cells and build QR
 * matrices. listingSections gives a small page header, detail and report footer, and salaryRows
 * gives two rows, one with a null amount. text takes the section, the item's index in it, the row,
 * then the page number and the page count.
 */
#include "report/Report.h"
#include "common/Error.h"
#include "report/CellFormat.h"
#include "report/QrCode.h"

#include <gtest/gtest.h>

#include <functional>

using namespace salvora::report;
using salvora::Error;
using salvora::Money;

namespace {

// Default PageSetup with only the orientation changed; its report width of 11520 fits landscape
// paper but not portrait, as the last refusal case shows.
PageSetup landscape() {
    PageSetup page;
    page.orientation = Orientation::Landscape;
    return page;
}

// Section2 is read below as the page header, Section1 as the detail and Section5 as the report
// footer.
std::vector<Section> listingSections() {
    return {
        {"Section2",
         600,
         {label("lblTitle", {0, 0, 6000, 300}, "INQUIRY REPORT"),
          label("lblPage", {9000, 300, 2520, 300}, "Page : %p of %P", {8, false, Align::Right})}},
        {"Section1",
         240,
         {field("txtName", {0, 0, 4000, 240}, "fld_EmpName"),
          field("txtSalary", {4000, 0, 1500, 240}, "fld_TotSal", "#,##0.00", {8, false, Align::Right}),
          line({0, 239, 11520, 0})}},
        {"Section5", 300, {label("lblSalaryTot", {4000, 0, 1500, 300}, "")}},
    };
}

RowSet salaryRows() {
    RowSet rows({"fld_EmpName", "fld_TotSal", "fld_RowNo"});
    // Money::fromSen counts sen, so 123456789 is 1,234,567.89; std::monostate stands for a null
    // cell.
    rows.addRow({std::string("ALI BIN ABU"), Money::fromSen(123456789), std::int64_t{1}});
    rows.addRow({std::string("MEI LING"), std::monostate{}, std::int64_t{2}});
    return rows;
}

} // namespace

TEST(ReportLayout, RefusesFaultyDefinitions) {
    struct Case {
        const char* what;
        std::function<void()> define;
    };
    // Each lambda builds one faulty layout, which must throw Error instead of being built.
    const std::vector<Case> cases = {
        {"unknown section",
         [] {
             ReportLayout(landscape(), {{"Section6", 100, {}}});
         }},
        {"section twice",
         [] {
             ReportLayout(landscape(), {{"Section1", 100, {}}, {"Section1", 200, {}}});
         }},
        {"label twice",
         [] {
             ReportLayout(landscape(),
                          {{"Section2",
                            300,
                            {label("lblA", {0, 0, 100, 100}, "x"), label("lblA", {200, 0, 100, 100}, "y")}}});
         }},
        {"below its section",
         [] {
             // Top 250 plus height 100 ends at 350, below the 300-twip section.
             ReportLayout(landscape(), {{"Section2", 300, {label("lblA", {0, 250, 100, 100}, "x")}}});
         }},
        {"beyond the report width",
         [] {
             // 11000 + 600 = 11600 goes past the report width of 11520.
             ReportLayout(landscape(), {{"Section2", 300, {label("lblA", {11000, 0, 600, 100}, "x")}}});
         }},
        {"field outside the detail",
         [] {
             ReportLayout(landscape(), {{"Section5", 300, {field("txtA", {0, 0, 100, 100}, "fld_A")}}});
         }},
        {"field without column",
         [] {
             ReportLayout(landscape(), {{"Section1", 300, {field("txtA", {0, 0, 100, 100}, "")}}});
         }},
        {"label without name",
         [] {
             ReportLayout(landscape(), {{"Section2", 300, {label("", {0, 0, 100, 100}, "x")}}});
         }},
        {"wider than the paper",
         [] {
             PageSetup page; // portrait: 11906 twips of paper for 11520 + two margins of 720
             ReportLayout(page, {});
         }},
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.define(), Error) << c.what;
}

TEST(ReportLayout, PageChangeIsCheckedAndRefusedChangeLeavesTheOldPage) {
    // A refused setPage must leave the layout's page as it was.
    ReportLayout layout(landscape(), listingSections());
    PageSetup portrait = landscape();
    portrait.orientation = Orientation::Portrait;
    EXPECT_THROW(layout.setPage(portrait), Error);
    EXPECT_EQ(layout.page().orientation, Orientation::Landscape);
    // Left and right margins of 100 let 11520 + 200 fit into the 11906 of portrait A4, so the
    // change is accepted and the paper height becomes 16838.
    portrait.margins = {100, 720, 100, 720};
    layout.setPage(portrait);
    EXPECT_EQ(layout.page().paperHeight(), 16838);
}

TEST(Report, BindingAFieldToAMissingColumnIsAnError) {
    Report report(ReportLayout(landscape(), listingSections()));
    RowSet rows({"fld_EmpName", "fld_Salary"});
    try {
        // The error must name both the field and its missing column, and the report stays unbound
        // afterwards.
        report.bind(rows);
        FAIL() << "bound a field to a missing column";
    } catch (const Error& e) {
        EXPECT_NE(e.description().find("txtSalary"), std::string::npos);
        EXPECT_NE(e.description().find("fld_TotSal"), std::string::npos);
    }
    EXPECT_FALSE(report.isBound());
}

TEST(Report, ColumnsMatchWithoutRegardToCase) {
    Report report(ReportLayout(landscape(), listingSections()));
    RowSet rows({"FLD_EMPNAME", "fld_totsal"});
    rows.addRow({std::string("ALI"), Money::fromSen(1234567)});
    report.bind(rows);
    // Item 1 of the detail is txtSalary, row 0: 1234567 sen prints as 12,345.67.
    EXPECT_EQ(report.text(SectionKind::Detail, 1, 0, 1, 1), "12,345.67");
}

TEST(Report, RowSetRefusesAmbiguousColumnsAndShortRows) {
    // Names that differ only in case would both match one field, so RowSet refuses them; a row
    // shorter than the column list is refused too.
    EXPECT_THROW(RowSet({"fld_TxnAcNo", "FLD_TXNACNO"}), Error);
    RowSet rows({"fld_A", "fld_B"});
    EXPECT_THROW(rows.addRow({std::string("only one")}), Error);
}

TEST(Report, FieldsShowTheirRowFormatted) {
    Report report(ReportLayout(landscape(), listingSections()));
    report.bind(salaryRows());
    EXPECT_EQ(report.text(SectionKind::Detail, 0, 0, 1, 1), "ALI BIN ABU");
    EXPECT_EQ(report.text(SectionKind::Detail, 1, 0, 1, 1), "1,234,567.89");
    EXPECT_EQ(report.text(SectionKind::Detail, 1, 1, 1, 1), "") << "a null amount prints an empty cell";
    EXPECT_EQ(report.text(SectionKind::Detail, 2, 0, 1, 1), "") << "a line shows no text";
}

TEST(Report, CaptionSetByNameShowsOnEveryPage) {
    Report report(ReportLayout(landscape(), listingSections()));
    // Captions set before bind survive it and print on every page; only page fields change with
    // the page.
    report.setCaption("Section2", "lblTitle", "INQUIRY REPORT - SALARY");
    report.setCaption("Section5", "lblSalaryTot", "1,234,567.89");
    report.bind(salaryRows());
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(report.text(SectionKind::PageHeader, 0, 0, page, 3), "INQUIRY REPORT - SALARY");
    EXPECT_EQ(report.text(SectionKind::ReportFooter, 0, 0, 3, 3), "1,234,567.89");
    // Item 1 of the page header is lblPage, with %p and %P filled for page 2 of 3.
    EXPECT_EQ(report.text(SectionKind::PageHeader, 1, 0, 2, 3), "Page : 2 of 3");
}

TEST(Report, CaptionOfAnUnknownSectionOrLabelIsAnError) {
    Report report(ReportLayout(landscape(), listingSections()));
    // Each call must throw: there is no Section9, lblTitle belongs to Section2, and txtName is a
    // field.
    EXPECT_THROW(report.setCaption("Section9", "lblTitle", "x"), Error);
    EXPECT_THROW(report.setCaption("Section5", "lblTitle", "x"), Error) << "label of another section";
    EXPECT_THROW(report.setCaption("Section1", "txtName", "x"), Error) << "a bound field has no caption";
}

TEST(Report, PageFields) {
    // Only %p and %P are replaced: in "%q%%p" the %q and the first % stay and %p becomes 3, which
    // gives "%q%3".
    const std::vector<std::tuple<const char*, int, int, const char*>> cases = {
        {"Page : %p of %P", 1, 2, "Page : 1 of 2"},
        {"%p/%P", 12, 130, "12/130"},
        {"100%", 1, 1, "100%"},
        {"50% of %P", 1, 4, "50% of 4"},
        {"%q%%p", 3, 4, "%q%3"},
    };
    for (const auto& [caption, page, count, expected] : cases)
        EXPECT_EQ(fillPageFields(caption, page, count), expected) << caption;
}

TEST(Report, CellFormats) {
    // A null prints empty whatever the format; Money without a format prints plain with two
    // decimals, 123450 sen as 1234.50; an integer without a format prints bare.
    const std::vector<std::tuple<Value, std::string, std::string>> cases = {
        {std::monostate{}, "#,##0.00", ""},
        {std::string("00001234567890(2)"), "", "00001234567890(2)"},
        {Money::fromSen(123450), "", "1234.50"},
        {Money::fromSen(1234567), "##,##0.00", "12,345.67"},
        {Money::fromSen(123456789), "#,###,###,##0.00", "1,234,567.89"},
        {std::int64_t{7}, "", "7"},
        {std::int64_t{1234}, "#,###,##0", "1,234"},
    };
    for (const auto& [value, format, expected] : cases)
        EXPECT_EQ(formatCell(value, format), expected) << format;
}

TEST(Report, QrCodeTakesItsCaptionVerbatim) {
    // The stamp ends in "100%p" to show that a QR code's caption gets no page-field replacement.
    const std::string stamp = "AB12_V42_20261225.DAT | 10 RECORDS | CREDIT DATE 25/12/2026 | 100%p";
    Report report(
        ReportLayout(landscape(), {{"Section5", 2000, {qrCode("qrFileStamp", {0, 0, 1700, 1700})}}}));
    report.setCaption("Section5", "qrFileStamp", stamp);
    EXPECT_EQ(report.text(SectionKind::ReportFooter, 0, 0, 2, 3), stamp) << "no page fields in a code";
    // A QR code needs a name like any other item, or the layout throws.
    EXPECT_THROW(ReportLayout(landscape(), {{"Section5", 2000, {qrCode("", {0, 0, 1700, 1700})}}}), Error);
}

TEST(QrCode, MatrixOfAStampLine) {
    // Sizes grow by 4 modules a version from 21; error correction M holds 106 bytes in version 6 (41).
    const std::vector<std::pair<std::size_t, int>> cases = {{1, 21}, {106, 41}, {107, 45}};
    for (const auto& [length, size] : cases) {
        const QrMatrix matrix = qrMatrix(std::string(length, 'A'));
        EXPECT_EQ(matrix.size, size) << length;
        ASSERT_EQ(matrix.dark.size(), static_cast<std::size_t>(size * size));
        // The finder pattern of the top-left corner: a dark ring, a light ring, a dark centre.
        EXPECT_TRUE(matrix.at(0, 0));
        EXPECT_TRUE(matrix.at(6, 6));
        EXPECT_FALSE(matrix.at(1, 1));
        EXPECT_TRUE(matrix.at(3, 3));
        EXPECT_FALSE(matrix.at(7, 7));
    }
    EXPECT_THROW(qrMatrix(std::string(3000, 'A')), Error) << "more than any QR code holds";
}
