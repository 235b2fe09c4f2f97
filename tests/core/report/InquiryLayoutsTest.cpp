/*
 * Checks the three inquiry listings built by dataReportSalary, dataReportLoan and dataReportOth
 * against their expected fixed texts. Each Expected gives the page-header captions, the detail
 * bindings and the report-footer captions, and one parameterized test builds the layout and
 * compares these lists with the ones that captionsOf and bindingsOf extract. header() puts the
 * captions shared by every listing and the report's title in front, so each case spells out only
 * the report's own captions.
 */
#include "report/layouts/InquiryLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace salvora::report;

namespace {

// The fixed captions of a section in their order, character for character (trailing blanks included,
// which a printed page does not show).
std::vector<std::string> captionsOf(const Section& section) {
    // Empty labels carry no fixed text and are left out, so only captions that print as given are
    // compared.
    std::vector<std::string> captions;
    for (const Item& item : section.items)
        if (item.kind == ItemKind::Label && !item.text.empty())
            captions.push_back(item.text);
    return captions;
}

// The bound fields of a section as "name=column|format".
std::vector<std::string> bindingsOf(const Section& section) {
    // A field with no format gives e.g. "txtRecNo6=fld_RowNo|", with nothing after the bar;
    // amounts end in "|#,##0.00".
    std::vector<std::string> bindings;
    for (const Item& item : section.items)
        if (item.kind == ItemKind::Field)
            bindings.push_back(item.name + "=" + item.text + "|" + item.format);
    return bindings;
}

// One expected listing: name becomes the test name, layout builds the report, and each list must
// match the items in their order.
struct Expected {
    const char* name;
    ReportLayout (*layout)();
    std::vector<std::string> header;
    std::vector<std::string> detailBindings;
    std::vector<std::string> footer;
};

// The first captions of every listing's page header; "%p of %P" stays unfilled in the layout and
// gets its numbers only when a page's text is asked for.
const std::vector<std::string> kListingHeader = {"ORVANE  SALVORA PAYROLL SERVICES 4.2", "Page : %p of %P"};

// kListingHeader, then the title, then the report's captions: the order in which the labels stand
// in the section.
std::vector<std::string> header(const char* title, std::vector<std::string> captions) {
    std::vector<std::string> all = kListingHeader;
    all.insert(all.end(), title);
    all.insert(all.end(), captions.begin(), captions.end());
    return all;
}

class InquiryLayouts : public ::testing::TestWithParam<Expected> {};

// Landscape is checked for every listing, then each section's list is compared whole, so an added,
// missing or moved item fails as surely as a changed blank.
TEST_P(InquiryLayouts, FixedTextsAndBindingsStandExactly) {
    const Expected& expected = GetParam();
    const ReportLayout layout = expected.layout();
    EXPECT_EQ(layout.page().orientation, Orientation::Landscape);
    EXPECT_EQ(captionsOf(layout.section(SectionKind::PageHeader)), expected.header);
    EXPECT_EQ(bindingsOf(layout.section(SectionKind::Detail)), expected.detailBindings);
    EXPECT_EQ(captionsOf(layout.section(SectionKind::ReportFooter)), expected.footer);
}

// The last argument names each test by Expected::name, which must be unique and usable as a test
// name.
INSTANTIATE_TEST_SUITE_P(
    Reports, InquiryLayouts,
    ::testing::Values(
        Expected{"Salary",
                 dataReportSalary,
                 header("INQUIRY REPORT - SALARY", {"COMPANY CODE : ",
                                                    "Date  : ",
                                                    "Contact Person  :",
                                                    "Contact Number : ",
                                                    "NO.",
                                                    "EMPLOYEE NAME",
                                                    "STAFF ID",
                                                    "ACCOUNT NO.",
                                                    "BANK",
                                                    "SALARY",
                                                    "Employee",
                                                    "EPF",
                                                    "SOCSO",
                                                    "EIS",
                                                    "Employer",
                                                    "EPF",
                                                    "SOCSO",
                                                    "EIS",
                                                    "PCB",
                                                    "CP38"}),
                 {"txtRecNo6=fld_RowNo|", "txtRecEmpName=fld_EmpName|", "txtRecEmpNo=fld_EmpNo|",
                  "txtRecAcNo=fld_OriAcNo|", "txtRecBank=fld_AcBank|", "txtRecSalary=fld_TotSal|#,##0.00",
                  "txtRecEPF1=fld_EPF1|#,##0.00", "txtRecSocso1=fld_Socso1|#,##0.00",
                  "Text4=fld_EIS1|#,##0.00", "Text3=fld_EPF2|#,##0.00", "Text1=fld_Socso2|#,##0.00",
                  "Text5=fld_EIS2|#,##0.00", "txtRecTax1=fld_Tax1|#,##0.00", "Text2=fld_Tax2|#,##0.00"},
                 {"TOTAL NO. OF ACCOUNT  :", "TOTAL SALARY AMOUNT   : ", "TOTAL EPF (EMPLOYEE)  :",
                  "TOTAL EPF (EMPLOYER)  : ", "TOTAL SOCSO (EMPLOYEE):", "TOTAL SOCSO (EMPLOYER):",
                  "TOTAL PCB             :", "TOTAL CP38            :", "TOTAL EIS (EMPLOYEE)  :",
                  "TOTAL EIS (EMPLOYER)  :", "* End of Report"}},
        Expected{"Loan",
                 dataReportLoan,
                 header("INQUIRY REPORT - LOANS REPAYMENT",
                        {"COMPANY CODE : ", "Date  : ", "Contact Person  :", "Contact Number : ", "NO.",
                         "EMPLOYEE NAME", "STAFF ID", "ACCOUNT NO.", "TYPE OF FINANCING", "AMOUNT"}),
                 {"txtRecNod=fld_RowNo|", "txtRecEmpName=fld_EmpName|", "txtRecEmpNo=fld_EmpNo|",
                  "txtRecAcNo=fld_TxnAcNo|", "txtRecLoan=fld_TotLoan|#,##0.00"},
                 {"TOTAL NO. OF ACCOUNT                   :", "TOTAL LOANS AMOUNT                     :",
                  "* End of Report"}},
        Expected{"Other",
                 dataReportOth,
                 header("INQUIRY REPORT - OTHER PAYMENT",
                        {"COMPANY CODE :", "Date  :", "Contact Person  :", "Contact Number :",
                         "REFERENCE NO.", "PAYMENT TYPE", "AMOUNT"}),
                 {"txtRecNo=fld_RowNo|", "txtRecRef=fld_TxnAcNo|", "txtRecType=fld_PayDesc|",
                  "txtRecAmount=fld_Amount1|#,##0.00"},
                 {"TOTAL NO. OF ACCOUNT                   :", "TOTAL PAYMENT AMOUNT                   :",
                  "* End of Report"}}),
    [](const ::testing::TestParamInfo<Expected>& param) { return std::string(param.param.name); });

// Besides its fields, the loan detail holds one fixed label, spelled exactly "Loans Repayment".
TEST(InquiryLayouts, TheLoanLineReadsLoansRepayment) {
    EXPECT_EQ(captionsOf(dataReportLoan().section(SectionKind::Detail)),
              std::vector<std::string>{"Loans Repayment"});
}

} // namespace
