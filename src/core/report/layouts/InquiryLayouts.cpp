#include "report/layouts/InquiryLayouts.h"

#include "report/ReportError.h"
#include "report/layouts/InquiryHeader.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

namespace salvora::report {

namespace {

constexpr int kRowHeight = 260;
constexpr int kFooterLine = 260;
// The footer's captions, their colons lined up at the right edge (as wide as the widest caption, whose
// colon follows its words at once); the count stands after them.
constexpr int kCaptionWidth = 2500;
constexpr int kCountLeft = kCaptionWidth + 150;
// A total in bold as large as an amount field of the crediting file can hold: 99,999,999,999.99.
constexpr int kTotalWidth = 1750;

const Style kHeading{8, true};
const Style kHeadingRight{8, true, Align::Right};
const Style kHeadingCentre{8, true, Align::Center};
const Style kCell{8};
const Style kAmount{8, false, Align::Right};
const Style kCaption{8, true, Align::Left, false, true};
const Style kTotal{8, true, Align::Right};
const Style kEndMark{8};

int reportWidth() {
    return inquiryPage().reportWidth;
}

// One column of a listing: its heading and the field (or fixed label) under it, laid out left to right.
struct Column {
    const char* headingName;
    const char* heading;
    ItemKind kind;
    const char* fieldName;
    const char* source; // the bound column, or the caption of a fixed label
    int width;
    const char* format = "";
    Align align = Align::Left;
    int left = 0;
};

// After a column of text comes a clear gap; figures stand right-aligned, their column's free room at the
// left is gap enough before them, so columns of figures follow closely. A column of width 0 takes the
// room the others leave.
std::vector<Column> laidOut(std::vector<Column> columns, int textGap = 250, int figureGap = 250) {
    const auto gapAfter = [&](const Column& c) { return c.align == Align::Right ? figureGap : textGap; };
    const int taken = std::accumulate(columns.begin(), columns.end(), 0,
                                      [&](int sum, const Column& c) { return sum + c.width + gapAfter(c); });
    for (Column& column : columns)
        if (column.width == 0)
            column.width = reportWidth() - taken + gapAfter(columns.back());
    int left = 0;
    for (Column& column : columns) {
        column.left = left;
        left += column.width + (column.align == Align::Right ? figureGap : textGap);
    }
    return columns;
}

const Column& columnOf(const std::vector<Column>& columns, std::string_view fieldName) {
    for (const Column& column : columns)
        if (fieldName == column.fieldName)
            return column;
    throw reportError("No column " + std::string(fieldName) + " in the listing");
}

std::vector<Item> headings(const std::vector<Column>& columns, int top) {
    std::vector<Item> items;
    for (const Column& c : columns)
        items.push_back(label(c.headingName, {c.left, top, c.width, 240}, c.heading,
                              c.align == Align::Right ? kHeadingRight : kHeading));
    return items;
}

Section detail(const std::vector<Column>& columns) {
    std::vector<Item> items;
    for (const Column& c : columns) {
        const Rect rect{c.left, 0, c.width, kRowHeight};
        const Style style = c.align == Align::Right ? kAmount : kCell;
        items.push_back(c.kind == ItemKind::Field ? field(c.fieldName, rect, c.source, c.format, style)
                                                  : label(c.fieldName, rect, c.source, style));
    }
    return {"Section1", kRowHeight, std::move(items)};
}

// The page header: the inquiry header, the report's column headings below it and a rule under them.
Section pageHeader(const std::string& title, const InquiryCaptions& captions, std::vector<Item> headings,
                   int height) {
    std::vector<Item> items = inquiryHeaderItems(title, captions);
    for (Item& heading : headings)
        items.push_back(std::move(heading));
    items.push_back(line({0, height - 30, reportWidth(), 0}));
    return {"Section2", height, std::move(items)};
}

// One total of the report footer: its caption, the label that shows the figure, and the column it stands
// under (none for the count, which follows its caption). Each total has a line of its own, so it may
// reach left beyond a narrow column of single amounts.
struct FooterTotal {
    const char* captionLabel;
    const char* caption;
    const char* valueLabel;
    const char* underField = "";
};

// The report footer: a rule, the totals one under the other and "* End of Report".
Section reportFooter(const std::vector<FooterTotal>& totals, const std::vector<Column>& columns) {
    std::vector<Item> items{line({0, 60, reportWidth(), 0})};
    int top = 150;
    for (const FooterTotal& total : totals) {
        items.push_back(label(total.captionLabel, {0, top, kCaptionWidth, 240}, total.caption, kCaption));
        if (*total.underField) {
            const Column& column = columnOf(columns, total.underField);
            const int width = std::max(column.width, kTotalWidth);
            items.push_back(
                label(total.valueLabel, {column.left + column.width - width, top, width, 240}, "", kTotal));
        } else {
            items.push_back(label(total.valueLabel, {kCountLeft, top, 1800, 240}, "", {8, true}));
        }
        top += kFooterLine;
    }
    items.push_back(label("lblEndRpt", {0, top + 150, 3300, 240}, "* End of Report", kEndMark));
    return {"Section5", top + 450, std::move(items)};
}

} // namespace

ReportLayout dataReportSalary() {
    constexpr int h = kInquiryHeadingTop;
    constexpr int s = kInquiryHeadingTop + 250; // headings under "Employee" and "Employer"
    constexpr auto F = ItemKind::Field;
    const auto columns = laidOut(
        {
            {"lblHdNo", "NO.", F, "txtRecNo6", "fld_RowNo", 450},
            {"lblHdName", "EMPLOYEE NAME", F, "txtRecEmpName", "fld_EmpName", 0},
            {"lblHdEmpNo", "STAFF ID", F, "txtRecEmpNo", "fld_EmpNo", 1100},
            {"lblHdAcNo", "ACCOUNT NO.", F, "txtRecAcNo", "fld_OriAcNo", 1800},
            {"lblHdBank", "BANK", F, "txtRecBank", "fld_AcBank", 550},
            {"lblHdSalary", "SALARY", F, "txtRecSalary", "fld_TotSal", 1200, "#,##0.00", Align::Right},
            {"lblHdEPF1", "EPF", F, "txtRecEPF1", "fld_EPF1", 950, "#,##0.00", Align::Right},
            {"lblHdSocso1", "SOCSO", F, "txtRecSocso1", "fld_Socso1", 700, "#,##0.00", Align::Right},
            {"lblHdEIS1", "EIS", F, "Text4", "fld_EIS1", 600, "#,##0.00", Align::Right},
            {"lblHdEPF2", "EPF", F, "Text3", "fld_EPF2", 950, "#,##0.00", Align::Right},
            {"lblHdSocso2", "SOCSO", F, "Text1", "fld_Socso2", 700, "#,##0.00", Align::Right},
            {"lblHdEIS2", "EIS", F, "Text5", "fld_EIS2", 600, "#,##0.00", Align::Right},
            {"lblHdTax1", "PCB", F, "txtRecTax1", "fld_Tax1", 1200, "#,##0.00", Align::Right},
            {"lblHdTax2", "CP38", F, "Text2", "fld_Tax2", 1200, "#,##0.00", Align::Right},
        },
        150, 60);
    // "Employee" and "Employer" each over their three columns.
    const auto over = [&](const char* name, const char* caption, const char* first, const char* last) {
        const Column& from = columnOf(columns, first);
        const Column& to = columnOf(columns, last);
        return label(name, {from.left, h, to.left + to.width - from.left, 240}, caption, kHeadingCentre);
    };
    auto top = headings(columns, s);
    top.insert(top.begin() + 9, over("lblHdEmployer", "Employer", "Text3", "Text5"));
    top.insert(top.begin() + 6, over("lblHdEmployee", "Employee", "txtRecEPF1", "Text4"));
    return ReportLayout(
        inquiryPage(),
        {
            pageHeader("INQUIRY REPORT - SALARY", kRecordListingCaptions, std::move(top), s + 300),
            detail(columns),
            reportFooter(
                {
                    {"lblRecCntCap", "TOTAL NO. OF ACCOUNT  :", "lblRecCnt"},
                    {"lblSalaryTotCap", "TOTAL SALARY AMOUNT   : ", "lblSalaryTot", "txtRecSalary"},
                    {"lblEPF1TotCap", "TOTAL EPF (EMPLOYEE)  :", "lblEPF1Tot", "txtRecEPF1"},
                    {"lblEPF2TotCap", "TOTAL EPF (EMPLOYER)  : ", "lblEPF2Tot", "Text3"},
                    {"lblSocso1TotCap", "TOTAL SOCSO (EMPLOYEE):", "lblSocso1Tot", "txtRecSocso1"},
                    {"lblSocso2TotCap", "TOTAL SOCSO (EMPLOYER):", "lblSocso2Tot", "Text1"},
                    {"lblTax1TotCap", "TOTAL PCB             :", "lblTax1Tot", "txtRecTax1"},
                    {"lblTax2TotCap", "TOTAL CP38            :", "lblTax2Tot", "Text2"},
                    {"lblEIS1TotCap", "TOTAL EIS (EMPLOYEE)  :", "lblEIS1Tot", "Text4"},
                    {"lblEIS2TotCap", "TOTAL EIS (EMPLOYER)  :", "lblEIS2Tot", "Text5"},
                },
                columns),
        });
}

ReportLayout dataReportLoan() {
    constexpr int h = kInquiryHeadingTop;
    constexpr auto F = ItemKind::Field;
    const auto columns = laidOut({
        {"lblHdNo", "NO.", F, "txtRecNod", "fld_RowNo", 600},
        {"lblHdName", "EMPLOYEE NAME", F, "txtRecEmpName", "fld_EmpName", 5400},
        {"lblHdEmpNo", "STAFF ID", F, "txtRecEmpNo", "fld_EmpNo", 1500},
        {"lblHdAcNo", "ACCOUNT NO.", F, "txtRecAcNo", "fld_TxnAcNo", 2200},
        {"lblHdType", "TYPE OF FINANCING", ItemKind::Label, "lblRecType", "Loans Repayment", 2200},
        {"lblHdAmount", "AMOUNT", F, "txtRecLoan", "fld_TotLoan", 1750, "#,##0.00", Align::Right},
    });
    return ReportLayout(
        inquiryPage(),
        {
            pageHeader("INQUIRY REPORT - LOANS REPAYMENT", kRecordListingCaptions, headings(columns, h),
                       h + 300),
            detail(columns),
            reportFooter(
                {
                    {"lblRecCntCap", "TOTAL NO. OF ACCOUNT                   :", "lblRecCnt"},
                    {"lblLoanTotCap", "TOTAL LOANS AMOUNT                     :", "lblLoanTot", "txtRecLoan"},
                },
                columns),
        });
}

ReportLayout dataReportOth() {
    constexpr int coRefTop = kInquiryHeadingTop;
    constexpr int h = coRefTop + 300; // under the employer's EPF number
    constexpr auto F = ItemKind::Field;
    const auto columns = laidOut({
        {"lblHdNo", "NO.", F, "txtRecNo", "fld_RowNo", 600},
        {"lblHdRef", "REFERENCE NO.", F, "txtRecRef", "fld_TxnAcNo", 3000},
        {"lblHdType", "PAYMENT TYPE", F, "txtRecType", "fld_PayDesc", 4500},
        {"lblHdAmount", "AMOUNT", F, "txtRecAmount", "fld_Amount1", 1800, "#,##0.00", Align::Right},
    });
    auto top = headings(columns, h);
    // The number column has no heading of its own here.
    top.erase(top.begin());
    top.insert(top.begin(), label("lblCoRef", {0, coRefTop, 7000, 240}, "", {8, true}));
    return ReportLayout(
        inquiryPage(),
        {
            pageHeader("INQUIRY REPORT - OTHER PAYMENT", kOtherPaymentCaptions, std::move(top), h + 300),
            detail(columns),
            reportFooter(
                {
                    {"lblRecCntCap", "TOTAL NO. OF ACCOUNT                   :", "lblRecCnt"},
                    {"lblOthTotCap", "TOTAL PAYMENT AMOUNT                   :", "lblOthTot", "txtRecAmount"},
                },
                columns),
        });
}

} // namespace salvora::report
