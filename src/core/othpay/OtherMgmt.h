#pragma once

#include "common/Dialogs.h"
#include "common/Money.h"
#include "data/ClsSalvora.h"
#include "entry/Paging.h"
#include "othpay/OtherPayment.h"
#include "report/Report.h"
#include "report/layouts/InquiryHeader.h"
#include "session/Session.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salvora::othpay {

inline constexpr int kPageSize = 8;

// An entry of the type list: shows the description, stands for the code.
struct PayType {
    std::string code;
    std::string desc;
};

// One line of the list: the payment and its cells "No.", "Reference No", "Amount", "Remarks" and the
// hidden row identifier.
struct OtherLine {
    long long rowNo = 0;
    std::int64_t id = 0;
    std::string type;
    std::string reference;
    Money amount;
    std::string desc;
    std::array<std::string, 5> cells;
};

// The page shown with the controls around the list.
struct OtherPage {
    std::vector<OtherLine> lines;
    int page = 0;
    int pageCount = 0;
    int highlighted = 1; // line on the page, 1 to 8
    entry::PageButtons buttons;
    bool printEnabled = false;
    std::string pageBox;         // txtGoPayPageOth
    std::string totalPagesLabel; // "of " and the number of pages
    std::string totalRecords;    // "Total Records :"
    std::string totalAmount;     // "Total Amount  :"
};

// What choosing a line puts into the fields.
struct ChosenPayment {
    std::string type;
    std::string reference;
    Money amount;
};

// The working state of the other-payments screen: the payments eight to a page, the chosen payment
// and the enabled state of "Save Record" and "Delete Record". Each user action is one call; its
// message comes back as an Outcome and the screen shows the state read from the getters.
class OtherMgmt {
public:
    explicit OtherMgmt(data::ClsSalvora db) : m_db(std::move(db)) {}

    // The type list: parameter type 9 in description order.
    std::vector<PayType> payTypes() const;

    // Counts and totals, the list staged afresh, and the page of the first payment in type order
    // (getMasterTableOth, clrFrameDataOth). "Delete Record" is disabled.
    void refresh();

    void move(entry::PageMove move);
    // Enter in the page field; a page that is not a number is a run-time error and changes nothing.
    void goToPage(std::string_view typed);

    // A click on a line of the page shown: the payment for the fields; "Save Record" disabled and
    // "Delete Record" enabled. Nothing for a place without a line.
    std::optional<ChosenPayment> chooseLine(int line);
    // A type chosen in the list: the fields are emptied, nothing is chosen, "Save Record" enabled.
    void chooseType();
    // A keystroke in the amount field.
    void amountTyped();

    // "Save Record": the checks in order, then the payment is added and the list refreshed.
    Outcome save(const OtherPaymentEntry& entry);
    // "Delete Record" after the question was answered: deletes the chosen payment by its row
    // identifier, when the fields still show one.
    Outcome remove(bool confirmed, const OtherPaymentEntry& shown);

    // "Print": stages tbl_RptOth and fills the other-payment listing; none when there is no payment.
    std::optional<report::Report> printListing(const session::Session& session,
                                               const report::PrintStamp& stamp) const;

    long long paymentsOfType(const std::string& code) const;

    const OtherPage& page() const { return m_page; }
    bool saveEnabled() const { return m_saveEnabled; }
    bool deleteEnabled() const { return m_deleteEnabled; }

private:
    void stageList();
    void show(int page, int highlighted);
    std::string descriptionOf(const std::string& code) const;

    data::ClsSalvora m_db;
    long long m_count = 0;
    std::optional<Money> m_total;
    int m_pageCount = 0;
    int m_refreshPage = 0;
    int m_selectedLine = 1;
    std::optional<std::int64_t> m_chosenId;
    bool m_saveEnabled = true;
    bool m_deleteEnabled = false;
    OtherPage m_page;
};

} // namespace salvora::othpay
