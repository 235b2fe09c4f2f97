#include "entry/ListingPreviews.h"

#include "common/Error.h"
#include "entry/Listings.h"
#include "report/ReportPreview.h"

#include <QCoreApplication>

namespace salvora::gui {

namespace {

// Shows a listing in place of the preview open from an earlier print. A listing that has no lines now
// is not shown, and its earlier preview closes rather than show what is no longer so.
void showListing(QPointer<ReportPreview>& preview, std::optional<report::Report> listing, const char* title,
                 Dialogs& dialogs, QWidget* screen) {
    if (preview)
        preview->close();
    if (!listing)
        return;
    QCoreApplication::processEvents();
    preview = ReportPreview::open(std::move(*listing), title, dialogs, screen);
}

} // namespace

bool ListingPreviews::print(entry::RecordBrowser& list, const data::ClsSalvora& db,
                            const session::Session& session, Dialogs& dialogs) {
    return trapErrors(dialogs, "Error in  frmDataMgmt-Click btnVPrint: ", [&] {
        entry::printListings(
            list, db, session, report::PrintStamp::now(session.strCurDate),
            [&](std::optional<report::Report> salary) {
                showListing(m_salary, std::move(salary), "INQUIRY REPORT - SALARY", dialogs, m_screen);
            },
            [&](std::optional<report::Report> loans) {
                showListing(m_loans, std::move(loans), "INQUIRY REPORT - LOANS REPAYMENT", dialogs, m_screen);
            });
    });
}

} // namespace salvora::gui
