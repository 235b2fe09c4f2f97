#pragma once

#include "common/Dialogs.h"
#include "data/ClsSalvora.h"
#include "entry/RecordBrowser.h"
#include "report/ReportPreview.h"
#include "session/Session.h"

#include <QPointer>

class QWidget;

namespace salvora::gui {

// The salary and loan listings of the data management screen ("Print" on the record list). Each
// print shows the new content in place of the earlier preview; the previews belong to the screen
// and close with it.
class ListingPreviews {
public:
    explicit ListingPreviews(QWidget* screen) : m_screen(screen) {}

    // Rebuilds the list for the listings, fills them and shows each one that has lines; a run-time
    // error is shown behind "Error in  frmDataMgmt-Click btnVPrint: ". True when the print ran to its
    // end (the screen then enables "Print" again).
    bool print(entry::RecordBrowser& list, const data::ClsSalvora& db, const session::Session& session,
               Dialogs& dialogs);

    ReportPreview* salary() const { return m_salary; }
    ReportPreview* loans() const { return m_loans; }

private:
    QWidget* m_screen;
    QPointer<ReportPreview> m_salary;
    QPointer<ReportPreview> m_loans;
};

} // namespace salvora::gui
