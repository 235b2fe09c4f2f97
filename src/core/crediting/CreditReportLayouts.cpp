#include "crediting/CreditReportLayouts.h"

#include "crediting/LineCategory.h"

#include <vector>

namespace salvora::crediting {

using report::Align;
using report::box;
using report::field;
using report::Item;
using report::label;
using report::line;
using report::Orientation;
using report::PageSetup;
using report::ReportLayout;
using report::Style;

namespace {

constexpr int kReportWidth = 11520;
constexpr int kRow = 240;

const Style kText{8};
const Style kBold{8, true};
const Style kTitle{11, true};
const Style kRight{8, false, Align::Right};
const Style kBoldRight{8, true, Align::Right};
const Style kDetail{7};
const Style kDetailRight{7, false, Align::Right};
const Style kHeading{7, true};
const Style kHeadingRight{7, true, Align::Right};

PageSetup landscape() {
    PageSetup page;
    page.reportWidth = kReportWidth;
    page.margins = {2659, 720, 2659, 720};
    page.orientation = Orientation::Landscape;
    return page;
}

// One column of a listing: its heading (none when headingName is empty) and its bound field.
struct Column {
    const char* headingName;
    const char* heading;
    const char* fieldName;
    const char* column;
    int left;
    int width;
    const char* format = "";
    Align align = Align::Left;
};

constexpr const char* kAmount = "#,##0.00";
constexpr int kHeadingTop = 1800;
constexpr int kHeaderHeight = 2150;

void addHeadings(std::vector<Item>& items, const std::vector<Column>& columns) {
    for (const auto& c : columns)
        if (*c.headingName)
            items.push_back(label(c.headingName, {c.left, kHeadingTop, c.width, kRow}, c.heading,
                                  c.align == Align::Right ? kHeadingRight : kHeading));
    items.push_back(line({0, kHeaderHeight - 50, kReportWidth, 0}));
}

std::vector<Item> detailFields(const std::vector<Column>& columns) {
    std::vector<Item> items;
    for (const auto& c : columns)
        items.push_back(field(c.fieldName, {c.left, 0, c.width, kRow}, c.column, c.format,
                              c.align == Align::Right ? kDetailRight : kDetail));
    return items;
}

// The company block every encryption report and the summary begin with.
std::vector<Item> companyHeader(const char* titleLine, const char* reportTitle) {
    return {
        label("lblTitleLine", {0, 0, 7500, 300}, titleLine, kTitle),
        label("lblPage", {8520, 0, 3000, kRow}, "Page : %p of %P", kRight),
        label("lblRptTitle", {0, 330, 7500, 300}, reportTitle, kTitle),
        label("lblCoNoCaption", {0, 750, 1750, kRow}, "COMPANY CODE :", kBold),
        label("lblCoNo", {1800, 750, 900, kRow}, ""),
        label("lblCoName", {2750, 750, 4550, kRow}, ""),
        label("lblDtCaption", {7400, 750, 1750, kRow}, "Date  :", kBold),
        label("lblDt", {9200, 750, 2320, kRow}, ""),
        label("lblPICCaption", {0, 1000, 1750, kRow}, "Contact Person  :", kBold),
        label("lblPIC", {1800, 1000, 5500, kRow}, ""),
        label("lblTelNoCaption", {7400, 1000, 1750, kRow}, "Contact Number :", kBold),
        label("lblTelNo", {9200, 1000, 2320, kRow}, ""),
    };
}

constexpr const char* kTitleLine = "ORVANE  SALVORA PAYROLL SERVICES 4.2";

std::vector<Item> listingHeader(const char* reportTitle, const std::vector<Column>& columns,
                                std::vector<Item> extra = {}) {
    auto items = companyHeader(kTitleLine, reportTitle);
    items.insert(items.end(), extra.begin(), extra.end());
    addHeadings(items, columns);
    return items;
}

report::Section controlTotalFooter() {
    return {"Section3",
            400,
            {
                label("lblHashTotalCaption", {0, 100, 2600, kRow}, "ORVANE CONTROL TOTAL :", kBold),
                label("lblHashTotal", {2650, 100, 2400, kRow}, "", kBold),
            }};
}

// The report footer of a listing: the number of accounts, the given totals and the end mark.
report::Section listingFooter(const char* countCaption, std::vector<Item> totals) {
    std::vector<Item> items{
        line({0, 50, kReportWidth, 0}),
        label("lblRecCntCaption", {0, 150, 2600, kRow}, countCaption, kBold),
        label("lblRecCnt", {2600, 150, 1400, kRow}, "", kBoldRight),
        label("lblEndOfReport", {0, 750, 2400, kRow}, "* End of Report", kText),
    };
    items.insert(items.end(), totals.begin(), totals.end());
    return {"Section5", 1100, items};
}

ReportLayout listingLayout(std::vector<Item> header, const std::vector<Column>& columns,
                           report::Section footer) {
    return ReportLayout(landscape(), {
                                         {"Section2", kHeaderHeight, std::move(header)},
                                         {"Section1", kRow, detailFields(columns)},
                                         controlTotalFooter(),
                                         std::move(footer),
                                     });
}

} // namespace

ReportLayout salaryReportLayout() {
    const std::vector<Column> columns{
        {"", "", "txtRecNo", "fld_RecNo", 0, 400},
        {"lblAcNoHead", "SALARY ACCT NO.", "txtTxnAcNo", "fld_TxnAcNo", 420, 1500},
        {"lblAmountHead", "AMOUNT", "txtAmount1", "fld_Amount1", 1940, 1100, kAmount, Align::Right},
        {"lblEmpNoHead", "STAFF ID", "txtEmpNo", "fld_EmpNo", 3120, 850},
        {"lblEmpNameHead", "EMPLOYEE NAME", "txtEmpName", "fld_EmpName", 3990, 2340},
        {"lblCrDateHead", "CREDIT DATE", "txtCrDate", "fld_CrDate", 6350, 1050},
        {"lblBankHead", "BANK", "txtAcBank", "fld_AcBank", 7420, 500},
        {"lblIDNoHead", "ID NO.", "txtIDNo", "fld_IDNo", 7940, 1500},
        {"lblStatusHead", "STATUS", "txtStsDesc", "fld_StsDesc", 9460, 800},
        {"lblCountryHead", "COUNTRY", "txtCountryCode", "fld_CountryCode", 10280, 1240},
    };
    return listingLayout(
        listingHeader("ENCRYPTION REPORT - SALARY", columns), columns,
        listingFooter("TOTAL NO. OF ACCOUNT   :",
                      {
                          label("lblSalaryTotCaption", {0, 420, 2600, kRow}, "TOTAL SALARY AMOUNT  :", kBold),
                          label("lblSalaryTot", {2600, 420, 1400, kRow}, "", kBoldRight),
                      }));
}

ReportLayout deductionReportLayout() {
    const std::vector<Column> columns{
        {"", "", "txtRecNo", "fld_RecNo", 0, 400},
        {"lblAcNoHead", "SALARY ACCT NO.", "txtOriAcNo", "fld_OriAcNo", 420, 1450},
        {"lblEmpNoHead", "STAFF ID", "txtEmpNo", "fld_EmpNo", 1890, 800},
        {"lblEmpNameHead", "EMPLOYEE NAME", "txtEmpName", "fld_EmpName", 2710, 1700},
        {"lblCrDateHead", "CREDIT DATE", "txtCrDate", "fld_CrDate", 4430, 1050},
        {"lblTxnNo", "EPF NO.", "txtTxnAcNo", "fld_TxnAcNo", 5500, 1600},
        {"lblBankHead", "BANK", "txtAcBank", "fld_AcBank", 7120, 500},
        {"Label3", "EMP'YEE", "txtAmount1", "fld_Amount1", 7640, 1200, kAmount, Align::Right},
        {"Label4", "EMP'YER CONST", "txtAmount2", "fld_Amount2", 8860, 1420, kAmount, Align::Right},
        {"lblTotAmtHead", "TOTAL AMT", "txtTotAmt", "fld_TotAmt", 10300, 1220, kAmount, Align::Right},
    };
    return listingLayout(
        listingHeader("ENCRYPTION REPORT - EPF", columns,
                      {
                          label("Label2", {0, 1250, 3500, kRow}, "", kBold),
                          label("lblCoRef", {3600, 1250, 6000, kRow}, "", kBold),
                          label("Label5", {7640, 1560, 2640, kRow}, "CONTRIBUTION", {7, true, Align::Center}),
                      }),
        columns,
        listingFooter("TOTAL NO. OF ACCOUNT   :",
                      {
                          label("lblAmt1Tot", {7640, 150, 1200, kRow}, "", kBoldRight),
                          label("lblAmt2Tot", {8860, 150, 1420, kRow}, "", kBoldRight),
                          label("lblAmtTot", {10300, 150, 1220, kRow}, "", kBoldRight),
                      }));
}

ReportLayout loanReportLayout() {
    const std::vector<Column> columns{
        {"", "", "txtRecNo", "fld_RecNo", 0, 400},
        {"lblAcNoHead", "SALARY ACCT NO.", "txtOriAcNo", "fld_OriAcNo", 420, 1600},
        {"lblEmpNoHead", "STAFF ID", "txtEmpNo", "fld_EmpNo", 2040, 900},
        {"lblEmpNameHead", "EMPLOYEE NAME", "txtEmpName", "fld_EmpName", 2960, 2750},
        {"lblCrDateHead", "CREDIT DATE", "txtCrDate", "fld_CrDate", 5730, 1050},
        {"lblLoanNoHead", "LOANS  NO.", "txtTxnAcNo", "fld_TxnAcNo", 6800, 1800},
        {"lblAmountHead", "AMOUNT", "txtAmount1", "fld_Amount1", 8620, 1300, kAmount, Align::Right},
        {"lblBankHead", "BANK", "txtAcBank", "fld_AcBank", 10000, 700},
    };
    return listingLayout(listingHeader("ENCRYPTION  REPORT - LOANS REPAYMENT", columns), columns,
                         listingFooter("TOTAL NO. OF ACCOUNT   :",
                                       {label("lblAmt1Tot", {8620, 150, 1300, kRow}, "", kBoldRight)}));
}

ReportLayout otherPaymentReportLayout() {
    const std::vector<Column> columns{
        {"", "", "txtRecNo", "fld_RecNo", 0, 400},
        {"lblPayTypeHead", "PAYMENT TYPE", "txtStsDesc", "fld_StsDesc", 420, 4000},
        {"lblCrDateHead", "CREDIT DATE", "txtCrDate", "fld_CrDate", 4500, 1100},
        {"lblRefHead", "REFERENCE NO.", "txtTxnAcNo", "fld_TxnAcNo", 5700, 2500},
        {"lblAmountHead", "AMOUNT", "txtAmount1", "fld_Amount1", 8300, 1500, kAmount, Align::Right},
    };
    return listingLayout(
        listingHeader("ENCRYPTION  REPORT - OTHER PAYMENT", columns,
                      {label("lblCoRef", {0, 1250, 6000, kRow}, "", kBold)}),
        columns,
        listingFooter("TOTAL NO. OF ACCOUNT    :",
                      {
                          label("lblAmt1TotCaption", {0, 420, 2600, kRow}, "TOTAL PAYMENT AMOUNT :", kBold),
                          label("lblAmt1Tot", {2600, 420, 1400, kRow}, "", kBoldRight),
                      }));
}

ReportLayout summaryReportLayout() {
    auto header = companyHeader("ORVANE SALVORA PAYROLL SERVICES 4.2", "SUMMARY OF ENCRYPTED  RECORDS");
    header.push_back(line({0, 1350, kReportWidth, 0}));

    // One row per kind: its caption (a label set per showing where the caption has a name of its own),
    // its employer reference, its count and its amount.
    struct SummaryRow {
        const char* captionName;
        const char* caption;
        const char* refName;
        const char* recName;
        const char* amtName;
    };
    const SummaryRow rows[] = {
        {"lblSalCaption", "SALARY - Orvane", "", "lblSalRec", "lblSalAmt"},
        {"lblSalIBGCaption", "SALARY - Interbank GIRO", "", "lblSalIBGRec", "lblSalIBGAmt"},
        {"lblEPF", "EPF", "lblEPFRef", "lblEPFRec", "lblEPFAmt"},
        {"lblSocso", "SOCSO", "lblSocsoRef", "lblSocsoRec", "lblSocsoAmt"},
        {"lblEISCaption", "EIS", "lblEISRef", "lblEISRec", "lblEISAmt"},
        {"lblTax", "INCOME TAX", "lblTaxRef", "lblTaxRec", "lblTaxAmt"},
        {"lblLoanCaption", "LOANS REPAYMENT", "", "lblLoanRec", "lblLoanAmt"},
        {"lblOthCaption", "OTHER PAYMENT", "", "lblOthRec", "lblOthAmt"},
    };
    std::vector<Item> footer{
        label("lblRecHead", {7350, 100, 1600, kRow}, "TOTAL RECORDS", kBoldRight),
        label("lblAmtHead", {9000, 100, 2520, kRow}, "TOTAL AMOUNT", kBoldRight),
        line({0, 400, kReportWidth, 0}),
    };
    int top = 500;
    for (const auto& row : rows) {
        footer.push_back(label(row.captionName, {0, top, 4300, kRow}, row.caption, kBold));
        if (*row.refName)
            footer.push_back(label(row.refName, {4350, top, 2950, kRow}, ""));
        footer.push_back(label(row.recName, {7350, top, 1600, kRow}, "", kRight));
        footer.push_back(label(row.amtName, {9000, top, 2520, kRow}, "", kRight));
        top += 300;
    }
    const std::vector<Item> closing{
        line({0, 2950, kReportWidth, 0}),
        label("lblTotSumCaption", {0, 3050, 4200, kRow}, "GROSS TOTAL AMOUNT", kBold),
        label("lblTotSum", {9000, 3050, 2520, kRow}, "", kBoldRight),
        label("lblNettTotalCaption", {0, 3350, 4200, kRow}, "NETT TOTAL AMOUNT", kBold),
        label("lblNettTotal", {9000, 3350, 2520, kRow}, "", kBoldRight),
        line({0, 3650, kReportWidth, 0}),
        label("lblHashTotalCaption", {0, 3800, 2600, kRow}, "ORVANE CONTROL TOTAL :", kBold),
        label("lblHashTotal", {2650, 3800, 2400, kRow}, "", kBold),
        label("lblConfirmedBy", {0, 4300, 2000, kRow}, "CONFIRMED BY :", kBold),
        label("lblNameCaption", {0, 4700, 1600, kRow}, "NAME                  :"),
        line({1700, 4940, 4000, 0}),
        label("lblDesignationCaption", {0, 5050, 1600, kRow}, "DESIGNATION   :"),
        line({1700, 5290, 4000, 0}),
        label("lblDateCaption", {0, 5400, 1600, kRow}, "DATE                  :"),
        line({1700, 5640, 4000, 0}),
        label("lblChopCaption", {6700, 4700, 2000, kRow}, "Company's chop :"),
        box({6700, 5000, 3500, 1200}),
    };
    footer.insert(footer.end(), closing.begin(), closing.end());
    return ReportLayout(landscape(), {
                                         {"Section2", 1400, std::move(header)},
                                         {"Section1", 0, {}},
                                         {"Section5", 6300, std::move(footer)},
                                     });
}

ReportLayout letterLayout() {
    PageSetup page;
    page.reportWidth = 10080;
    page.margins = {913, 720, 913, 720};
    page.orientation = Orientation::Portrait;
    constexpr int kWidth = 10080;
    constexpr int kLine = 260;
    const Style text{9};
    const Style bold{9, true};
    const Style wrapped{9, false, Align::Left, true};
    const Style mark{9, true, Align::Center};

    std::vector<Item> detail{
        label("lblCrDateCaption", {0, 0, 2400, kLine}, "Payroll Instruction for", bold),
        label("lblCrDate", {2400, 0, 2000, kLine}, "", bold),
        label("lblDear", {0, 400, 4000, kLine}, "Dear Sir/Madam,", text),
        label("lblPlease", {0, 750, kWidth, 2 * kLine},
              "Please credit our employee account(s) as per encrypted salary credit file & summary of "
              "encrypted "
              "report attached:",
              wrapped),
    };
    // The included marks, each in its box beside the category.
    const std::pair<const char*, const char*> marks[] = {
        {"Label19", "Salary (IFT/IBG *)"},
        {"Label24", "EPF*"},
        {"Label27", "SOCSO*"},
        {"Label48", "EIS*"},
        {"Label28", "INCOME TAX*"},
        {"Label29", "LOANS REPAYMENT"},
        {"Label26", "OTHER PAYMENT"},
    };
    int top = 1400;
    for (const auto& [name, caption] : marks) {
        detail.push_back(box({600, top, 300, 280}));
        detail.push_back(label(name, {600, top + 10, 300, kLine}, "", mark));
        detail.push_back(label(std::string(name) + "Caption", {1100, top + 10, 5000, kLine}, caption, text));
        top += 360;
    }
    const std::vector<Item> rest{
        label("lblFees", {0, 4000, 5500, kLine}, "Statutory fees (EPF/SOCSO/IRB) and IBG transfer fees of RM",
              text),
        line({5550, 4240, 1600, 0}),
        label("lblIfAny", {7200, 4000, 1000, kLine}, "(if any)", text),
        label("lblCoAcNoCaption", {0, 4350, 3000, kLine}, "Direct Debit Orvane Account No.", text),
        label("lblCoAcNo", {3000, 4350, 2600, kLine}, "", bold),
        label("lblTotamtCaption", {0, 4700, 2600, kLine}, "for the total amount of RM", text),
        label("lblTotamt", {2600, 4700, 2400, kLine}, "", bold),
        label("lblHashTotalCaption", {0, 5050, 2200, kLine}, "Orvane Control Total :", text),
        label("lblHashTotal", {2200, 5050, 2400, kLine}, "", bold),
        label("lblContact", {0, 5500, kWidth, 2 * kLine},
              "Should you require further confirmation and clarification, please do not hestitate to contact "
              "our "
              "HR Department @",
              wrapped),
        label("lblPIC", {0, 6050, 4500, kLine}, "", bold),
        label("lblTelNo", {4600, 6050, 3000, kLine}, "", bold),
        label("lblThankYou", {0, 6450, 3000, kLine}, "Thank you.", text),
        label("lblYours", {0, 6800, 3000, kLine}, "Yours faithfully,", text),
        line({0, 7600, 4400, 0}),
        line({5400, 7600, 4400, 0}),
        label("lblSignature1", {0, 7700, 4680, kLine}, "Authorized Signature #1 & Company chop", text),
        label("lblSignature2", {5400, 7700, 4680, kLine}, "Authorized Signature #2 & Company chop", text),
        label("lblName1", {0, 8000, 1800, kLine}, "Name(s)              :", text),
        label("lblName2", {5400, 8000, 1800, kLine}, "Name(s)              :", text),
        label("lblDesignation1", {0, 8300, 1800, kLine}, "Designation       :", text),
        label("lblDesignation2", {5400, 8300, 1800, kLine}, "Designation       :", text),
        label("lblDate1", {0, 8600, 1800, kLine}, "Date                      :", text),
        label("lblDate2", {5400, 8600, 1800, kLine}, "Date                      :", text),
        box({0, 9100, kWidth, 1500}),
        label("lblBankUse", {100, 9150, 3000, kLine}, "(For Bank use only)", bold),
        label("lblCheckedBy", {100, 9550, 3000, kLine}, "Checked by:", text),
        label("lblUploadedBy", {3500, 9550, 3000, kLine}, "Uploaded by:", text),
        label("lblVerifiedBy", {6900, 9550, 3000, kLine}, "Verified by:", text),
        label("lblCheckedDate", {100, 10150, 3000, kLine}, "Date :", text),
        label("lblUploadedDate", {3500, 10150, 3000, kLine}, "Date :", text),
        label("lblVerifiedDate", {6900, 10150, 3000, kLine}, "Date :", text),
        label(
            "lblFeesNote", {0, 10800, kWidth, 2 * kLine},
            "* Fees applicable for Interbank GIRO per acct & Statutory Payment(s) per submission offered by "
            "Orvane Group",
            {8, false, Align::Left, true}),
    };
    detail.insert(detail.end(), rest.begin(), rest.end());

    return ReportLayout(
        page, {
                  {"Section2",
                   1500,
                   {
                       label("lblLetterTitle", {0, 0, kWidth, 360}, "LETTER OF PAYROLL INSTRUCTION",
                             {12, true, Align::Center}),
                       label("lblCoNameCaption", {0, 600, 2800, kLine}, "Company Name :", bold),
                       label("lblCoName", {2850, 600, 7230, kLine}, "", text),
                       label("lblCoRegCaption", {0, 880, 2800, kLine}, "Company Registration No:", bold),
                       line({2850, 1120, 4000, 0}),
                       label("lblCoNoCaption", {0, 1160, 2800, kLine}, "Salvora Code :", bold),
                       label("lblCoNo", {2850, 1160, 2000, kLine}, "", text),
                   }},
                  {"Section1", 11400, std::move(detail)},
              });
}

ReportLayout changesReportLayout() {
    const std::vector<Column> columns{
        {"", "", "txtRecNo", "fld_RecNo", 0, 400},
        {"lblChangeHead", "CHANGE", "txtChange", "fld_Change", 420, 2000},
        {"lblEmpNoHead", "STAFF ID", "txtEmpNo", "fld_EmpNo", 2440, 900},
        {"lblEmpNameHead", "EMPLOYEE NAME", "txtEmpName", "fld_EmpName", 3360, 2600},
        {"lblWhatHead", "", "txtWhat", "fld_What", 5980, 900},
        {"lblBeforeHead", "LAST FILE", "txtBefore", "fld_Before", 6900, 2300},
        {"lblAfterHead", "NOW", "txtAfter", "fld_After", 9220, 2300},
    };
    std::vector<Item> footer{
        line({0, 50, kReportWidth, 0}),
        label("lblChangeCntCaption", {0, 150, 2600, kRow}, "NUMBER OF CHANGES :", kBold),
        label("lblChangeCnt", {2600, 150, 1400, kRow}, "", kBoldRight),
        label("lblThenHead", {6900, 450, 2300, kRow}, "LAST FILE", kBoldRight),
        label("lblNowHead", {9220, 450, 2300, kRow}, "NOW", kBoldRight),
    };
    int top = 750;
    for (int i = 0; i < kCategoryCount; ++i, top += 280) {
        const auto n = std::to_string(i);
        footer.push_back(label("lblTotCaption" + n, {0, top, 4300, kRow}, "", kBold));
        footer.push_back(label("lblTotThen" + n, {6900, top, 2300, kRow}, "", kRight));
        footer.push_back(label("lblTotNow" + n, {9220, top, 2300, kRow}, "", kRight));
    }
    footer.push_back(label("lblEndOfReport", {0, top + 200, 2400, kRow}, "* End of Report", kText));
    auto header = listingHeader("CHANGES SINCE THE LAST CREDITING FILE", columns,
                                {label("lblLastFile", {0, 1250, 9000, kRow}, "", kBold)});
    return ReportLayout(landscape(), {
                                         {"Section2", kHeaderHeight, std::move(header)},
                                         {"Section1", kRow, detailFields(columns)},
                                         {"Section5", top + 500, std::move(footer)},
                                     });
}

} // namespace salvora::crediting
