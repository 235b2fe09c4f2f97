/*
 * Backs the other-payments screen with the database. Payments in tbl_TransactionOth are copied
 * into tbl_PaymentTxn, numbered and split into pages of kPageSize, and show reads one page into
 * m_page for the screen. refresh recounts the totals, restages the list and shows the page of the
 * first payment in type order. save and remove change tbl_TransactionOth and then call refresh, so
 * the list, page count and totals follow every change. chooseLine records the row identifier that
 * remove later deletes, and printListing stages its own copy in tbl_RptOth for the report.
 */
#include "othpay/OtherMgmt.h"

#include "data/Transaction.h"
#include "entry/RecordKey.h"
#include "report/layouts/InquiryLayouts.h"
#include "report/layouts/ReportRows.h"
#include "rules/Format.h"
#include "rules/Text.h"

namespace salvora::othpay {

namespace {

using report::ColumnKind;

constexpr const char* kOthFooter = "Section5";

// Columns bound to the printed listing: the row number is a whole number and the amount a money
// column, while the reference and description take the default kind.
const std::vector<report::ReportColumn> kListingColumns = {
    {"fld_RowNo", ColumnKind::Whole},
    {"fld_TxnAcNo"},
    {"fld_PayDesc"},
    {"fld_Amount1", ColumnKind::Amount},
};

OtherLine lineFrom(const data::RecordSet& rs) {
    OtherLine line;
    line.rowNo = rs.field("fld_RowNo").integer();
    // The identifier is the fld_AcNo of tbl_TransactionOth, which stageList stores as text in
    // fld_OriAcNo; remove deletes by this value.
    line.id = std::stoll(rs.field("fld_OriAcNo").text());
    line.type = rs.field("fld_AcType").text();
    line.reference = trim(rs.field("fld_TxnAcNo").text());
    line.amount = entry::moneyOrZero(rs.field("fld_Amount1"));
    line.desc = rs.field("fld_PayDesc").text();
    // Cells in column order: row number, reference, amount, description, and the identifier last
    // as the hidden cell.
    line.cells = {formatWhole(line.rowNo, "##0"), line.reference, formatAmount(line.amount, "##,###,##0.00"),
                  line.desc, std::to_string(line.id)};
    return line;
}

} // namespace

std::vector<PayType> OtherMgmt::payTypes() const {
    // Codes are trimmed and upper-cased, descriptions upper-cased, and the list is sorted by
    // description.
    auto rs = m_db.returnRS("SELECT upper(trim(fld_ParamCode)) AS fld_ParamCode, upper(fld_ParamDesc) AS "
                            "fld_ParamDesc FROM tbl_Param WHERE fld_ParamType = 9 ORDER BY fld_ParamDesc");
    std::vector<PayType> types;
    for (; !rs.eof(); rs.moveNext())
        types.push_back({rs.field("fld_ParamCode").text(), rs.field("fld_ParamDesc").text()});
    return types;
}

std::string OtherMgmt::descriptionOf(const std::string& code) const {
    const auto rs = m_db.returnRS("SELECT upper(fld_ParamDesc) AS fld_ParamDesc FROM tbl_Param "
                                  "WHERE fld_ParamType = 9 AND trim(fld_ParamCode) = ?",
                                  {code});
    // An unknown code gives an empty description, which save then stores as it is.
    return rs.eof() ? std::string() : rs.field("fld_ParamDesc").text();
}

void OtherMgmt::stageList() {
    // The table is emptied and its numbering reset even when there are no payments, so an empty
    // list shows no stale rows and the next staging numbers rows from the start.
    m_db.deleteAllAndResetAutoNum("tbl_PaymentTxn");
    if (m_count == 0)
        return;
    auto db = m_db.getConnection();
    data::Transaction transaction(db);
    // The table assigns row numbers in fld_AcNo order, so each page is a run of consecutive row
    // numbers.
    db.execute("INSERT INTO tbl_PaymentTxn (fld_AcType, fld_OriAcNo, fld_TxnAcNo, fld_Amount1) "
               "SELECT fld_AcType, CAST(fld_AcNo AS TEXT), fld_TxnAcNo, fld_Amount1 FROM tbl_TransactionOth "
               "ORDER BY fld_AcNo");
    // A row's page is its row number divided by the page size, rounded up: with 8 a page, rows 1
    // to 8 give (1+7)/8 to (8+7)/8 = 1, and row 9 gives 16/8 = 2.
    db.execute("UPDATE tbl_PaymentTxn SET fld_PageNo = (fld_RowNo + ?) / ?", {kPageSize - 1, kPageSize});
    transaction.commit();
}

void OtherMgmt::refresh() {
    // The sum over an empty table is null; m_total keeps it optional, and show then prints "RM "
    // with no figure.
    const auto totals =
        m_db.returnRS("SELECT count(*) AS totTrans, sum(fld_Amount1) AS totAmount1 FROM tbl_TransactionOth");
    m_count = totals.field("totTrans").integer();
    m_total = entry::optionalMoney(totals.field("totAmount1"));
    stageList();
    // integerOrZero turns the null maximum of an empty list into 0 pages.
    m_pageCount = static_cast<int>(entry::integerOrZero(
        m_db.returnRS("SELECT max(fld_PageNo) AS PayPgMax FROM tbl_PaymentTxn").field("PayPgMax")));
    int page = 0;
    int line = 1;
    const auto first =
        m_db.returnRS("SELECT fld_RowNo FROM tbl_PaymentTxn ORDER BY fld_AcType, fld_RowNo LIMIT 1");
    if (!first.eof()) {
        const long long rowNo = first.field("fld_RowNo").integer();
        page = entry::pageOfRow(rowNo, kPageSize);
        line = entry::lineOfRow(rowNo, kPageSize);
    }
    m_refreshPage = page;
    m_selectedLine = line;
    m_chosenId.reset();
    m_deleteEnabled = false;
    show(page, line);
}

void OtherMgmt::show(int page, int highlighted) {
    // The description is looked up in tbl_Param at display time by matching the trimmed codes.
    auto rs = m_db.returnRS(
        "SELECT t.*, (SELECT upper(p.fld_ParamDesc) FROM tbl_Param AS p WHERE p.fld_ParamType = 9 AND "
        "trim(p.fld_ParamCode) = trim(t.fld_AcType)) AS fld_PayDesc FROM tbl_PaymentTxn AS t "
        "WHERE t.fld_PageNo = ? ORDER BY t.fld_RowNo",
        {page});
    OtherPage shown;
    for (; !rs.eof(); rs.moveNext())
        shown.lines.push_back(lineFrom(rs));
    shown.totalRecords = formatWhole(m_count, "##,##0");
    shown.totalAmount = "RM " + (m_total ? formatAmount(*m_total, "###,###,##0.00") : std::string());
    shown.pageCount = m_pageCount;
    shown.totalPagesLabel = "of " + std::to_string(m_pageCount);
    // An empty page shows "0" in the page box and highlights nothing, leaving the page, buttons
    // and print at their defaults.
    if (shown.lines.empty()) {
        shown.pageBox = "0";
        shown.highlighted = 0;
    } else {
        shown.page = page;
        shown.pageBox = std::to_string(page);
        shown.highlighted = std::min(highlighted, static_cast<int>(shown.lines.size()));
        shown.buttons = entry::pageButtons(page, m_pageCount);
        shown.printEnabled = true;
    }
    m_page = std::move(shown);
}

void OtherMgmt::move(entry::PageMove pageMove) {
    const int target = entry::movedPage(pageMove, m_page.page, m_pageCount);
    show(target, target == m_refreshPage ? m_selectedLine : 1);
}

void OtherMgmt::goToPage(std::string_view typed) {
    const int target = entry::typedPage(typed, m_pageCount);
    show(target, target == m_refreshPage ? m_selectedLine : 1);
}

std::optional<ChosenPayment> OtherMgmt::chooseLine(int line) {
    // Lines are numbered from 1; a place without a line changes no state.
    if (line < 1 || line > static_cast<int>(m_page.lines.size()))
        return std::nullopt;
    const OtherLine& chosen = m_page.lines[static_cast<std::size_t>(line - 1)];
    m_page.highlighted = line;
    m_chosenId = chosen.id;
    m_saveEnabled = false;
    m_deleteEnabled = true;
    return ChosenPayment{chosen.type, chosen.reference, chosen.amount};
}

void OtherMgmt::chooseType() {
    m_chosenId.reset();
    m_deleteEnabled = false;
    m_saveEnabled = true;
}

void OtherMgmt::amountTyped() {
    m_deleteEnabled = false;
    m_saveEnabled = true;
}

long long OtherMgmt::paymentsOfType(const std::string& code) const {
    return m_db
        .returnRS("SELECT count(*) AS totTransType FROM tbl_TransactionOth WHERE fld_AcType = ?", {code})
        .field("totTransType")
        .integer();
}

Outcome OtherMgmt::save(const OtherPaymentEntry& entry) {
    // Counted before the insert, so the limit applies to payments of this type already saved.
    const Outcome checked = checkOtherPayment(entry, paymentsOfType(entry.type));
    if (!checked)
        return checked;
    // The amount is present here because checkOtherPayment fails an entry without one; the
    // description is copied in at save time.
    m_db.runSQL("INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) "
                "VALUES (?, ?, ?, ?)",
                {entry.type, trim(entry.reference), *entry.amount, descriptionOf(entry.type)});
    // refresh clears the chosen line and disables "Delete Record".
    refresh();
    m_saveEnabled = true;
    return {true, kSaved, Icon::Information, {}};
}

Outcome OtherMgmt::remove(bool confirmed, const OtherPaymentEntry& shown) {
    if (!confirmed)
        return Outcome::fail(kNotDeleted, Icon::Information);
    // The payment deleted is the one chosen by chooseLine, not one matched by the fields; the
    // fields only have to be still filled.
    if (shown.type.empty() || trim(shown.reference).empty() || !shown.amount || !m_chosenId)
        return Outcome::fail(kNothingDeleted, Icon::Critical);
    m_db.runSQL("DELETE FROM tbl_TransactionOth WHERE fld_AcNo = ?", {*m_chosenId});
    refresh();
    m_saveEnabled = true;
    return {true, kDeleted, Icon::Information, {}};
}

std::optional<report::Report> OtherMgmt::printListing(const session::Session& session,
                                                      const report::PrintStamp& stamp) const {
    // The report stages its own copy, numbered in type then identifier order, whereas the screen's
    // list is in identifier order.
    m_db.deleteAllAndResetAutoNum("tbl_RptOth");
    m_db.runSQL("INSERT INTO tbl_RptOth (fld_AcNo, fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) "
                "SELECT CAST(fld_AcNo AS TEXT), fld_AcType, trim(fld_TxnAcNo), fld_Amount1, fld_PayDesc "
                "FROM tbl_TransactionOth ORDER BY fld_AcType, fld_AcNo");
    const auto totals =
        m_db.returnRS("SELECT count(*) AS totOthRec, sum(fld_Amount1) AS totOthAmt FROM tbl_RptOth");
    report::RowSet rows =
        report::rowSetOf(m_db.returnRS("SELECT * FROM tbl_RptOth ORDER BY fld_RowNo"), kListingColumns);
    // No payment gives no report rather than an empty one.
    if (rows.empty())
        return std::nullopt;
    report::Report listing(report::dataReportOth());
    listing.bind(std::move(rows));
    report::fillInquiryHeader(listing, session::inquiryCompany(session), stamp);
    // The EPF number is padded on the left to 19 characters.
    listing.setCaption("Section2", "lblCoRef", "EMPLOYER EPF NO. : " + lpad(session.strCoEPF, 19));
    listing.setCaption(kOthFooter, "lblRecCnt",
                       formatWhole(totals.field("totOthRec").integer(), "#,###,##0"));
    listing.setCaption(kOthFooter, "lblOthTot",
                       formatAmount(entry::moneyOrZero(totals.field("totOthAmt")), "#,###,###,##0.00"));
    return listing;
}

} // namespace salvora::othpay
