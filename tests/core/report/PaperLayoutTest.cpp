/*
 * Checks rules that every printed layout must keep, over the three inquiry listings and the six
 * crediting layouts in kLayouts. The report spans the paper between equal margins, no text is
 * under 8 points, each listed report-footer total lines up under its detail column with room for
 * the largest amount, and the file-stamp QR code and its line sit in a corner of the summary and
 * the letter. itemOf finds items by name and throws for a missing one, which fails the test that
 * asked for it.
 */
#include "crediting/CreditReportLayouts.h"
#include "report/layouts/InquiryLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace salvora::report;
namespace crediting = salvora::crediting;

namespace {

// A test name and the function that builds the layout.
struct Layout {
    const char* name;
    ReportLayout (*make)();
};

const std::vector<Layout> kLayouts = {
    {"SalaryListing", dataReportSalary},
    {"LoanListing", dataReportLoan},
    {"OtherPaymentListing", dataReportOth},
    {"SalaryReport", crediting::salaryReportLayout},
    {"DeductionReport", crediting::deductionReportLayout},
    {"LoanReport", crediting::loanReportLayout},
    {"OtherPaymentReport", crediting::otherPaymentReportLayout},
    {"Summary", crediting::summaryReportLayout},
    {"Letter", crediting::letterLayout},
};

// Returns a reference into layout, so the layout must outlive its use; a missing name throws
// std::runtime_error, which gtest reports as a failure of that test.
const Item& itemOf(const ReportLayout& layout, SectionKind section, const std::string& name) {
    for (const Item& item : layout.section(section).items)
        if (item.name == name)
            return item;
    throw std::runtime_error("no item " + name);
}

class EveryLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(EveryLayout, UsesThePaperWidth) {
    const PageSetup page = GetParam().make().page();
    // Equal margins of at most 720 that add up with reportWidth to the exact paper width: a layout
    // narrower than its paper, or off centre, fails.
    EXPECT_EQ(page.margins.left, page.margins.right);
    EXPECT_LE(page.margins.left, 720);
    EXPECT_EQ(page.margins.left + page.reportWidth + page.margins.right, page.paperWidth());
}

// A printed A4 page needs 8 pt at least for every text.
TEST_P(EveryLayout, NoTextSmallerThanEightPoints) {
    const ReportLayout layout = GetParam().make();
    // All five section kinds are walked; lines, boxes and QR codes carry no text and are skipped.
    for (const auto kind : {SectionKind::ReportHeader, SectionKind::PageHeader, SectionKind::Detail,
                            SectionKind::PageFooter, SectionKind::ReportFooter})
        for (const Item& item : layout.section(kind).items)
            if (item.kind != ItemKind::Line && item.kind != ItemKind::Box && item.kind != ItemKind::QrCode) {
                EXPECT_GE(item.style.fontSize, 8) << item.name;
            }
}

// Test names come from Layout::name, one for each entry of kLayouts.
INSTANTIATE_TEST_SUITE_P(Reports, EveryLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& param) {
                             return std::string(param.param.name);
                         });

// A total of the report footer stands under the figures of its column, right-aligned like them, with room
// for the largest total an amount field of the crediting file holds (99,999,999,999.99 in bold).
struct TotalUnderColumn {
    const char* report;
    ReportLayout (*make)();
    const char* total;
    const char* field;
};

class TotalsUnderTheirColumns : public ::testing::TestWithParam<TotalUnderColumn> {};

TEST_P(TotalsUnderTheirColumns, SameRightEdgeAlignmentAndRoomForTheLargestTotal) {
    const auto& c = GetParam();
    const ReportLayout layout = c.make();
    const Item& total = itemOf(layout, SectionKind::ReportFooter, c.total);
    const Item& column = itemOf(layout, SectionKind::Detail, c.field);
    // The right edges, left plus width, must match so that the total prints under its column's
    // figures.
    EXPECT_EQ(total.rect.left + total.rect.width, column.rect.left + column.rect.width);
    EXPECT_GE(total.rect.width, 1700);
    EXPECT_EQ(total.style.align, Align::Right);
    EXPECT_EQ(column.style.align, Align::Right);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, TotalsUnderTheirColumns,
    ::testing::Values(
        TotalUnderColumn{"SalaryListing", dataReportSalary, "lblSalaryTot", "txtRecSalary"},
        TotalUnderColumn{"SalaryListing", dataReportSalary, "lblEPF1Tot", "txtRecEPF1"},
        TotalUnderColumn{"SalaryListing", dataReportSalary, "lblEPF2Tot", "Text3"},
        TotalUnderColumn{"SalaryListing", dataReportSalary, "lblSocso1Tot", "txtRecSocso1"},
        TotalUnderColumn{"SalaryListing", dataReportSalary, "lblSocso2Tot", "Text1"},
        TotalUnderColumn{"SalaryListing", dataReportSalary, "lblTax1Tot", "txtRecTax1"},
        TotalUnderColumn{"SalaryListing", dataReportSalary, "lblTax2Tot", "Text2"},
        TotalUnderColumn{"SalaryListing", dataReportSalary, "lblEIS1Tot", "Text4"},
        TotalUnderColumn{"SalaryListing", dataReportSalary, "lblEIS2Tot", "Text5"},
        TotalUnderColumn{"LoanListing", dataReportLoan, "lblLoanTot", "txtRecLoan"},
        TotalUnderColumn{"OtherPaymentListing", dataReportOth, "lblOthTot", "txtRecAmount"},
        TotalUnderColumn{"SalaryReport", crediting::salaryReportLayout, "lblSalaryTot", "txtAmount1"},
        TotalUnderColumn{"DeductionReport", crediting::deductionReportLayout, "lblAmt1Tot", "txtAmount1"},
        TotalUnderColumn{"DeductionReport", crediting::deductionReportLayout, "lblAmt2Tot", "txtAmount2"},
        TotalUnderColumn{"DeductionReport", crediting::deductionReportLayout, "lblAmtTot", "txtTotAmt"},
        TotalUnderColumn{"LoanReport", crediting::loanReportLayout, "lblAmt1Tot", "txtAmount1"},
        TotalUnderColumn{"OtherPaymentReport", crediting::otherPaymentReportLayout, "lblAmt1Tot",
                         "txtAmount1"}),
    [](const ::testing::TestParamInfo<TotalUnderColumn>& param) {
        // The report and total name together keep test names unique where two reports share a
        // label name, such as lblAmt1Tot.
        return std::string(param.param.report) + "_" + param.param.total;
    });

// The QR code of the file's stamp and its line beside or beneath it, on the summary and on the letter,
// the line broken only between its fields.
TEST(FileStampCorner, SummaryAndLetterCarryTheCodeWithItsLine) {
    // The summary holds the stamp in its report footer, the letter in its detail section.
    for (const auto& [layout, section] :
         {std::pair{crediting::summaryReportLayout(), SectionKind::ReportFooter},
          std::pair{crediting::letterLayout(), SectionKind::Detail}}) {
        const Item& code = itemOf(layout, section, "qrFileStamp");
        const Item& text = itemOf(layout, section, "lblFileStamp");
        EXPECT_EQ(code.kind, ItemKind::QrCode);
        EXPECT_EQ(code.rect.width, code.rect.height);
        // Beneath means the text starts at or below the code's bottom; beside means the text ends
        // at or left of the code's left edge.
        const bool beneath = text.rect.top >= code.rect.top + code.rect.height;
        const bool beside = text.rect.left + text.rect.width <= code.rect.left;
        EXPECT_TRUE(beneath || beside);
        EXPECT_TRUE(text.style.wholeFields);
        EXPECT_EQ(text.style.fontSize, 8);
        // The code's right edge meets the report width, so it stands at the right of the printable
        // area.
        EXPECT_EQ(code.rect.left + code.rect.width, layout.page().reportWidth);
    }
}

} // namespace
