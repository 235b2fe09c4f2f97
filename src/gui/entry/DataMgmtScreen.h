#pragma once

#include "data/ClsSalvora.h"
#include "entry/DataMgmt.h"
#include "entry/ListingPreviews.h"
#include "session/Session.h"
#include "shell/Screen.h"

#include <functional>
#include <string>

class QFrame;
class QPushButton;

namespace salvora::gui {

class Banner;
class EmployeePanel;
class ListPanel;
class PaymentEntryPanel;
class UpdateChoicePanel;
class UploadPanel;
class ViewPanel;

// The data management screen `frmDataMgmt`: the navigation bar over one panel at a time. The working
// state and every rule live in entry::DataMgmt; each handler reads the fields it needs into that state,
// runs one of its actions, shows the state again and puts the cursor where the action asks.
class DataMgmtScreen : public Screen {
    Q_OBJECT
public:
    explicit DataMgmtScreen(ScreenServices& services, QWidget* parent = nullptr);

private:
    void buildNavigation();
    void connectList();
    void connectEmployee();
    void connectUpdateChoice();
    void connectPayments();
    void connectUpload();
    void connectView();
    void load();

    // Runs one handler under its error prefix, then shows the state; the outcome's message is shown
    // and the cursor goes to its field.
    void act(const std::string& prefix, const std::function<Outcome()>& action);
    void actOn(const std::string& prefix, const std::function<void()>& action);
    // A leaving rule of the employee panel: the fields are read, the rule runs, the state shows.
    void leave(const std::string& prefix, const std::function<Outcome()>& rule);
    void showState();
    void focusField(const std::string& name);
    void readForm();

    // DispPayment: the payment page and its first row in the entry area.
    void showPaymentPage();
    void upload();
    void checkFile();
    // SVASCII.DAT of the folder chosen on the upload panel.
    std::filesystem::path payrollFile() const;
    void savePayment();
    void deletePayment();
    void deleteRecord();
    void openHelp();

    const session::Session& m_session;
    data::ClsSalvora m_db;
    entry::DataMgmt m_core;
    ListingPreviews m_previews{this};
    entry::Panel m_shownPanel = entry::Panel::List;
    // The search text last shown from the working state; the box is rewritten only when that changes.
    std::string m_shownSearch;
    // Set while a handler runs: focus moves it causes are not the user leaving a field.
    bool m_busy = false;

    Banner* m_title;
    QFrame* m_nav;
    QPushButton* m_viewRec;
    QPushButton* m_addRec;
    QPushButton* m_upData;
    QPushButton* m_otherMgmt;
    QPushButton* m_main;
    ListPanel* m_list;
    EmployeePanel* m_employee;
    UploadPanel* m_upload;
    UpdateChoicePanel* m_choice;
    PaymentEntryPanel* m_payments;
    ViewPanel* m_view;
};

} // namespace salvora::gui
