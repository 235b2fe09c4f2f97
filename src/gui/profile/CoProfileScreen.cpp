/*
 * Builds the company profile screen and keeps a profile::CoProfile in step with its controls
 * through three tables. m_texts and m_lists map each field or list to a string member of the
 * profile, and m_switched maps some controls to the profile flag that enables them. runRule
 * applies one cycle to every rule: readForm copies the controls into m_profile, the rule changes
 * it, showProfile writes it back with the enable flags, and a failed outcome shows its message and
 * focuses the named field. Leaving certain fields and picking an activation or a state all go
 * through this cycle. Saving reads and redraws the same way, and saving, Return and a password
 * reset can each lead back to the login screen.
 */
#include "profile/CoProfileScreen.h"

#include "data/AppFiles.h"
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "profile/LeaveRules.h"
#include "profile/ParamList.h"
#include "profile/SaveProfile.h"
#include "session/ChangePassword.h"
#include "shell/Banner.h"
#include "shell/BottomLine.h"
#include "shell/Controls.h"
#include "shell/Keys.h"
#include "widgets/FilteredLineEdit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace salvora::gui {

namespace {

using profile::CoProfile;
using profile::Group;

constexpr const char* kLoginScreen = "frmLogin";
constexpr const char* kLoadPrefix = "Error in  frmCoProfile-Load Form: ";
constexpr const char* kCancelPrefix = "Error in  frmCoProfile-Click btnCancel: ";
constexpr const char* kResetPrefix = "Error in  frmCoProfile-Click btnResetPwd: ";
constexpr const char* kAcNoPrefix = "Error in  frmCoProfile-Lost Focus txtCoAcNo: ";
// The account field's length limit, set when the field is created and again each time it gains
// focus.
constexpr int kAcNoLimit = 16;

// A disabled number field or registration list is grey; an enabled one keeps the window background.
const QColor kDisabledGrey{223, 223, 223};

FilteredLineEdit* field(const char* name, KeyFilter filter, int maxLength, bool selectAll, bool upperCase) {
    auto* edit = new FilteredLineEdit(filter, maxLength);
    edit->setObjectName(name);
    edit->setSelectAllOnEntry(selectAll);
    edit->setUpperCaseOnLeave(upperCase);
    return edit;
}

QComboBox* list(const char* name) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    return combo;
}

// A style sheet rather than the palette: the style paints drop-down lists with a gradient of their
// palette colour, and only a list with a border of its own takes a plain background.
void greyWhenDisabled(QWidget* widget) {
    // A combo box also gets a one-pixel grey border and padding in its disabled rule, so the plain
    // background takes effect; a line edit needs only the colour.
    const bool dropDown = qobject_cast<QComboBox*>(widget) != nullptr;
    // The rule applies only to the disabled state, so the enabled look is unchanged.
    widget->setStyleSheet(QString("%1:disabled { background-color: %2; %3}")
                              .arg(dropDown ? "QComboBox" : "QLineEdit", kDisabledGrey.name(),
                                   dropDown ? "border: 1px solid gray; padding: 1px 4px; " : ""));
}

// A tax field with the fixed "E" in front of it.
QWidget* taxField(FilteredLineEdit* edit) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel("E"));
    layout->addWidget(edit);
    return box;
}

} // namespace

// m_session refers to the shared session, so the EPF and Socso leaving rules read its stored
// numbers as they are when the field is left.
CoProfileScreen::CoProfileScreen(ScreenServices& services, QWidget* parent)
    : Screen(services, kScreenSize, parent), m_session(services.session) {
    setObjectName(kName);
    setWindowTitle(QString::fromStdString(session::screenCaption(m_session)));
    // The order matters: the controls must exist before bindControls stores their pointers, and
    // the tables must be filled before loadForm shows the profile through them.
    buildControls();
    bindControls();
    connectHandlers();
    loadForm();
}

void CoProfileScreen::buildControls() {
    m_coCode = field(profile::kCoCode, KeyFilter::AlphaNumKeysOnly, 4, true, true);
    m_coName = field(profile::kCoName, KeyFilter::DescKeysOnly, 30, true, true);
    // The account number takes digits only, selects its text on entry and is not upper-cased.
    m_coAcNo = field(profile::kCoAcNo, KeyFilter::NumKeysOnly, kAcNoLimit, true, false);
    m_epfAct = list(profile::kEPFAct);
    m_mode = list(profile::kMode);
    m_coEPF = field(profile::kCoEPF, KeyFilter::NumKeysOnly, 19, true, false);
    m_socsoAct = list(profile::kSocsoAct);
    m_modeSocso = list(profile::kModeSocso);
    m_coSocso = field(profile::kCoSocso, KeyFilter::AlphaNumKeysOnly, 12, true, true);
    m_taxAct = list(profile::kTaxAct);
    m_coTaxHQ = field(profile::kCoTaxHQ, KeyFilter::NumKeysOnly, 10, true, false);
    m_coTax = field(profile::kCoTax, KeyFilter::NumKeysOnly, 10, true, false);
    m_state = list(profile::kState);
    m_coPIC = field(profile::kCoPIC, KeyFilter::ANSpecialKeysOnly, 20, false, false);
    m_coTel = field(profile::kCoTel, KeyFilter::TelKeysOnly, 17, true, true);
    m_save = namedButton("btnSave", "Save");
    m_cancel = namedButton("btnCancel", "Return");
    setKeyRole(*m_cancel, KeyRole::Cancel);
    m_resetPwd = namedButton("btnResetPwd", "Reset Password");
    // Only the six controls that m_switched can disable get the grey disabled style.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_coEPF, m_mode, m_coSocso, m_modeSocso, m_coTaxHQ, m_coTax})
        greyWhenDisabled(widget);

    auto* form = new QGridLayout;
    // Places a caption and its control side by side; a column of 2 puts a second pair on the same
    // row.
    const auto row = [form](int at, const char* caption, QWidget* control, int column = 0) {
        form->addWidget(new QLabel(caption), at, column);
        form->addWidget(control, at, column + 1);
    };
    row(0, "Company Code : ", m_coCode);
    row(1, "Company Name : ", m_coName);
    row(2, "Account No :", m_coAcNo);
    row(3, "Activate EPF : ", m_epfAct);
    row(3, "First Time Registration : ", m_mode, 2);
    row(4, "Employer EPF No. : ", m_coEPF);
    row(5, "Activate Socso: ", m_socsoAct);
    row(5, "First Time Registration : ", m_modeSocso, 2);
    row(6, "Employer Socso No. : ", m_coSocso);
    row(7, "Activate Tax : ", m_taxAct);
    // Both tax numbers sit behind a fixed "E" label.
    row(8, "Employer Tax No.(HQ) : ", taxField(m_coTaxHQ));
    row(8, " Tax No : ", taxField(m_coTax), 2);
    row(9, "State of Incorporation : ", m_state);
    row(10, "Contact Person : ", m_coPIC);
    row(11, "Contact Number : ", m_coTel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_resetPwd);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Banner("  Utilities - Company Profile Setup"));
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(new BottomLine);
}

void CoProfileScreen::bindControls() {
    // Each entry pairs a field with an accessor that returns a reference into the profile, so one
    // table serves both readForm and showProfile.
    m_texts = {
        {m_coCode, [](CoProfile& p) -> std::string& { return p.coCode; }},
        {m_coName, [](CoProfile& p) -> std::string& { return p.coName; }},
        {m_coAcNo, [](CoProfile& p) -> std::string& { return p.coAcNo; }},
        {m_coEPF, [](CoProfile& p) -> std::string& { return p.coEPF; }},
        {m_coSocso, [](CoProfile& p) -> std::string& { return p.coSocso; }},
        {m_coTaxHQ, [](CoProfile& p) -> std::string& { return p.coTaxHQ; }},
        {m_coTax, [](CoProfile& p) -> std::string& { return p.coTax; }},
        {m_coPIC, [](CoProfile& p) -> std::string& { return p.coPIC; }},
        {m_coTel, [](CoProfile& p) -> std::string& { return p.coTel; }},
    };
    // The lists hold codes as strings and pass them through profile::listCode in both directions.
    m_lists = {
        {m_epfAct, [](CoProfile& p) -> std::string& { return p.epf.act; }},
        {m_mode, [](CoProfile& p) -> std::string& { return p.epfMode; }},
        {m_socsoAct, [](CoProfile& p) -> std::string& { return p.socso.act; }},
        {m_modeSocso, [](CoProfile& p) -> std::string& { return p.socsoMode; }},
        {m_taxAct, [](CoProfile& p) -> std::string& { return p.tax.act; }},
        {m_state, [](CoProfile& p) -> std::string& { return p.stateCode; }},
    };
    // Both tax numbers share tax.numberEnabled, so they are enabled and disabled together.
    m_switched = {
        {m_coEPF, [](const CoProfile& p) { return p.epf.numberEnabled; }},
        {m_mode, [](const CoProfile& p) { return p.epf.modeEnabled; }},
        {m_coSocso, [](const CoProfile& p) { return p.socso.numberEnabled; }},
        {m_modeSocso, [](const CoProfile& p) { return p.socso.modeEnabled; }},
        {m_coTaxHQ, [](const CoProfile& p) { return p.tax.numberEnabled; }},
        {m_coTax, [](const CoProfile& p) { return p.tax.numberEnabled; }},
    };
}

void CoProfileScreen::connectHandlers() {
    m_leaveRules = {
        {m_coAcNo, [this] { trapped(kAcNoPrefix, [this] { runRule(profile::leaveCoAcNo); }); }},
        {m_coEPF,
         [this] { runRule([this](CoProfile& p) { return profile::leaveCoEPF(p, m_session.strCoEPF); }); }},
        {m_coSocso,
         [this] {
             runRule([this](CoProfile& p) { return profile::leaveCoSocso(p, m_session.strCoSocso); });
         }},
        {m_coTaxHQ, [this] { runRule(profile::leaveCoTaxHQ); }},
        {m_coTax, [this] { runRule(profile::leaveCoTax); }},
    };
    // m_coPIC and m_coTel are watched although they have no leaving rule: a key press in one and
    // focus-in on the other run keepGroupsConsistent.
    for (QObject* watched :
         std::initializer_list<QObject*>{m_coAcNo, m_coEPF, m_coSocso, m_coTaxHQ, m_coTax, m_coPIC, m_coTel})
        watched->installEventFilter(this);

    // Picking from an activation list runs activationClicked for its group. That rule always
    // passes, so it only changes the profile and redraws it.
    const auto onActivation = [this](QComboBox* activation, Group group) {
        connect(activation, &QComboBox::activated, this, [this, group] {
            runRule([group](CoProfile& p) {
                profile::activationClicked(p, group);
                return Outcome::pass();
            });
        });
    };
    onActivation(m_epfAct, Group::Epf);
    onActivation(m_socsoAct, Group::Socso);
    onActivation(m_taxAct, Group::Tax);
    // Picking a state re-runs chkcoref through keepGroupsConsistent.
    connect(m_state, &QComboBox::activated, this, [this] { keepGroupsConsistent(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { returnToLogin(); });
    connect(m_resetPwd, &QPushButton::clicked, this, [this] { resetPassword(); });
}

void CoProfileScreen::loadForm() {
    // The profile is loaded and shown once before the lists are filled, then shown again inside
    // trapped afterwards, since a list can only select a code it already holds.
    m_profile = profile::loadCoProfile(m_session, data::isInitialIdentity(m_session.strCoCode));
    showProfile();
    trapped(kLoadPrefix, [this] {
        loadList(m_state, profile::kStateList);
        for (QComboBox* yesNo : {m_epfAct, m_mode, m_socsoAct, m_modeSocso, m_taxAct})
            loadList(yesNo, profile::kYesNoList);
        showProfile();
    });
}

void CoProfileScreen::loadList(QComboBox* combo, int type) {
    const data::ClsSalvora db(data::AppFiles(services().appFolder));
    for (const auto& item : profile::readParamList(db, type))
        combo->addItem(QString::fromStdString(item.desc), QString::fromStdString(item.code));
    // No item is selected after loading; showProfile later selects the one whose code matches the
    // profile.
    combo->setCurrentIndex(-1);
}

void CoProfileScreen::readForm() {
    // Every bound control overwrites its member. A list with nothing selected passes an empty code
    // through listCode.
    for (const auto& [edit, value] : m_texts)
        value(m_profile) = edit->text().toStdString();
    for (const auto& [combo, value] : m_lists)
        value(m_profile) = profile::listCode(combo->currentData().toString().toStdString());
}

void CoProfileScreen::showProfile() {
    for (const auto& [edit, value] : m_texts) {
        const QString text = QString::fromStdString(value(m_profile));
        // setText is skipped when the text is unchanged, so a redraw leaves that field's cursor
        // and selection alone.
        if (edit->text() != text)
            edit->setText(text);
    }
    for (const auto& [combo, value] : m_lists) {
        // A code that is not in the list gives index -1, which clears the selection.
        const int index = combo->findData(QString::fromStdString(profile::listCode(value(m_profile))));
        if (combo->currentIndex() != index)
            combo->setCurrentIndex(index);
    }
    for (const auto& [widget, enabled] : m_switched)
        widget->setEnabled(enabled(m_profile));
    // Code and name share the one flag codeNameEditable, and turn read-only rather than disabled.
    m_coCode->setReadOnly(!m_profile.codeNameEditable());
    m_coName->setReadOnly(!m_profile.codeNameEditable());
}

void CoProfileScreen::runRule(const Rule& rule) {
    // The form is read first so the rule sees what the user typed. The profile is shown afterwards
    // even when the rule fails, so its changes appear before the message.
    readForm();
    const Outcome outcome = rule(m_profile);
    showProfile();
    if (!outcome) {
        dialogs().show(outcome.icon, outcome.message);
        focusField(outcome.focusField);
    }
}

void CoProfileScreen::keepGroupsConsistent() {
    runRule([](CoProfile& p) {
        // This rule always passes, so the cycle only brings the profile and the controls back in
        // line.
        profile::chkcoref(p);
        return Outcome::pass();
    });
}

void CoProfileScreen::focusField(const std::string& name) {
    // A name that matches no child leaves the focus unchanged.
    if (auto* target = findChild<QWidget*>(QString::fromStdString(name)))
        target->setFocus(Qt::OtherFocusReason);
}

bool CoProfileScreen::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus-in on the account field restores its length limit each time; focus-in on the
        // contact number re-runs the consistency check.
        if (watched == m_coAcNo)
            m_coAcNo->setMaxLength(kAcNoLimit);
        else if (watched == m_coTel)
            keepGroupsConsistent();
        break;
    case QEvent::KeyPress:
        // Any key pressed in the contact person field re-runs the consistency check.
        if (watched == m_coPIC)
            keepGroupsConsistent();
        break;
    case QEvent::FocusOut:
        // Focus-out is decided entirely by leaving. When it returns false, the event skips
        // Screen::eventFilter but still reaches the field.
        return leaving(watched, static_cast<QFocusEvent*>(event));
    default:
        break;
    }
    return Screen::eventFilter(watched, event);
}

// A field is left when the focus moves to another control of this screen: not when a message box or a
// popup takes it for a moment, nor while the screen is being closed.
bool CoProfileScreen::leaving(QObject* watched, QFocusEvent* event) {
    const auto rule = m_leaveRules.find(watched);
    // The rule is skipped for a field without one, for a hidden screen, and when the focus goes
    // because another window or a popup took it.
    if (rule == m_leaveRules.end() || !isVisible() || event->reason() == Qt::ActiveWindowFocusReason ||
        event->reason() == Qt::PopupFocusReason)
        return false;
    // The field finishes its own leaving first (upper-casing), so the rule sees the final text.
    static_cast<QObject*>(watched)->event(event);
    // The event was delivered by hand just above, so true is returned to keep it from being
    // delivered twice.
    rule->second();
    return true;
}

void CoProfileScreen::save() {
    readForm();
    // saveCoProfile gets a new database handle and the dialogs; its step names the field to focus
    // and the screen to go to next.
    const session::Step step =
        profile::saveCoProfile(m_profile, data::ClsSalvora(data::AppFiles(services().appFolder)), dialogs());
    // The controls are redrawn from m_profile after a save, whatever the result.
    showProfile();
    if (!step.focus.empty())
        focusField(step.focus);
    // Only a step naming the login screen leaves this screen; otherwise the screen stays, with the
    // focus set as the step says.
    if (step.next == session::Screen::Login)
        trapped(profile::kSaveErrorPrefix, [this] { navigator().showScreen(kLoginScreen); });
}

void CoProfileScreen::returnToLogin() {
    trapped(kCancelPrefix, [this] { navigator().showScreen(kLoginScreen); });
}

void CoProfileScreen::resetPassword() {
    // The reset uses the application files and the settings. As with saving, only a step naming
    // the login screen navigates away.
    const session::Step step =
        session::resetPassword(data::AppFiles(services().appFolder), services().settings, dialogs());
    if (step.next == session::Screen::Login)
        trapped(kResetPrefix, [this] { navigator().showScreen(kLoginScreen); });
}

} // namespace salvora::gui
