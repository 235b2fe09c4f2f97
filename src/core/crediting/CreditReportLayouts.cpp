/*
 * Builds the fixed layouts of the crediting reports. There are four landscape encryption listings
 * (salary, EPF, loans and other payments), a landscape summary, a portrait letter and a landscape
 * report of changes since the last file. Each listing starts from one Column table. laidOut fixes
 * each column's left edge and gives the zero-width column the leftover width. The same table then
 * yields the headings, the one-row detail fields and the rectangles of totals through under, so a
 * total always stands beneath its own column. listingLayout stacks the header, detail,
 * control-total and report-footer sections; labels created with empty text carry only a name and a
 * place.
 */
#include "crediting/CreditReportLayouts.h"

#include "rules/PaymentCategory.h"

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

// Height of one line of text in the landscape layouts; detail sections are exactly one row high.
constexpr int kRow = 260;
// Between two columns: wider than any word space, so that neighbouring headings never read as one.
constexpr int kGap = 200;
// The captions of a footer, their colons lined up at its right edge.
constexpr int kCaptionWidth = 2700;
// Footer values start 150 right of the captions' right edge: 2700 + 150 = 2850.
constexpr int kValueLeft = kCaptionWidth + 150;

// Styles are written positionally; members not written take their defaults.
const Style kText{8};
const Style kBold{8, true};
const Style kCaption{8, true, Align::Left, false, true};
const Style kTitle{11, true};
const Style kRight{8, false, Align::Right};
const Style kBoldRight{8, true, Align::Right};
const Style kHeadingCentre{8, true, Align::Center};
const Style kStamp{8, false, Align::Right, true, false, true};

PageSetup landscape() {
    return report::fullWidthPage(Orientation::Landscape);
}

// Computed once from the landscape page; every landscape layout here is sized against it, while
// letterLayout measures its own portrait page.
const int kReportWidth = landscape().reportWidth;

// One column of a listing: its heading (none when headingName is empty) and its bound field, laid out
// left to right in the order given.
struct Column {
    // Object name of the heading label; an empty string means the column gets no heading label.
    const char* headingName;
    const char* heading;
    // Object name of the detail field; under() finds a column by this name.
    const char* fieldName;
    // The data column the detail field shows.
    const char* column;
    // Width in layout units; 0 asks laidOut for whatever width is left.
    int width;
    // Passed to the field as it is; empty for text columns.
    const char* format = "";
    // Used for both the heading and the field, so right-aligned amounts have right-aligned
    // headings.
    Align align = Align::Left;
    // Filled in by laidOut; callers leave it 0.
    int left = 0;
};

// Thousands separators and two decimals: 1234.5 prints as "1,234.50".
constexpr const char* kAmount = "#,##0.00";
// A column whose total stands in bold under it: as wide as the largest total an amount field of the
// crediting file can hold, 99,999,999,999.99.
constexpr int kTotalColumn = 1750;
// Account and reference numbers of up to 16 digits on one line.
constexpr int kNumberColumn = 1700;
// Headings sit at 1800 and are one row high, so they end at 2060. The rule under them is drawn at
// 2150 − 50 = 2100, inside the 2150-high header.
constexpr int kHeadingTop = 1800;
constexpr int kHeaderHeight = 2150;

// A column of width 0 takes the room the others leave.
std::vector<Column> laidOut(std::vector<Column> columns, int gap = kGap) {
    // Starting at −gap counts one gap fewer than columns. For example, widths 450, 0 and 1000 with
    // gap 200 give taken = 1850, so the zero column gets kReportWidth − 1850 and the lefts are 0,
    // 650 and 650 + that width + 200.
    int taken = -gap;
    for (const auto& c : columns)
        taken += c.width + gap;
    int left = 0;
    for (auto& c : columns) {
        if (c.width == 0)
            c.width = kReportWidth - taken;
        c.left = left;
        left += c.width + gap;
    }
    return columns;
}

// Where the figures of a column stand at the given top: a total goes under its column.
report::Rect under(const std::vector<Column>& columns, std::string_view fieldName, int top) {
    // Gives the matching column's left and width at the chosen top, one row high. A name not in
    // the table yields an empty-initialised Rect.
    for (const auto& c : columns)
        if (fieldName == c.fieldName)
            return {c.left, top, c.width, kRow};
    return {};
}

void addHeadings(std::vector<Item>& items, const std::vector<Column>& columns) {
    // Columns with an empty headingName, like the record number, get no heading label.
    for (const auto& c : columns)
        if (*c.headingName)
            items.push_back(
                label(c.headingName, {c.left, kHeadingTop, c.width, kRow}, c.heading, {8, true, c.align}));
    // The rule closes the header below the headings, across the full report width.
    items.push_back(line({0, kHeaderHeight - 50, kReportWidth, 0}));
}

std::vector<Item> detailFields(const std::vector<Column>& columns) {
    std::vector<Item> items;
    // Each field takes its column's left and width at top 0 of the one-row detail section, so
    // figures line up under their headings.
    for (const auto& c : columns)
        items.push_back(
            field(c.fieldName, {c.left, 0, c.width, kRow}, c.column, c.format, {8, false, c.align}));
    return items;
}

// The company block every encryption report and the summary begin with.
std::vector<Item> companyHeader(const char* titleLine, const char* reportTitle) {
    // The date and contact-number captions start at this x; their values run from right + 2050 to
    // the report's right edge.
    constexpr int right = 10800; // the date and the contact number
    return {
        label("lblTitleLine", {0, 0, 9000, 300}, titleLine, kTitle),
        label("lblPage", {kReportWidth - 3000, 0, 3000, kRow}, "Page : %p of %P", kRight),
        label("lblRptTitle", {0, 330, 9000, 300}, reportTitle, kTitle),
        label("lblCoNoCaption", {0, 750, 2000, kRow}, "COMPANY CODE :", kCaption),
        label("lblCoNo", {2150, 750, 900, kRow}, ""),
        label("lblCoName", {3200, 750, 7300, kRow}, ""),
        label("lblDtCaption", {right, 750, 1900, kRow}, "Date  :", kCaption),
        label("lblDt", {right + 2050, 750, kReportWidth - right - 2050, kRow}, ""),
        label("lblPICCaption", {0, 1000, 2000, kRow}, "Contact Person  :", kCaption),
        label("lblPIC", {2150, 1000, 8350, kRow}, ""),
        label("lblTelNoCaption", {right, 1000, 1900, kRow}, "Contact Number :", kCaption),
        label("lblTelNo", {right + 2050, 1000, kReportWidth - right - 2050, kRow}, ""),
    };
}

constexpr const char* kTitleLine = "ORVANE  SALVORA PAYROLL SERVICES 4.2";

std::vector<Item> listingHeader(const char* reportTitle, const std::vector<Column>& columns,
                                std::vector<Item> extra = {}) {
    // Extra items follow the company block and come before the headings and their rule.
    auto items = companyHeader(kTitleLine, reportTitle);
    items.insert(items.end(), extra.begin(), extra.end());
    addHeadings(items, columns);
    return items;
}

// A section of its own between the detail and the report footer; its value label is left empty.
report::Section controlTotalFooter() {
    return {
        "Section3",
        400,
        {
            label("lblHashTotalCaption", {0, 100, kCaptionWidth, kRow}, "ORVANE CONTROL TOTAL :", kCaption),
            label("lblHashTotal", {kValueLeft, 100, 2400, kRow}, "", kBold),
        }};
}

// The report footer of a listing: the number of accounts, the given totals and the end mark.
constexpr int kFirstTotal = 150;
// Counts and totals on the count's own line sit at 150; a total with its own caption sits 300
// lower, at 450.
constexpr int kSecondTotal = 450;

// The end mark at 800 stays below totals at either height, and the 1150-high section holds it with
// room to spare.
report::Section listingFooter(const char* countCaption, std::vector<Item> totals) {
    std::vector<Item> items{
        line({0, 50, kReportWidth, 0}),
        label("lblRecCntCaption", {0, kFirstTotal, kCaptionWidth, kRow}, countCaption, kCaption),
        label("lblRecCnt", {kValueLeft, kFirstTotal, 1400, kRow}, "", kBold),
        label("lblEndOfReport", {0, 800, 2400, kRow}, "* End of Report", kText),
    };
    // Totals are appended after the count and the end mark; their order only affects the item
    // list, not their positions.
    items.insert(items.end(), totals.begin(), totals.end());
    return {"Section5", 1150, items};
}

ReportLayout listingLayout(std::vector<Item> header, const std::vector<Column>& columns,
                           report::Section footer) {
    // Section order is header, one-row detail, control total, then report footer.
    return ReportLayout(landscape(), {
                                         {"Section2", kHeaderHeight, std::move(header)},
                                         {"Section1", kRow, detailFields(columns)},
                                         controlTotalFooter(),
                                         std::move(footer),
                                     });
}

// The QR code of the crediting file's stamp line in the corner at `right` x `top`, the same line printed
// in `line`, broken only between its fields.
constexpr int kQrSide = 1700;

// The code is 1700 square with its right edge at right, so it spans right − 1700 to right from
// top. The text line is placed wherever the caller's rect says.
std::vector<Item> fileStamp(int right, int top, report::Rect line) {
    return {
        report::qrCode("qrFileStamp", {right - kQrSide, top, kQrSide, kQrSide}),
        label("lblFileStamp", line, "", kStamp),
    };
}

} // namespace

ReportLayout salaryReportLayout() {
    // Nine fixed widths add up to 10050 and nine gaps of 200 add 1800. That leaves EMPLOYEE NAME
    // kReportWidth − 11850.
    const auto columns = laidOut({
        {"", "", "txtRecNo", "fld_RecNo", 450},
        // Wide enough that the total under the amounts clears the captions of the footer.
        {"lblAcNoHead", "SALARY ACCT NO.", "txtTxnAcNo", "fld_TxnAcNo", 1950},
        {"lblAmountHead", "AMOUNT", "txtAmount1", "fld_Amount1", kTotalColumn, kAmount, Align::Right},
        {"lblEmpNoHead", "STAFF ID", "txtEmpNo", "fld_EmpNo", 1150},
        {"lblEmpNameHead", "EMPLOYEE NAME", "txtEmpName", "fld_EmpName", 0},
        {"lblCrDateHead", "CREDIT DATE", "txtCrDate", "fld_CrDate", 1200},
        {"lblBankHead", "BANK", "txtAcBank", "fld_AcBank", 550},
        {"lblIDNoHead", "ID NO.", "txtIDNo", "fld_IDNo", 1300},
        {"lblStatusHead", "STATUS", "txtStsDesc", "fld_StsDesc", 800},
        {"lblCountryHead", "COUNTRY", "txtCountryCode", "fld_CountryCode", 900},
    });
    // The salary total is captioned at 450 and printed right-aligned in the AMOUNT column's
    // rectangle at the same height.
    return listingLayout(
        listingHeader("ENCRYPTION REPORT - SALARY", columns), columns,
        listingFooter("TOTAL NO. OF ACCOUNT   :",
                      {
                          label("lblSalaryTotCaption", {0, kSecondTotal, kCaptionWidth, kRow},
                                "TOTAL SALARY AMOUNT  :", kCaption),
                          label("lblSalaryTot", under(columns, "txtAmount1", kSecondTotal), "", kBoldRight),
                      }));
}

ReportLayout deductionReportLayout() {
    // Uses a gap of 100. The fixed widths add up to 12050 and the nine gaps to 900, so the name
    // column gets kReportWidth − 12950.
    const auto columns = laidOut(
        {
            {"", "", "txtRecNo", "fld_RecNo", 450},
            {"lblAcNoHead", "SALARY ACCT NO.", "txtOriAcNo", "fld_OriAcNo", kNumberColumn},
            {"lblEmpNoHead", "STAFF ID", "txtEmpNo", "fld_EmpNo", 1150},
            {"lblEmpNameHead", "EMPLOYEE NAME", "txtEmpName", "fld_EmpName", 0},
            {"lblCrDateHead", "CREDIT DATE", "txtCrDate", "fld_CrDate", 1250},
            {"lblTxnNo", "EPF NO.", "txtTxnAcNo", "fld_TxnAcNo", kNumberColumn},
            {"lblBankHead", "BANK", "txtAcBank", "fld_AcBank", 550},
            {"Label3", "EMP'YEE", "txtAmount1", "fld_Amount1", kTotalColumn, kAmount, Align::Right},
            {"Label4", "EMP'YER CONST", "txtAmount2", "fld_Amount2", kTotalColumn, kAmount, Align::Right},
            {"lblTotAmtHead", "TOTAL AMT", "txtTotAmt", "fld_TotAmt", kTotalColumn, kAmount, Align::Right},
        },
        100);
    // Both rectangles are taken at 1530, one row high, so they end at 1790, just above the column
    // headings at 1800.
    const auto employee = under(columns, "txtAmount1", 1530);
    const auto employer = under(columns, "txtAmount2", 1530);
    return listingLayout(
        listingHeader(
            "ENCRYPTION REPORT - EPF", columns,
            {
                label("Label2", {0, 1250, 4000, kRow}, "", kBold),
                label("lblCoRef", {4200, 1250, 7000, kRow}, "", kBold),
                label("Label5",
                      {employee.left, employee.top, employer.left + employer.width - employee.left, kRow},
                      "CONTRIBUTION", kHeadingCentre),
            }),
        columns,
        listingFooter("TOTAL NO. OF ACCOUNT   :",
                      {
                          label("lblAmt1Tot", under(columns, "txtAmount1", kFirstTotal), "", kBoldRight),
                          label("lblAmt2Tot", under(columns, "txtAmount2", kFirstTotal), "", kBoldRight),
                          label("lblAmtTot", under(columns, "txtTotAmt", kFirstTotal), "", kBoldRight),
                      }));
}

ReportLayout loanReportLayout() {
    // Seven fixed widths add up to 8650 and seven gaps of 200 add 1400, so the name column gets
    // kReportWidth − 10050.
    const auto columns = laidOut({
        {"", "", "txtRecNo", "fld_RecNo", 450},
        {"lblAcNoHead", "SALARY ACCT NO.", "txtOriAcNo", "fld_OriAcNo", kNumberColumn},
        {"lblEmpNoHead", "STAFF ID", "txtEmpNo", "fld_EmpNo", 1150},
        {"lblEmpNameHead", "EMPLOYEE NAME", "txtEmpName", "fld_EmpName", 0},
        {"lblCrDateHead", "CREDIT DATE", "txtCrDate", "fld_CrDate", 1200},
        {"lblLoanNoHead", "LOANS  NO.", "txtTxnAcNo", "fld_TxnAcNo", kNumberColumn},
        {"lblAmountHead", "AMOUNT", "txtAmount1", "fld_Amount1", kTotalColumn, kAmount, Align::Right},
        {"lblBankHead", "BANK", "txtAcBank", "fld_AcBank", 700},
    });
    return listingLayout(
        listingHeader("ENCRYPTION  REPORT - LOANS REPAYMENT", columns), columns,
        listingFooter("TOTAL NO. OF ACCOUNT   :",
                      {label("lblAmt1Tot", under(columns, "txtAmount1", kFirstTotal), "", kBoldRight)}));
}

ReportLayout otherPaymentReportLayout() {
    // No column here has width 0. The columns end at 11100 plus four gaps, 11900, and any further
    // width stays empty at the right.
    const auto columns = laidOut({
        {"", "", "txtRecNo", "fld_RecNo", 450},
        {"lblPayTypeHead", "PAYMENT TYPE", "txtStsDesc", "fld_StsDesc", 5000},
        {"lblCrDateHead", "CREDIT DATE", "txtCrDate", "fld_CrDate", 1300},
        {"lblRefHead", "REFERENCE NO.", "txtTxnAcNo", "fld_TxnAcNo", 2600},
        {"lblAmountHead", "AMOUNT", "txtAmount1", "fld_Amount1", kTotalColumn, kAmount, Align::Right},
    });
    return listingLayout(
        listingHeader("ENCRYPTION  REPORT - OTHER PAYMENT", columns,
                      {label("lblCoRef", {0, 1250, 7000, kRow}, "", kBold)}),
        columns,
        listingFooter("TOTAL NO. OF ACCOUNT    :",
                      {
                          label("lblAmt1TotCaption", {0, kSecondTotal, kCaptionWidth, kRow},
                                "TOTAL PAYMENT AMOUNT :", kCaption),
                          label("lblAmt1Tot", under(columns, "txtAmount1", kSecondTotal), "", kBoldRight),
                      }));
}

ReportLayout summaryReportLayout() {
    // No detail columns: the summary puts everything in its header and footer, and Section1 has
    // height 0 and no items.
    auto header = companyHeader("ORVANE SALVORA PAYROLL SERVICES 4.2", "SUMMARY OF ENCRYPTED  RECORDS");
    // Closes the company block at 1350, inside the 1400-high header.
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
    // Salary, loans and other payments have no employer reference: their empty refName means no
    // reference label is added.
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
    // The columns of the counts and the amounts; every total stands under the amounts.
    constexpr int recLeft = 9200;
    constexpr int recWidth = 2200;
    // Amounts start at 9200 + 2200 + 200 = 11600 and run to the report's right edge.
    constexpr int amtLeft = recLeft + recWidth + kGap;
    const int amtWidth = kReportWidth - amtLeft;
    std::vector<Item> footer{
        label("lblRecHead", {recLeft, 100, recWidth, kRow}, "TOTAL RECORDS", kBoldRight),
        label("lblAmtHead", {amtLeft, 100, amtWidth, kRow}, "TOTAL AMOUNT", kBoldRight),
        line({0, 400, kReportWidth, 0}),
    };
    // Eight rows are placed 300 apart from 500. The last sits at 2600, and the loop leaves top at
    // 2900, just above the closing rule at 2950.
    int top = 500;
    for (const auto& row : rows) {
        footer.push_back(label(row.captionName, {0, top, 5200, kRow}, row.caption, kBold));
        // Only rows with a reference name get the reference label between the caption and the
        // count.
        if (*row.refName)
            footer.push_back(label(row.refName, {5450, top, 3500, kRow}, ""));
        footer.push_back(label(row.recName, {recLeft, top, recWidth, kRow}, "", kRight));
        footer.push_back(label(row.amtName, {amtLeft, top, amtWidth, kRow}, "", kRight));
        top += 300;
    }
    // Totals, the control total, the record counts and the confirmation block sit at fixed heights
    // below the rows. The chop box spans 6300 to 9700 across, from 4650 to 5950 down.
    const std::vector<Item> closing{
        line({0, 2950, kReportWidth, 0}),
        label("lblTotSumCaption", {0, 3050, 4200, kRow}, "GROSS TOTAL AMOUNT", kBold),
        label("lblTotSum", {amtLeft, 3050, amtWidth, kRow}, "", kBoldRight),
        label("lblNettTotalCaption", {0, 3350, 4200, kRow}, "NETT TOTAL AMOUNT", kBold),
        label("lblNettTotal", {amtLeft, 3350, amtWidth, kRow}, "", kBoldRight),
        line({0, 3650, kReportWidth, 0}),
        label("lblHashTotalCaption", {0, 3800, kCaptionWidth, kRow}, "ORVANE CONTROL TOTAL :", kCaption),
        label("lblHashTotal", {kValueLeft, 3800, 2400, kRow}, "", kBold),
        label("lblRecordCountsCaption", {0, 4000, kCaptionWidth, kRow}, "RECORDS IN THE FILE :", kCaption),
        label("lblRecordCounts", {kValueLeft, 4000, 6000, kRow}, "", kBold),
        label("lblConfirmedBy", {0, 4300, kCaptionWidth, kRow}, "CONFIRMED BY :", kBold),
        label("lblNameCaption", {0, 4700, 1700, kRow}, "NAME                  :", kCaption),
        line({1850, 4940, 4000, 0}),
        label("lblDesignationCaption", {0, 5050, 1700, kRow}, "DESIGNATION   :", kCaption),
        line({1850, 5290, 4000, 0}),
        label("lblDateCaption", {0, 5400, 1700, kRow}, "DATE                  :", kCaption),
        line({1850, 5640, 4000, 0}),
        label("lblChopCaption", {6300, 4300, 2000, kRow}, "Company's chop :", kBold),
        box({6300, 4650, 3400, 1300}),
    };
    footer.insert(footer.end(), closing.begin(), closing.end());
    // The line beneath the code, as wide as the chop box leaves.
    constexpr int stampTop = 4300 + kQrSide + 50;
    const auto stamp = fileStamp(kReportWidth, 4300, {9900, stampTop, kReportWidth - 9900, 6 * kRow});
    footer.insert(footer.end(), stamp.begin(), stamp.end());
    // Footer height 6050 + 6 × 260 + 50 = 7660 holds the stamp line's bottom at 7610, with 50 to
    // spare.
    return ReportLayout(landscape(), {
                                         {"Section2", 1400, std::move(header)},
                                         {"Section1", 0, {}},
                                         {"Section5", 4300 + kQrSide + 50 + 6 * kRow + 50, std::move(footer)},
                                     });
}

ReportLayout letterLayout() {
    // The letter sizes against its own portrait width; half places the second signature block.
    const PageSetup page = report::fullWidthPage(Orientation::Portrait);
    const int width = page.reportWidth;
    const int half = width / 2;
    constexpr int kLine = 260;
    const Style text{9};
    const Style bold{9, true};
    const Style wrapped{9, false, Align::Left, true};
    const Style mark{9, true, Align::Center};
    const Style signatureCaption{9, false, Align::Left, false, true};

    std::vector<Item> detail{
        label("lblCrDateCaption", {0, 0, 2400, kLine}, "Payroll Instruction for", bold),
        label("lblCrDate", {2500, 0, 2000, kLine}, "", bold),
        label("lblDear", {0, 400, 4000, kLine}, "Dear Sir/Madam,", text),
        label("lblPlease", {0, 750, width, 2 * kLine},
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
    // Seven boxes are placed 360 apart from 1400. The last starts at 3560 and ends at 3840, before
    // the fees line at 4000.
    int top = 1400;
    for (const auto& [name, caption] : marks) {
        detail.push_back(box({600, top, 300, 280}));
        // The mark label sits 10 below its box's top, in the box's width, centred.
        detail.push_back(label(name, {600, top + 10, 300, kLine}, "", mark));
        // Each caption's object name is its mark's name with "Caption" appended, for example
        // "Label19Caption".
        detail.push_back(label(std::string(name) + "Caption", {1100, top + 10, 5000, kLine}, caption, text));
        top += 360;
    }
    // One signature block: its line, what it is for, and the captions whose colons line up.
    const auto signature = [&](int left, const char* number) {
        const std::string n(number);
        return std::vector<Item>{
            line({left, 7600, 4400, 0}),
            label("lblSignature" + n, {left, 7700, 4800, kLine},
                  "Authorized Signature #" + n + " & Company chop", text),
            label("lblName" + n, {left, 8000, 1300, kLine}, "Name(s)              :", signatureCaption),
            label("lblDesignation" + n, {left, 8300, 1300, kLine}, "Designation       :", signatureCaption),
            label("lblDate" + n, {left, 8600, 1300, kLine}, "Date                      :", signatureCaption),
        };
    };
    const std::vector<Item> rest{
        label("lblFees", {0, 4000, 5500, kLine}, "Statutory fees (EPF/SOCSO/IRB) and IBG transfer fees of RM",
              text),
        line({5550, 4240, 1600, 0}),
        label("lblIfAny", {7200, 4000, 1000, kLine}, "(if any)", text),
        label("lblCoAcNoCaption", {0, 4350, 3000, kLine}, "Direct Debit Orvane Account No.", text),
        label("lblCoAcNo", {3100, 4350, 2600, kLine}, "", bold),
        label("lblTotamtCaption", {0, 4700, 2700, kLine}, "for the total amount of RM", text),
        label("lblTotamt", {2800, 4700, 2400, kLine}, "", bold),
        label("lblHashTotalCaption", {0, 5050, 2300, kLine}, "Orvane Control Total :", text),
        label("lblHashTotal", {2400, 5050, 2400, kLine}, "", bold),
        label("lblRecordCountsCaption", {0, 5350, 2300, kLine}, "Records in the file :", text),
        label("lblRecordCounts", {2400, 5350, width - 2400, kLine}, "", bold),
        // The sentence ends in "@" with the contact person and number right after it, on its own line.
        label("lblContact", {0, 5750, width, kLine},
              "Should you require further confirmation and clarification, please do not hestitate to contact "
              "our",
              text),
        label("lblContactAt", {0, 6050, 1750, kLine}, "HR Department @", text),
        label("lblPIC", {1800, 6050, 5400, kLine}, "", bold),
        label("lblTelNo", {7300, 6050, width - 7300, kLine}, "", bold),
        label("lblThankYou", {0, 6500, 3000, kLine}, "Thank you.", text),
        label("lblYours", {0, 6850, 3000, kLine}, "Yours faithfully,", text),
        box({0, 9100, width, 1500}),
        label("lblBankUse", {100, 9150, 3000, kLine}, "(For Bank use only)", bold),
        label("lblCheckedBy", {100, 9550, 3000, kLine}, "Checked by:", text),
        label("lblUploadedBy", {3600, 9550, 3000, kLine}, "Uploaded by:", text),
        label("lblVerifiedBy", {7100, 9550, 3000, kLine}, "Verified by:", text),
        label("lblCheckedDate", {100, 10150, 3000, kLine}, "Date :", text),
        label("lblUploadedDate", {3600, 10150, 3000, kLine}, "Date :", text),
        label("lblVerifiedDate", {7100, 10150, 3000, kLine}, "Date :", text),
        label(
            "lblFeesNote", {0, 10800, width, 2 * kLine},
            "* Fees applicable for Interbank GIRO per acct & Statutory Payment(s) per submission offered by "
            "Orvane Group",
            {8, false, Align::Left, true}),
    };
    detail.insert(detail.end(), rest.begin(), rest.end());
    // The signature blocks go after the rest of the letter, at x 0 and at half the width.
    for (const auto& block : {signature(0, "1"), signature(half, "2")})
        detail.insert(detail.end(), block.begin(), block.end());
    // The line beside the code, on its left.
    const auto stamp = fileStamp(width, 11400, {width - kQrSide - 6100, 11400, 6000, kQrSide});
    detail.insert(detail.end(), stamp.begin(), stamp.end());

    // The header is 1500 high. The detail height of 11400 + 1700 = 13100 ends at the code's bottom
    // edge.
    return ReportLayout(
        page, {
                  {"Section2",
                   1500,
                   {
                       label("lblLetterTitle", {0, 0, width, 360}, "LETTER OF PAYROLL INSTRUCTION",
                             {12, true, Align::Center}),
                       label("lblCoNameCaption", {0, 600, 2800, kLine}, "Company Name :", bold),
                       label("lblCoName", {2850, 600, width - 2850, kLine}, "", text),
                       label("lblCoRegCaption", {0, 880, 2800, kLine}, "Company Registration No:", bold),
                       line({2850, 1120, 4000, 0}),
                       label("lblCoNoCaption", {0, 1160, 2800, kLine}, "Salvora Code :", bold),
                       label("lblCoNo", {2850, 1160, 2000, kLine}, "", text),
                   }},
                  {"Section1", 11400 + kQrSide, std::move(detail)},
              });
}

ReportLayout changesReportLayout() {
    // Every width is fixed, so laidOut only assigns left edges. The column of txtWhat gets a
    // heading label with empty text.
    const auto columns = laidOut({
        {"", "", "txtRecNo", "fld_RecNo", 450},
        {"lblChangeHead", "CHANGE", "txtChange", "fld_Change", 2400},
        {"lblEmpNoHead", "STAFF ID", "txtEmpNo", "fld_EmpNo", 1250},
        {"lblEmpNameHead", "EMPLOYEE NAME", "txtEmpName", "fld_EmpName", 3200},
        {"lblWhatHead", "", "txtWhat", "fld_What", 1300},
        {"lblBeforeHead", "LAST FILE", "txtBefore", "fld_Before", 2700},
        {"lblAfterHead", "NOW", "txtAfter", "fld_After", 2700},
    });
    std::vector<Item> footer{
        line({0, 50, kReportWidth, 0}),
        label("lblChangeCntCaption", {0, 150, kCaptionWidth, kRow}, "NUMBER OF CHANGES :", kCaption),
        label("lblChangeCnt", {kValueLeft, 150, 1400, kRow}, "", kBold),
        label("lblThenHead", under(columns, "txtBefore", 450), "LAST FILE", kBold),
        label("lblNowHead", under(columns, "txtAfter", 450), "NOW", kBold),
    };
    int top = 750;
    // One row per category is placed 280 apart from 750; seven categories leave top at 750 + 7 ×
    // 280 = 2710.
    for (int i = 0; i < kCategoryCount; ++i, top += 280) {
        const auto n = std::to_string(i);
        // Totals are named by category index, for example "lblTotCaption0"; the caption is left
        // empty.
        footer.push_back(label("lblTotCaption" + n, {0, top, 4300, kRow}, "", kBold));
        footer.push_back(label("lblTotThen" + n, under(columns, "txtBefore", top), "", kText));
        footer.push_back(label("lblTotNow" + n, under(columns, "txtAfter", top), "", kText));
    }
    // The end mark sits 200 below the last total row and the section ends 500 below it, so the
    // footer grows with kCategoryCount.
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
