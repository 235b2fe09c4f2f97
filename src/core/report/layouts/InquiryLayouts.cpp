#include "report/layouts/InquiryLayouts.h"

#include "report/layouts/InquiryHeader.h"

#include <utility>

namespace salvora::report {

namespace {

constexpr int kFieldHeight = 220;
constexpr int kFooterLine = 250;

const Style kHeading{7, true};
const Style kHeadingRight{7, true, Align::Right};
const Style kHeadingCentre{7, true, Align::Center};
const Style kCell{7};
const Style kSmallCell{6};
const Style kSmallAmount{6, false, Align::Right};
const Style kAmount{7, false, Align::Right};
const Style kFooterText{8};
const Style kFooterAmount{8, false, Align::Right};

// The page header: the inquiry header, the report's column headings below it and a rule under them.
Section pageHeader(const std::string& title, const InquiryCaptions& captions, std::vector<Item> headings,
                   int height) {
    std::vector<Item> items = inquiryHeaderItems(title, captions);
    for (Item& heading : headings)
        items.push_back(std::move(heading));
    items.push_back(line({0, height - 30, 11520, 0}));
    return {"Section2", height, std::move(items)};
}

// One total of the report footer: its caption and the label that shows the figure.
struct FooterTotal {
    const char* captionLabel;
    const char* caption;
    const char* valueLabel;
};

// The report footer: a rule, the totals one under the other and "* End of Report".
Section reportFooter(const std::vector<FooterTotal>& totals) {
    std::vector<Item> items{line({0, 60, 11520, 0})};
    int top = 150;
    for (const FooterTotal& total : totals) {
        items.push_back(label(total.captionLabel, {0, top, 3300, 240}, total.caption, kFooterText));
        items.push_back(label(total.valueLabel, {3300, top, 1800, 240}, "", kFooterAmount));
        top += kFooterLine;
    }
    items.push_back(label("lblEndRpt", {0, top + 150, 3300, 240}, "* End of Report", kFooterText));
    return {"Section5", top + 450, std::move(items)};
}

} // namespace

ReportLayout dataReportSalary() {
    constexpr int h = kInquiryHeadingTop;
    constexpr int s = kInquiryHeadingTop + 250; // headings under "Employee" and "Employer"
    return ReportLayout(
        inquiryPage(),
        {
            pageHeader("INQUIRY REPORT - SALARY", kRecordListingCaptions,
                       {
                           label("lblHdNo", {0, s, 400, 240}, "NO.", kHeading),
                           label("lblHdName", {450, s, 1750, 240}, "EMPLOYEE NAME", kHeading),
                           label("lblHdEmpNo", {2250, s, 800, 240}, "STAFF ID", kHeading),
                           label("lblHdAcNo", {3100, s, 1250, 240}, "ACCOUNT NO.", kHeading),
                           label("lblHdBank", {4400, s, 450, 240}, "BANK", kHeading),
                           label("lblHdSalary", {4900, s, 1050, 240}, "SALARY", kHeadingRight),
                           label("lblHdEmployee", {6000, h, 1950, 240}, "Employee", kHeadingCentre),
                           label("lblHdEPF1", {6000, s, 800, 240}, "EPF", kHeadingRight),
                           label("lblHdSocso1", {6850, s, 550, 240}, "SOCSO", kHeadingRight),
                           label("lblHdEIS1", {7450, s, 500, 240}, "EIS", kHeadingRight),
                           label("lblHdEmployer", {8000, h, 1950, 240}, "Employer", kHeadingCentre),
                           label("lblHdEPF2", {8000, s, 800, 240}, "EPF", kHeadingRight),
                           label("lblHdSocso2", {8850, s, 550, 240}, "SOCSO", kHeadingRight),
                           label("lblHdEIS2", {9450, s, 500, 240}, "EIS", kHeadingRight),
                           label("lblHdTax1", {10000, s, 750, 240}, "PCB", kHeadingRight),
                           label("lblHdTax2", {10770, s, 750, 240}, "CP38", kHeadingRight),
                       },
                       s + 300),
            {"Section1",
             kFieldHeight,
             {
                 field("txtRecNo6", {0, 0, 400, kFieldHeight}, "fld_RowNo", "", kSmallCell),
                 field("txtRecEmpName", {450, 0, 1750, kFieldHeight}, "fld_EmpName", "", kSmallCell),
                 field("txtRecEmpNo", {2250, 0, 800, kFieldHeight}, "fld_EmpNo", "", kSmallCell),
                 field("txtRecAcNo", {3100, 0, 1250, kFieldHeight}, "fld_OriAcNo", "", kSmallCell),
                 field("txtRecBank", {4400, 0, 450, kFieldHeight}, "fld_AcBank", "", kSmallCell),
                 field("txtRecSalary", {4900, 0, 1050, kFieldHeight}, "fld_TotSal", "#,##0.00", kSmallAmount),
                 field("txtRecEPF1", {6000, 0, 800, kFieldHeight}, "fld_EPF1", "#,##0.00", kSmallAmount),
                 field("txtRecSocso1", {6850, 0, 550, kFieldHeight}, "fld_Socso1", "#,##0.00", kSmallAmount),
                 field("Text4", {7450, 0, 500, kFieldHeight}, "fld_EIS1", "#,##0.00", kSmallAmount),
                 field("Text3", {8000, 0, 800, kFieldHeight}, "fld_EPF2", "#,##0.00", kSmallAmount),
                 field("Text1", {8850, 0, 550, kFieldHeight}, "fld_Socso2", "#,##0.00", kSmallAmount),
                 field("Text5", {9450, 0, 500, kFieldHeight}, "fld_EIS2", "#,##0.00", kSmallAmount),
                 field("txtRecTax1", {10000, 0, 750, kFieldHeight}, "fld_Tax1", "#,##0.00", kSmallAmount),
                 field("Text2", {10770, 0, 750, kFieldHeight}, "fld_Tax2", "#,##0.00", kSmallAmount),
             }},
            reportFooter({
                {"lblRecCntCap", "TOTAL NO. OF ACCOUNT  :", "lblRecCnt"},
                {"lblSalaryTotCap", "TOTAL SALARY AMOUNT   : ", "lblSalaryTot"},
                {"lblEPF1TotCap", "TOTAL EPF (EMPLOYEE)  :", "lblEPF1Tot"},
                {"lblEPF2TotCap", "TOTAL EPF (EMPLOYER)  : ", "lblEPF2Tot"},
                {"lblSocso1TotCap", "TOTAL SOCSO (EMPLOYEE):", "lblSocso1Tot"},
                {"lblSocso2TotCap", "TOTAL SOCSO (EMPLOYER):", "lblSocso2Tot"},
                {"lblTax1TotCap", "TOTAL PCB             :", "lblTax1Tot"},
                {"lblTax2TotCap", "TOTAL CP38            :", "lblTax2Tot"},
                {"lblEIS1TotCap", "TOTAL EIS (EMPLOYEE)  :", "lblEIS1Tot"},
                {"lblEIS2TotCap", "TOTAL EIS (EMPLOYER)  :", "lblEIS2Tot"},
            }),
        });
}

ReportLayout dataReportLoan() {
    constexpr int h = kInquiryHeadingTop;
    return ReportLayout(
        inquiryPage(),
        {
            pageHeader("INQUIRY REPORT - LOANS REPAYMENT", kRecordListingCaptions,
                       {
                           label("lblHdNo", {0, h, 600, 240}, "NO.", kHeading),
                           label("lblHdName", {700, h, 3600, 240}, "EMPLOYEE NAME", kHeading),
                           label("lblHdEmpNo", {4400, h, 1500, 240}, "STAFF ID", kHeading),
                           label("lblHdAcNo", {6000, h, 2000, 240}, "ACCOUNT NO.", kHeading),
                           label("lblHdType", {8100, h, 1800, 240}, "TYPE OF FINANCING", kHeading),
                           label("lblHdAmount", {10000, h, 1520, 240}, "AMOUNT", kHeadingRight),
                       },
                       h + 300),
            {"Section1",
             kFieldHeight,
             {
                 field("txtRecNod", {0, 0, 600, kFieldHeight}, "fld_RowNo", "", kCell),
                 field("txtRecEmpName", {700, 0, 3600, kFieldHeight}, "fld_EmpName", "", kCell),
                 field("txtRecEmpNo", {4400, 0, 1500, kFieldHeight}, "fld_EmpNo", "", kCell),
                 field("txtRecAcNo", {6000, 0, 2000, kFieldHeight}, "fld_TxnAcNo", "", kCell),
                 label("lblRecType", {8100, 0, 1800, kFieldHeight}, "Loans Repayment", kCell),
                 field("txtRecLoan", {10000, 0, 1520, kFieldHeight}, "fld_TotLoan", "#,##0.00", kAmount),
             }},
            reportFooter({
                {"lblRecCntCap", "TOTAL NO. OF ACCOUNT                   :", "lblRecCnt"},
                {"lblLoanTotCap", "TOTAL LOANS AMOUNT                     :", "lblLoanTot"},
            }),
        });
}

ReportLayout dataReportOth() {
    constexpr int h = kInquiryHeadingTop + 250; // under the employer's EPF number
    return ReportLayout(
        inquiryPage(),
        {
            pageHeader("INQUIRY REPORT - OTHER PAYMENT", kOtherPaymentCaptions,
                       {
                           label("lblCoRef", {0, kInquiryHeadingTop - 100, 6000, 240}, "", kFooterText),
                           label("lblHdRef", {700, h, 3000, 240}, "REFERENCE NO.", kHeading),
                           label("lblHdType", {3800, h, 3500, 240}, "PAYMENT TYPE", kHeading),
                           label("lblHdAmount", {7400, h, 1800, 240}, "AMOUNT", kHeadingRight),
                       },
                       h + 300),
            {"Section1",
             kFieldHeight,
             {
                 field("txtRecNo", {0, 0, 600, kFieldHeight}, "fld_RowNo", "", kCell),
                 field("txtRecRef", {700, 0, 3000, kFieldHeight}, "fld_TxnAcNo", "", kCell),
                 field("txtRecType", {3800, 0, 3500, kFieldHeight}, "fld_PayDesc", "", kCell),
                 field("txtRecAmount", {7400, 0, 1800, kFieldHeight}, "fld_Amount1", "#,##0.00", kAmount),
             }},
            reportFooter({
                {"lblRecCntCap", "TOTAL NO. OF ACCOUNT                   :", "lblRecCnt"},
                {"lblOthTotCap", "TOTAL PAYMENT AMOUNT                   :", "lblOthTot"},
            }),
        });
}

} // namespace salvora::report
