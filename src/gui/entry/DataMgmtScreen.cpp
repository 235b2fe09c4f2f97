/*
 * Runs the data-management screen: a navigation row above six panels that share one grid cell,
 * with the entry core m_core deciding which panel shows and what it holds. Each user action goes
 * through act, or through actOn or leave. act runs the core step under error trapping, then calls
 * showState to repaint every panel from the core, and finally shows any message and moves focus as
 * the returned Outcome asks. The m_busy flag is set during act and stops the field-exit rules from
 * running while an action moves focus. Upload and check read the payroll file under a wait cursor
 * and a cancellable progress dialog, and the check's problems open in a separate CheckDialog.
 */
#include "entry/DataMgmtScreen.h"

#include "common/Error.h"
#include "data/AppFiles.h"
#include "entry/CheckDialog.h"
#include "entry/EmployeePanel.h"
#include "entry/EntryMessages.h"
#include "entry/FieldHelpBox.h"
#include "entry/Grid.h"
#include "entry/ListPanel.h"
#include "entry/ParamLists.h"
#include "entry/PaymentEntryPanel.h"
#include "entry/PayrollFolder.h"
#include "entry/RoutineError.h"
#include "entry/UpdateChoicePanel.h"
#include "entry/UploadPanel.h"
#include "entry/ViewPanel.h"
#include "import/PayrollCheck.h"
#include "import/PayrollUpload.h"
#include "rules/Date.h"
#include "session/Caption.h"
#include "shell/Banner.h"
#include "shell/BottomLine.h"
#include "shell/Keys.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace salvora::gui {

namespace {

using entry::PageMove;
using Prefixes = std::array<const char*, 4>; // by PageMove: first, previous, next, last

// Each table is indexed by PageMove's value, so its order must follow the enum: first, previous,
// next, last.
constexpr Prefixes kListMoves = {
    "Error in  frmDataMgmt-Click btnFstPage: ", "Error frmDataMgmt-btnPvsPage_Click: ",
    "Error frmDataMgmt-btnNxtPage_Click: ", "Error in  frmDataMgmt-Click btnLstPage: "};
constexpr Prefixes kPaymentMoves = {
    "Error in  frmDataMgmt-Click btnPayFstPg: ", "Error frmDataMgmt-btnPayPvsPg_Click: ",
    "Error frmDataMgmt-btnPayNxtPg_Click: ", "Error in  frmDataMgmt-Click btnPayLstPg: "};
constexpr Prefixes kViewMoves = {
    "Error in  frmDataMgmt-Click btnViewFstPg: ", "Error frmDataMgmt-btnAViewPvsPg_Click: ",
    "Error frmDataMgmt-btnViewNxtPg_Click: ", "Error in  frmDataMgmt-Click btnViewLstPg: "};

const char* prefixOf(const Prefixes& prefixes, PageMove move) {
    return prefixes[static_cast<std::size_t>(move)];
}

// The hourglass while the upload runs.
class WaitCursor {
public:
    // The override cursor is restored when the object leaves scope, even if the upload throws.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted so that each override cursor this class sets is restored exactly once.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A progress bar with Cancel for an upload or a check that takes more than half a second.
class RunProgress {
public:
    // The bar runs from 0 to kSteps. WindowModal blocks only the parent's window, and the minimum
    // duration keeps the dialog hidden for short runs.
    RunProgress(QWidget* parent, const QString& label) : m_dialog(label, "Cancel", 0, kSteps, parent) {
        m_dialog.setObjectName("dlgProgress");
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(kShowAfterMilliseconds);
        m_dialog.setValue(0);
    }

    // The callback captures this, so it must not be called after the RunProgress is gone. Each
    // call scales done/total to 0..1000 and returns false once Cancel has been pressed. Example:
    // done 3 of total 4 gives 750, and total 0 fills the bar.
    payroll::LoadProgress callback() {
        return [this](std::uintmax_t done, std::uintmax_t total) {
            m_dialog.setValue(total == 0 ? kSteps : static_cast<int>(done * kSteps / total));
            return !m_dialog.wasCanceled();
        };
    }

private:
    static constexpr int kSteps = 1000;
    static constexpr int kShowAfterMilliseconds = 500;
    QProgressDialog m_dialog;
};

// Source, company name and session day, taken from the session, as the upload and the check both
// need them.
payroll::UploadSession uploadSession(const session::Session& session) {
    return {session.strSource, session.strCoName, session::sessionDay(session)};
}

// Puts a newline only between lines: {"a","b"} gives "a\nb". The test is on the text so far, so
// after an empty first line, {"", "b"} gives just "b".
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

QPushButton* navButton(const char* text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setMinimumWidth(120);
    return button;
}

// Company code, company name and source, handed to the entry core.
entry::EntryContext contextOf(const session::Session& session) {
    return {session.strCoCode, session.strCoName, session.strSource};
}

} // namespace

// Every panel is built up front. showState later shows only the panel the core names.
DataMgmtScreen::DataMgmtScreen(ScreenServices& services, QWidget* parent)
    : Screen(services, kScreenSize, parent), m_session(services.session),
      m_db(data::AppFiles(services.appFolder)),
      m_core(m_db, contextOf(services.session),
             ContributionLimits(services.settings, session::sessionDay(services.session))),
      m_title(new Banner), m_nav(new QFrame), m_viewRec(navButton("View Record", "btnViewRec")),
      m_addRec(navButton("Add Record", "btnAddRec")), m_upData(navButton("Upload Data", "btnUpData")),
      m_otherMgmt(navButton("Other Payment", "btnOtherMgmt")), m_main(navButton("Main Menu", "btnMain")),
      m_list(new ListPanel), m_employee(new EmployeePanel), m_upload(new UploadPanel(services.dialogs)),
      m_choice(new UpdateChoicePanel), m_payments(new PaymentEntryPanel(services.dialogs)),
      m_view(new ViewPanel) {
    setObjectName("frmDataMgmt");
    setWindowTitle(qstr(session::screenCaption(m_session)));
    buildNavigation();

    auto* panels = new QGridLayout;
    panels->setContentsMargins(0, 0, 0, 0);
    // All six panels share cell 0,0. showState keeps one of them visible, and the update-choice
    // panel may show alongside another panel.
    for (QWidget* panel :
         std::initializer_list<QWidget*>{m_list, m_upload, m_choice, m_payments, m_view, m_employee})
        panels->addWidget(panel, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(m_title);
    layout->addWidget(m_nav);
    layout->addLayout(panels, 1);
    layout->addWidget(new BottomLine);

    connectList();
    connectEmployee();
    connectUpdateChoice();
    connectPayments();
    connectUpload();
    connectView();
    // Key roles are bound by object name, so these names must match the panels' child widgets.
    setKeyRoles(*this, {{"btnVSearch", KeyRole::Default},
                        {"btnAddCancel", KeyRole::Cancel},
                        {"btnUpdCancel", KeyRole::Cancel},
                        {"btnPayCancel", KeyRole::Cancel},
                        {"btnUDataCancel", KeyRole::Cancel},
                        {"btnViewCancel", KeyRole::Cancel},
                        {"btnMain", KeyRole::Leave}});
    // load runs last, after every handler is connected and every panel is laid out.
    load();
}

void DataMgmtScreen::buildNavigation() {
    m_nav->setObjectName("frameNav");
    auto* row = new QHBoxLayout(m_nav);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {m_viewRec, m_addRec, m_upData, m_otherMgmt, m_main})
        row->addWidget(button);

    // View Record goes through actOn because its core step returns nothing. Add Record and Upload
    // Data go through act because they return an Outcome.
    connect(m_viewRec, &QPushButton::clicked, this,
            [this] { actOn("Error in  frmDataMgmt-Click btnViewRec: ", [this] { m_core.viewRecord(); }); });
    connect(m_addRec, &QPushButton::clicked, this, [this] {
        act("Error in  frmDataMgmt-Click btnAddRec: ", [this] { return m_core.addRecord(); });
    });
    connect(m_upData, &QPushButton::clicked, this,
            [this] { act("Error in  frmDataMgmt-Click btnUpData: ", [this] { return m_core.upData(); }); });
    connect(m_otherMgmt, &QPushButton::clicked, this, [this] {
        // Switching screens is only trapped: it needs no repaint and no focus move.
        trapped("Error in  frmDataMgmt-Click btnOtherMgmt: ",
                [this] { navigator().showScreen("frmOtherMgmt"); });
    });
    connect(m_main, &QPushButton::clicked, this, [this] {
        trapped("Error in  frmDataMgmt-Click btnMain: ", [this] { navigator().showScreen("frmMainMenu"); });
    });
}

// The parameter lists are bound to the employee and payment panels before m_core.load(). Any
// exception here is reported under the Load Form prefix.
void DataMgmtScreen::load() {
    act("Error in  frmDataMgmt-Load Form: ", [this] {
        m_employee->bindLists(
            entry::paramList(m_db, entry::kParamIdTypes), entry::paramList(m_db, entry::kParamCountries),
            entry::paramList(m_db, entry::kParamMaritalStatus), entry::paramList(m_db, entry::kParamBanks));
        m_payments->bindTypes(entry::paymentTypeList(m_db));
        m_core.load();
        return Outcome::pass();
    });
}

void DataMgmtScreen::connectList() {
    // list is a reference into m_core, which lives as long as the screen, so the handlers may
    // capture it by reference.
    auto& list = m_core.list();
    connect(m_list, &ListPanel::searchClicked, this, [this] {
        actOn("Error in  frmDataMgmt-Click btnVSearch: ",
              [this] { m_core.search(m_list->searchText().toStdString()); });
    });
    connect(m_list, &ListPanel::printClicked, this, [this] {
        // Print stays disabled while printing and is enabled again only when print returns true.
        // This path skips act, so no repaint follows.
        m_list->setPrintEnabled(false);
        if (m_previews.print(m_core.list(), m_db, services().session, dialogs()))
            m_list->setPrintEnabled(true);
    });
    connect(m_list, &ListPanel::displayAllClicked, this,
            [this] { actOn("Error in  frmDataMgmt-Click btnVDispAll: ", [this] { m_core.displayAll(); }); });
    connect(m_list, &ListPanel::lineDoubleClicked, this, [this](int line) {
        act("Error in  frmDataMgmt-DClick gridDetails: ", [this, line] { return m_core.openLine(line); });
    });
    connect(m_list, &ListPanel::headingClicked, this, [this, &list](int column) {
        actOn("Error in  frmDataMgmt-Mouse Down gridDetails: ", [&list, column] { list.sortBy(column); });
    });
    connect(m_list, &ListPanel::moved, this, [this, &list](PageMove move) {
        actOn(prefixOf(kListMoves, move), [&list, move] { list.move(move); });
    });
    connect(m_list, &ListPanel::pageEntered, this, [this, &list] {
        actOn("Error in  frmDataMgmt-KeyPress txtGoPage: ",
              [this, &list] { list.goToPage(m_list->typedPage().toStdString()); });
    });
}

void DataMgmtScreen::connectEmployee() {
    auto& form = m_core.form();
    // Each onLeave hook runs through leave. leave ignores the exit while an action is running or
    // when the employee panel isn't the current one.
    m_employee->empName().onLeave = [this, &form] {
        leave("Error in  frmDataMgmt-Lost Focus txtEmpName: ", [&form] {
            entry::leaveEmpName(form);
            return Outcome::pass();
        });
    };
    m_employee->empNo().onLeave = [this, &form] {
        leave("Error in  frmDataMgmt-Lost Focus txtEmpNo: ", [&form] {
            entry::leaveEmpNo(form);
            return Outcome::pass();
        });
    };
    m_employee->icNo().onLeave = [this, &form] {
        leave("Error in  frmDataMgmt-Lost Focus txtICNo: ", [&form] {
            entry::leaveIcNo(form);
            return Outcome::pass();
        });
    };
    // The account-number rule is the only field-exit rule here that returns its own Outcome; the
    // others always pass.
    m_employee->acNo().onLeave = [this] {
        leave("Error in  frmDataMgmt-Lost Focus txtAcNo: ", [this] { return m_core.leaveAcNo(); });
    };
    connect(&m_employee->icType(), &QComboBox::activated, this, [this] {
        leave("Error in  frmDataMgmt-Change dcIDType: ", [this] {
            m_core.icTypeChanged();
            return Outcome::pass();
        });
    });
    connect(&m_employee->bank(), &QComboBox::activated, this, [this] {
        leave("Error in  frmDataMgmt-Change dcBank: ", [this] { return m_core.bankChanged(); });
    });
    connect(m_employee, &EmployeePanel::saveClicked, this, [this] {
        act("Error in  frmDataMgmt-Click btnAddSave: ", [this] {
            // The form is read first, so the core saves what is on screen. A successful save keeps
            // its message and icon but sends focus to kPayAcNo. A failure keeps its own Outcome.
            readForm();
            const Outcome saved = m_core.saveRecord();
            return saved ? Outcome{true, saved.message, saved.icon, entry::field::kPayAcNo} : saved;
        });
    });
    connect(m_employee, &EmployeePanel::updateClicked, this, [this] {
        act("Error in  frmDataMgmt-Click btnUpdSave: ", [this] {
            readForm();
            return m_core.updateRecord();
        });
    });
    connect(m_employee, &EmployeePanel::deleteClicked, this, [this] { deleteRecord(); });
    connect(m_employee, &EmployeePanel::returnClicked, this, [this] {
        act("Error frmDataMgmt-btnAddCancel_Click: ", [this] {
            readForm();
            // Unsaved edits need a confirmed discard. Declining passes silently and stays on the
            // form.
            if (m_core.hasUnsavedEdits() && !dialogs().askDestructive(entry::msg::kAskDiscardChanges))
                return Outcome::pass();
            return m_core.returnFromEmployee();
        });
    });
}

void DataMgmtScreen::connectUpdateChoice() {
    connect(m_choice, &UpdateChoicePanel::salaryClicked, this,
            [this] { act("Error frmDataMgmt-btnUpdSalary_Click: ", [this] { return m_core.updSalary(); }); });
    connect(m_choice, &UpdateChoicePanel::paymentClicked, this, [this] {
        act("Error in  frmDataMgmt-Click btnUpdPayment: ", [this] {
            m_core.updPayment();
            // updPayment returns nothing, so the pass that moves focus to kPayAcNo is built here.
            return Outcome{true, {}, Icon::Information, entry::field::kPayAcNo};
        });
    });
    connect(m_choice, &UpdateChoicePanel::returnClicked, this,
            [this] { actOn("Error in  frmDataMgmt-Click btnUpdCancel: ", [this] { m_core.updCancel(); }); });
}

void DataMgmtScreen::connectPayments() {
    auto& payments = m_core.payments();
    // showState repaints the payment page only when the panel changes. A page move or a typed page
    // keeps the same panel, so redisplay repaints it itself and then asks for focus on kPayAcNo.
    const auto redisplay = [this] {
        showPaymentPage();
        return Outcome{true, {}, Icon::Information, entry::field::kPayAcNo};
    };
    connect(m_payments, &PaymentEntryPanel::saveClicked, this, [this] { savePayment(); });
    connect(m_payments, &PaymentEntryPanel::deleteClicked, this, [this] { deletePayment(); });
    connect(m_payments, &PaymentEntryPanel::returnClicked, this, [this] {
        act("Error frmDataMgmt-btnPayCancel_Click: ", [this] { return m_core.returnFromPayments(); });
    });
    connect(m_payments, &PaymentEntryPanel::helpClicked, this, [this] { openHelp(); });
    connect(m_payments, &PaymentEntryPanel::lineClicked, this, [this, &payments](int line) {
        // A click on an empty grid is dropped before act runs, so it causes no repaint at all.
        if (!payments.hasRows())
            return;
        act("Error frmDataMgmt-gridPayments_Click: ", [this, &payments, line] {
            payments.click(line);
            m_payments->loadEntry(payments.loaded());
            return Outcome{true, {}, Icon::Information, entry::field::kPayAcNo};
        });
    });
    connect(m_payments, &PaymentEntryPanel::moved, this, [this, &payments, redisplay](PageMove move) {
        act(prefixOf(kPaymentMoves, move), [&payments, move, redisplay] {
            payments.move(move);
            return redisplay();
        });
    });
    connect(m_payments, &PaymentEntryPanel::pageEntered, this, [this, &payments, redisplay] {
        act("Error in  frmDataMgmt-KeyPress txtGoPayPage: ", [this, &payments, redisplay] {
            payments.goToPage(m_payments->typedPage().toStdString());
            return redisplay();
        });
    });
}

void DataMgmtScreen::connectUpload() {
    connect(m_upload, &UploadPanel::uploadClicked, this, [this] { upload(); });
    connect(m_upload, &UploadPanel::checkClicked, this, [this] { checkFile(); });
    connect(m_upload, &UploadPanel::returnClicked, this, [this] {
        actOn("Error in  frmDataMgmt-Click btnUDataCancel ", [this] { m_core.setDefaultFrame(); });
    });
}

void DataMgmtScreen::connectView() {
    auto& payments = m_core.payments();
    // The view panel pages through the same payments object as the payment panel. It repaints its
    // own page because showState refreshes that page only when the View panel is entered.
    connect(m_view, &ViewPanel::moved, this, [this, &payments](PageMove move) {
        actOn(prefixOf(kViewMoves, move), [this, &payments, move] {
            payments.move(move);
            m_view->showPage(payments.page());
        });
    });
    connect(m_view, &ViewPanel::returnClicked, this, [this] {
        actOn("Error in  frmDataMgmt-Click btnViewCancel: ", [this] { m_core.viewReturn(); });
    });
}

void DataMgmtScreen::act(const std::string& prefix, const std::function<Outcome()>& action) {
    // m_busy is restored to its earlier value instead of cleared, so an act started inside another
    // act leaves the outer one still busy.
    const bool wasBusy = m_busy;
    m_busy = true;
    Outcome outcome;
    // A routine's error is shown behind the routine's own prefix; either way it ends the action.
    bool routineFailed = false;
    // done is true only when trapped returns true and no RoutineError was caught. A RoutineError
    // is shown under its own prefix.
    const bool done = trapped(prefix,
                              [&] {
                                  try {
                                      outcome = action();
                                  } catch (const entry::RoutineError& error) {
                                      showRunTimeError(dialogs(), error.prefix(), error);
                                      routineFailed = true;
                                  }
                              }) &&
                      !routineFailed;
    // showState runs on success and on failure alike, but the message and the focus move follow
    // only on success.
    showState();
    if (done && !outcome.message.empty())
        dialogs().show(outcome.icon, outcome.message);
    // The focus move happens while m_busy is still set, so the focus-out it causes on employee
    // fields does not run their leave rules.
    if (done)
        focusField(outcome.focusField);
    m_busy = wasBusy;
}

void DataMgmtScreen::actOn(const std::string& prefix, const std::function<void()>& action) {
    // The lambda captures action by reference, which is safe only because act runs it before
    // returning.
    act(prefix, [&] {
        action();
        return Outcome::pass();
    });
}

void DataMgmtScreen::leave(const std::string& prefix, const std::function<Outcome()>& rule) {
    // Field exits are ignored while an action is running or when another panel is current.
    if (m_busy || m_core.panel() != entry::Panel::Employee)
        return;
    act(prefix, [&] {
        readForm();
        return rule();
    });
}

void DataMgmtScreen::readForm() {
    m_employee->readInto(m_core.form());
}

// Repaints the navigation and every panel from the core after each action.
void DataMgmtScreen::showState() {
    const entry::Panel panel = m_core.panel();
    m_title->setText(qstr(m_core.title()));
    m_nav->setEnabled(m_core.navEnabled());
    m_viewRec->setEnabled(m_core.viewRecEnabled());
    m_addRec->setEnabled(m_core.addRecEnabled());
    m_upData->setEnabled(m_core.upDataEnabled());

    m_list->showPage(m_core.list().page());
    // The search box is rewritten only when the core's search text differs from the text last
    // written. A repaint with the core's text unchanged therefore leaves what the user typed
    // alone.
    if (m_core.searchText() != m_shownSearch) {
        m_shownSearch = m_core.searchText();
        m_list->setSearchText(m_shownSearch);
    }
    m_employee->showForm(m_core.form(), dialogs());
    m_employee->showButtons(m_core.employeeButtons());
    m_choice->showHeader(m_core.header());
    m_payments->showHeader(m_core.header());

    // Entering a panel loads its page once. Repaints that stay on the same panel do not reset the
    // payment entry, the view or the upload panel.
    if (panel != m_shownPanel) {
        if (panel == entry::Panel::Payments)
            showPaymentPage();
        if (panel == entry::Panel::View) {
            m_view->showView(m_core.view(), dialogs());
            m_view->showPage(m_core.payments().page());
        }
        if (panel == entry::Panel::Upload)
            m_upload->open();
    }
    m_list->setVisible(panel == entry::Panel::List);
    m_upload->setVisible(panel == entry::Panel::Upload);
    // The update-choice panel also stays visible while the core reports overUpdateChoice, even
    // when another panel is current.
    m_choice->setVisible(panel == entry::Panel::UpdateChoice || m_core.overUpdateChoice());
    m_payments->setVisible(panel == entry::Panel::Payments);
    m_view->setVisible(panel == entry::Panel::View);
    m_employee->setVisible(panel == entry::Panel::Employee);
    m_shownPanel = panel;
}

void DataMgmtScreen::showPaymentPage() {
    const auto& payments = m_core.payments();
    m_payments->showPage(payments.page(), payments.hasRows());
    m_payments->loadEntry(payments.loaded());
}

// Finds the field by object name among the screen's children. An empty name, an unknown name or a
// field not visible within the screen leaves focus where it is. A line edit also gets its text
// selected.
void DataMgmtScreen::focusField(const std::string& name) {
    if (name.empty())
        return;
    auto* field = findChild<QWidget*>(qstr(name));
    if (!field || !field->isVisibleTo(this))
        return;
    field->setFocus(Qt::OtherFocusReason);
    if (auto* text = qobject_cast<QLineEdit*>(field))
        text->selectAll();
}

void DataMgmtScreen::deleteRecord() {
    act("Error in  frmDataMgmt-Click btnDeleteRec: ", [this] {
        readForm();
        // The question is asked before the core runs, and its answer is passed in, so the core
        // decides what a refusal means.
        return m_core.deleteRecord(dialogs().askDestructive(entry::msg::kAskDeleteRecord));
    });
}

void DataMgmtScreen::savePayment() {
    act("Error frmDataMgmt-btnPaySave_Click: ", [this] {
        const Outcome saved = m_core.savePayment(m_payments->entry());
        if (!saved)
            return saved;
        showPaymentPage();
        return Outcome{true, saved.message, saved.icon, entry::field::kPayAcNo};
    });
}

void DataMgmtScreen::deletePayment() {
    act("Error in  frmDataMgmt-Click btnPayDel: ", [this] {
        const bool confirmed = dialogs().askDestructive(entry::msg::kAskDeletePayment);
        const Outcome removed = m_core.deletePayment(confirmed);
        // The page is repainted only when the user confirmed. The core's Outcome is returned
        // either way.
        if (confirmed)
            showPaymentPage();
        return removed;
    });
}

std::filesystem::path DataMgmtScreen::payrollFile() const {
    // Uses the panel's chosen upload path if there is one, and otherwise kPayrollFileName in the
    // panel's folder.
    return m_upload->uploadPath().value_or(m_upload->folder() / entry::kPayrollFileName);
}

void DataMgmtScreen::upload() {
    actOn("Error in  frmDataMgmt-Click btnUpload: ", [this] {
        // A refused question skips the upload but still returns to the default frame.
        if (dialogs().askDestructive(payroll::kUploadQuestion)) {
            payroll::UploadResult result;
            {
                WaitCursor wait;
                RunProgress progress(this, "Uploading payroll data...");
                result = payroll::uploadPayrollFile(payrollFile(), m_db, uploadSession(m_session),
                                                    services().settings, progress.callback());
            }
            // The upload's messages are shown whether or not it succeeded; the summary is shown
            // only when result.ok is set.
            for (const auto& message : result.messages)
                dialogs().show(message.icon, message.text);
            if (result.ok)
                dialogs().show(Icon::Information, joinedLines(payroll::summaryLines(result.summary)));
        }
        m_core.setDefaultFrame();
    });
}

// The check stores nothing and leaves the panel as it is; its list opens in a window of its own.
void DataMgmtScreen::checkFile() {
    // The check runs under trapped rather than act, so no repaint or focus move follows it.
    trapped("Error in  frmDataMgmt-Click btnCheckFile: ", [this] {
        const std::filesystem::path file = payrollFile();
        payroll::CheckResult result;
        {
            WaitCursor wait;
            RunProgress progress(this, "Checking payroll data...");
            result = payroll::checkPayrollFile(file, m_db, uploadSession(m_session), services().settings,
                                               progress.callback());
        }
        // The result is moved into the dialog, which is parented to the top-level window, titled
        // with the file's name and deleted when it is closed.
        auto* box = new CheckDialog(std::move(result), file.filename().string(), dialogs(), window());
        box->show();
    });
}

void DataMgmtScreen::openHelp() {
    const auto content = entry::fieldHelp(m_payments->payType());
    // When the current pay type has no help, nothing happens.
    if (!content)
        return;
    // The box is a window of its own: disabling the screen must not disable it.
    auto* box = new FieldHelpBox(*content, window() != this ? window() : nullptr);
    // The screen stays disabled until the box emits finished, which enables it again.
    setEnabled(false);
    connect(box, &QDialog::finished, this, [this] { setEnabled(true); });
    box->show();
    box->activateWindow();
}

} // namespace salvora::gui
