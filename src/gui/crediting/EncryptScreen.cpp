/*
 * Builds the screen that creates crediting files: a crediting date, seven category boxes (four of
 * them with month fields), first-time-registration options for EPF and Socso, and a drive and
 * folder picker for the target. load fills the fields from encryptDefaults and the session.
 * activate rereads the registration modes from the database on window activation and when the last
 * small dialog closes. Leaving the date or a month field queues a check for after the focus
 * change. Proceed reruns any pending month check, gathers the form and passes it to
 * crediting::proceed, whose reports collect in one ReportBook window.
 */
#include "crediting/EncryptScreen.h"

#include "crediting/EPasswordDialog.h"
#include "data/ClsSalvora.h"
#include "platform/Volumes.h"
#include "report/ReportBook.h"
#include "rules/Text.h"
#include "shell/Banner.h"
#include "shell/Keys.h"
#include "widgets/DateEdit.h"
#include "widgets/DriveList.h"
#include "widgets/FixedNote.h"
#include "widgets/FolderList.h"
#include "widgets/MonthEdit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace salvora::gui {

using crediting::RegistrationBody;

namespace {

constexpr const char* kReportsTitle = "Crediting Reports";

// There is one caption per box, in Category order, since box() indexes m_boxes by the Category
// value: Salary is 0, EPF 1, Socso 2, tax 3, loans 4, EIS 5 and other 6.
const std::array<const char*, kCategoryCount> kCategoryCaptions{
    "Salary",          "EPF Contribution For", "Socso Contribution For", "Income Tax Deduction For",
    "Loans Repayment", "EIS Contribution For", "Other Payment "};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The target folder the screen starts with: the system drive, named without its separator on Windows.
#ifdef _WIN32
const QString kStartFolder = "C:";
#else
const QString kStartFolder = "/";
#endif

} // namespace

EncryptScreen::EncryptScreen(ScreenServices& services, QWidget* parent)
    : Screen(services, kScreenSize, parent), m_session(services.session), m_files(services.appFolder) {
    setObjectName("frmEncrypt");
    build();
    trapped("Error frmEncrypt-Load Form: ", [this] { load(); });
    // m_loaded becomes true only after load. The toggles that load makes with setChecked therefore
    // do not reach categoryToggled, and event() does not call activate while the fields are being
    // filled.
    m_loaded = true;
    // activate runs once here, so the registration modes are read and applied before any
    // activation event.
    activate();
    // The screen opens on its first field, the crediting date, when it may be changed.
    if (m_crDate->isEnabled())
        m_crDate->setFocus();
}

void EncryptScreen::build() {
    auto* banner = new Banner("  Utilities - Create Crediting File", this);
    banner->setGeometry(0, 0, width(), 36);

    auto* dateLabel = new QLabel("Crediting Date :", this);
    dateLabel->setGeometry(20, 50, 110, 22);
    m_crDate = new DateEdit(this);
    m_crDate->setObjectName("txtCrDate");
    m_crDate->setGeometry(130, 50, 100, 22);
    m_crDate->installEventFilter(this);
    auto* hint = new QLabel("( DD/MM/YYYY )", this);
    hint->setGeometry(240, 50, 110, 22);

    auto* frame = new QGroupBox("Data File To Encrypt ", this);
    frame->setGeometry(20, 82, 420, 255);
    // Only EPF, Socso, tax and EIS get a month field. The member pointers are filled through this
    // array, and the null entries leave a row with just its box.
    const std::array<MonthEdit**, kCategoryCount> months{nullptr, &m_epfMonth, &m_socsoMonth, &m_taxMonth,
                                                         nullptr, &m_eisMonth, nullptr};
    const std::array<const char*, kCategoryCount> monthNames{
        "", "txtEPFMth", "txtSocsoMth", "txtTaxMth", "", "txtEISMth", ""};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        // Rows start at 25 and are 32 pixels apart. For example, row 6, the last box, sits at 217,
        // and the note below uses the same top.
        const int top = 25 + 32 * static_cast<int>(i);
        m_boxes[i] = new QCheckBox(kCategoryCaptions[i], frame);
        m_boxes[i]->setObjectName("cbEncrypt" + QString::number(i));
        m_boxes[i]->setGeometry(12, top, 200, 24);
        if (!months[i])
            continue;
        *months[i] = new MonthEdit(frame);
        (*months[i])->setObjectName(monthNames[i]);
        (*months[i])->setGeometry(230, top, 80, 22);
        (*months[i])->installEventFilter(this);
    }
    auto* note = new QLabel("(Note: Not Applicable for EPF First Time Registration)", frame);
    note->setObjectName("Label1");
    note->setGeometry(130, 25 + 32 * 6, 285, 24);
    QFont small = note->font();
    // The note's font is 85% of the default size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    note->setFont(small);

    m_epfOptions = buildOptions("EPF", 105);
    m_socsoOptions = buildOptions("Socso", 170);

    auto* modeMessage = new QLabel(
        " First Time Registration will generate a test file to EPF/SOCSO without real payment.", this);
    modeMessage->setObjectName("lblModeMsg");
    modeMessage->setGeometry(20, 342, 680, 20);
    modeMessage->setStyleSheet("color: red;");
    auto* drivePrompt = new QLabel(
        "Please select target drive to create salary crediting file for submission to Orvane :-", this);
    drivePrompt->setObjectName("lblcrdrv");
    drivePrompt->setGeometry(20, 366, 680, 20);

    m_drives = new DriveList(this);
    m_drives->setObjectName("drvChange");
    m_drives->setGeometry(20, 392, 200, 24);
    m_folderPath = new QLabel(this);
    m_folderPath->setObjectName("lblFolder");
    m_folderPath->setGeometry(230, 392, 470, 24);
    m_folders = new FolderList(this);
    m_folders->setObjectName("dirLook");
    m_folders->setGeometry(20, 420, 480, 100);

    m_proceed = new QPushButton("Proceed", this);
    m_proceed->setObjectName("btnProceed");
    m_proceed->setGeometry(520, 440, 90, 32);
    m_return = new QPushButton("Return", this);
    m_return->setObjectName("btnCancel");
    m_return->setGeometry(620, 440, 90, 32);
    setKeyRole(*m_proceed, KeyRole::Default);
    setKeyRole(*m_return, KeyRole::Cancel);

    // These hidden fields hold the registration modes as text. load fills them in upper case from
    // the session, activate fills them from the database, and epfTicked and socsoTicked test them
    // for "Y".
    m_pvsEpfMode = new QLineEdit(this);
    m_pvsEpfMode->setObjectName("txtPvsEPFMode");
    m_pvsEpfMode->hide();
    m_pvsSocMode = new QLineEdit(this);
    m_pvsSocMode->setObjectName("txtPvsSocMode");
    m_pvsSocMode->hide();

    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        connect(m_boxes[i], &QCheckBox::toggled, this, [this, i](bool isTicked) {
            // Toggles made before loading has finished are ignored.
            if (m_loaded)
                categoryToggled(static_cast<Category>(i), isTicked);
        });
    connect(m_epfOptions.no, &QRadioButton::clicked, this, [this] { optionNoChosen(RegistrationBody::Epf); });
    connect(m_socsoOptions.no, &QRadioButton::clicked, this,
            [this] { optionNoChosen(RegistrationBody::Socso); });
    connect(m_drives, &DriveList::driveChosen, this, [this](const std::filesystem::path& drive) {
        trapped("Error frmEncrypt-Change drvChange: ", [&] { driveChosen(drive); });
    });
    connect(m_drives, &DriveList::driveGone, this, [this] { setFolder(m_drives->drive()); });
    connect(m_folders, &FolderList::folderChosen, this, [this](const std::filesystem::path& folder) {
        trapped("Error frmEncrypt-Click dirLook: ", [&] { setFolder(folder); });
    });
    connect(m_proceed, &QPushButton::clicked, this, [this] { proceedClicked(); });
    // Pressing the pointer on Return marks the screen as being left before the crediting date loses the
    // focus to it, so that its check is skipped.
    connect(m_return, &QPushButton::pressed, this, [this] { m_leaving = true; });
    connect(m_return, &QPushButton::clicked, this, [this] { returnClicked(); });
}

EncryptScreen::RegistrationOptions EncryptScreen::buildOptions(const char* name, int top) {
    RegistrationOptions options;
    options.group = new QGroupBox(this);
    // The names carry the body, e.g. "frameEPF", "lblFTREPF", and "optFTREPF_0" for Yes and
    // "optFTREPF_1" for No.
    options.group->setObjectName(QString("frame%1").arg(name));
    options.group->setGeometry(450, top, 250, 56);
    // The label lies over the group but is not part of it: it greys only with the activation of its body,
    // not each time the options are closed.
    options.label = new QLabel("First Time Registration", this);
    options.label->setObjectName(QString("lblFTR%1").arg(name));
    options.label->setGeometry(460, top + 4, 200, 20);
    options.yes = new QRadioButton("Yes", options.group);
    options.yes->setObjectName(QString("optFTR%1_0").arg(name));
    options.yes->setGeometry(10, 28, 70, 22);
    options.no = new QRadioButton("No", options.group);
    options.no->setObjectName(QString("optFTR%1_1").arg(name));
    options.no->setGeometry(100, 28, 70, 22);
    return options;
}

void EncryptScreen::load() {
    // Each load starts with the screen not being left, so crDateLeft and monthLeft check again.
    m_leaving = false;
    setWindowTitle(q(session::screenCaption(m_session)));
    const auto defaults = crediting::encryptDefaults(data::ClsSalvora(m_files), m_session, dialogs());
    m_range = defaults.range;

    m_drives->setDrive(defaultVolume());
    setFolder(m_drives->drive());
    m_targetFolder = kStartFolder;

    m_crDate->setValue(q(defaults.crDate));
    m_crDate->setEnabled(defaults.crDateEditable);

    // Only the first box (salary) starts ticked. Since m_loaded is still false, these changes do
    // not enable any month field.
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(i == 0);
    const auto enabled = crediting::enabledCategories(m_session);
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setEnabled(enabled[i]);
    // A body whose active flag in the session is not yes has its options greyed as a whole, label
    // included. Otherwise they are enabled here, and activate and ticking then refine the group.
    for (const auto& [options, active] : {std::pair{&m_epfOptions, isYes(m_session.strActEPF)},
                                          std::pair{&m_socsoOptions, isYes(m_session.strActSocso)}}) {
        for (QWidget* widget : {static_cast<QWidget*>(options->group), static_cast<QWidget*>(options->label),
                                static_cast<QWidget*>(options->yes), static_cast<QWidget*>(options->no)})
            widget->setEnabled(active);
    }
    // Every month field starts with the default month and disabled. Ticking its box enables it.
    for (MonthEdit* month : {m_epfMonth, m_socsoMonth, m_taxMonth, m_eisMonth}) {
        month->setValue(q(defaults.month));
        month->setEnabled(false);
    }
    m_pvsEpfMode->setText(q(upper(trim(m_session.strEPFMode))));
    m_pvsSocMode->setText(q(upper(trim(m_session.strSocsoMode))));
    // A mode of yes selects Yes, "N" selects No, and any other mode leaves both options as they
    // were.
    for (const auto& [options, mode] : {std::pair{&m_epfOptions, m_session.strEPFMode},
                                        std::pair{&m_socsoOptions, m_session.strSocsoMode}}) {
        if (isYes(mode))
            options->yes->setChecked(true);
        else if (upper(trim(mode)) == "N")
            options->no->setChecked(true);
    }
}

QCheckBox* EncryptScreen::box(Category category) const {
    return m_boxes[static_cast<std::size_t>(category)];
}

bool EncryptScreen::ticked(Category category) const {
    return box(category)->isChecked();
}

bool EncryptScreen::hasSocsoNumber() const {
    // A Socso number counts only at exactly 12 characters after trimming. Without one, the Socso
    // ePassword dialog is never offered.
    return trim(m_session.strCoSocso).size() == 12;
}

// The modes read from the database replace both the session copy and the hidden fields. Each mode
// is then applied to its body's options.
void EncryptScreen::activate() {
    const auto modes = crediting::readRegistrationModes(data::ClsSalvora(m_files));
    m_session.strEPFMode = modes.epf;
    m_session.strSocsoMode = modes.socso;
    m_pvsEpfMode->setText(q(modes.epf));
    m_pvsSocMode->setText(q(modes.socso));
    applyMode(m_epfOptions, Category::Epf, modes.epf);
    applyMode(m_socsoOptions, Category::Socso, modes.socso);
}

// With the box unticked, the options are greyed and their choice is kept. Otherwise only a mode of
// exactly "Y" enables them, with Yes chosen. Any other mode greys them with No chosen, and for EPF
// it also enables the other-payment box. For example, EPF ticked with mode "N" shows greyed
// options on No and an enabled other box.
void EncryptScreen::applyMode(const RegistrationOptions& options, Category category,
                              const std::string& mode) {
    if (!ticked(category)) {
        options.group->setEnabled(false);
        return;
    }
    const bool pending = mode == "Y";
    options.group->setEnabled(pending);
    if (!pending && category == Category::Epf)
        box(Category::Other)->setEnabled(true);
    (pending ? options.yes : options.no)->setChecked(true);
}

void EncryptScreen::categoryToggled(Category category, bool isTicked) {
    // Unticking EPF or Socso greys both its month and its options. Tax and EIS only switch their
    // month, and the remaining categories have nothing attached.
    switch (category) {
    case Category::Epf:
        if (isTicked)
            epfTicked();
        else {
            m_epfMonth->setEnabled(false);
            m_epfOptions.group->setEnabled(false);
        }
        break;
    case Category::Socso:
        if (isTicked)
            socsoTicked();
        else {
            m_socsoMonth->setEnabled(false);
            m_socsoOptions.group->setEnabled(false);
        }
        break;
    case Category::Tax:
        m_taxMonth->setEnabled(isTicked);
        break;
    case Category::Eis:
        m_eisMonth->setEnabled(isTicked);
        break;
    default:
        break;
    }
}

// The registration note always opens first. A session mode of yes opens the options for a choice.
// Otherwise a hidden mode of "Y" greys them and asks for the ePassword, so two dialogs can be open
// at once. The month is enabled in every case.
void EncryptScreen::epfTicked() {
    showNote();
    if (isYes(m_session.strEPFMode))
        m_epfOptions.group->setEnabled(true);
    else if (m_pvsEpfMode->text() == "Y") {
        m_epfOptions.group->setEnabled(false);
        showEPassword(RegistrationBody::Epf);
    }
    m_epfMonth->setEnabled(true);
}

// This works like EPF, except that the ePassword is asked for only when the company has a Socso
// number.
void EncryptScreen::socsoTicked() {
    showNote();
    if (isYes(m_session.strSocsoMode))
        m_socsoOptions.group->setEnabled(true);
    else if (hasSocsoNumber() && m_pvsSocMode->text() == "Y") {
        m_socsoOptions.group->setEnabled(false);
        showEPassword(RegistrationBody::Socso);
    }
    m_socsoMonth->setEnabled(true);
}

// Choosing No asks for the ePassword, but only for a ticked body, and for Socso only with a Socso
// number.
void EncryptScreen::optionNoChosen(RegistrationBody body) {
    if (body == RegistrationBody::Epf && ticked(Category::Epf))
        showEPassword(body);
    else if (body == RegistrationBody::Socso && ticked(Category::Socso) && hasSocsoNumber())
        showEPassword(body);
}

// The small dialogs disable the screen while they are open and re-enable it when they close.
void EncryptScreen::showNote() {
    setEnabled(false);
    auto* note =
        new FixedNote("frmMsgEPF",
                      {"Have you performed your 1st Time Registration yet?",
                       "a) Please select \"Yes\" if you have not performed your 1st time registration.",
                       "b) Please select \"No\" if you have already performed your 1st time "
                       "registration."},
                      this);
    // The note is parented to the screen, so dialogClosed finds it among the child dialogs while
    // it is visible.
    connect(note, &QDialog::finished, this, [this] { dialogClosed(); });
    note->show();
}

void EncryptScreen::showEPassword(RegistrationBody body) {
    setEnabled(false);
    auto* dialog = new EPasswordDialog(body, m_session, m_files, dialogs(), this);
    connect(dialog, &QDialog::finished, this, [this] { dialogClosed(); });
    dialog->show();
    dialog->activateWindow();
}

// This runs each time a small dialog finishes. The screen is re-enabled only when no child dialog
// is still visible, for example after both the note and the ePassword dialog opened by epfTicked
// have closed. activate then rereads the modes.
void EncryptScreen::dialogClosed() {
    const auto open = findChildren<QDialog*>();
    const bool anyOpen = std::any_of(open.begin(), open.end(), [](QDialog* d) { return d->isVisible(); });
    if (anyOpen)
        return;
    setEnabled(true);
    trapped("Error frmEncrypt-Activate: ", [this] { activate(); });
}

bool EncryptScreen::event(QEvent* e) {
    // Activation rereads the modes only after loading, and only while no small dialog holds the
    // screen disabled.
    if (e->type() == QEvent::WindowActivate && m_loaded && isEnabled())
        trapped("Error frmEncrypt-Activate: ", [this] { activate(); });
    return Screen::event(e);
}

bool EncryptScreen::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // Checked once the focus has moved, so that a message box never opens inside a focus change.
        if (watched == m_crDate)
            QTimer::singleShot(0, this, [this] { crDateLeft(); });
        // The flag marks fields whose month may not lie in the future: Socso and EIS, but not EPF
        // or tax.
        const std::array<std::pair<MonthEdit*, bool>, 4> months{
            {{m_epfMonth, false}, {m_socsoMonth, true}, {m_taxMonth, false}, {m_eisMonth, true}}};
        for (const auto& [month, noFuture] : months)
            if (watched == month) {
                // Only the field left last is remembered. A second FocusOut before the queued
                // check runs replaces it, and the check then runs once.
                m_monthLeft = month;
                m_monthLeftNoFuture = noFuture;
                QTimer::singleShot(0, this, [this] { monthLeft(); });
            }
    }
    return Screen::eventFilter(watched, e);
}

void EncryptScreen::crDateLeft() {
    // The check is skipped when the screen is being left through Return or when the date cannot be
    // edited.
    if (m_leaving || !m_crDate->isEnabled())
        return;
    trapped("Error frmEncrypt-Lost Focus txtCrDate: ", [this] {
        // The date is measured against today's date, not the session day.
        const auto outcome = crediting::checkCrDate(m_crDate->displayText().toStdString(), today());
        if (outcome.check == crediting::CrDateCheck::Valid)
            return;
        dialogs().show(Icon::Exclamation, outcome.message);
        m_crDate->setFocus();
        m_crDate->selectAll();
    });
}

// The check of the month field left last, run once: when the focus has moved, or first thing when the
// focus went to Proceed or Return, whose click follows the field's leaving. False when it refused.
bool EncryptScreen::monthLeft() {
    // Taking the field clears the pending check. The timer, Proceed and Return can all call this,
    // but the check runs at most once per leaving.
    MonthEdit* field = std::exchange(m_monthLeft, nullptr);
    // With no pending field, or a field disabled since it was left, the check counts as passed.
    if (!field || !field->isEnabled())
        return true;
    const auto outcome = crediting::checkContributionMonth(
        field->displayText().toStdString(), m_monthLeftNoFuture, m_crDate->displayText().toStdString());
    if (outcome)
        return true;
    dialogs().show(outcome.icon, outcome.message);
    // A press on Return that took the focus from the month does not lead away from the screen.
    m_leaving = false;
    field->setFocus();
    return false;
}

void EncryptScreen::driveChosen(const std::filesystem::path& drive) {
    if (openChosenDrive(*m_drives, *m_folders, drive, dialogs(), "Selected drive is not available."))
        folderShown();
}

void EncryptScreen::setFolder(const std::filesystem::path& folder) {
    trapped("Error frmEncrypt-Change dirLook: ", [&] {
        // folderShown runs only when the list actually opened the folder. Otherwise the target
        // folder stays unchanged.
        if (m_folders->open(folder, m_drives->drive()))
            folderShown();
    });
}

// Every folder the list opens becomes the target folder.
void EncryptScreen::folderShown() {
    m_targetFolder = m_folders->folderPath();
    m_folderPath->setText(m_targetFolder);
}

void EncryptScreen::proceedClicked() {
    // A refused pending month check stops Proceed before anything is gathered.
    if (!monthLeft())
        return;
    trapped("Error frmEncrypt-Click btnProceed: ", [this] {
        crediting::EncryptForm form;
        // The ticked flags are copied in box order, which is Category order.
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            form.ticked[i] = m_boxes[i]->isChecked();
        form.crDate = m_crDate->displayText().toStdString();
        form.epfMonth = m_epfMonth->displayText().toStdString();
        form.socsoMonth = m_socsoMonth->displayText().toStdString();
        form.taxMonth = m_taxMonth->displayText().toStdString();
        form.eisMonth = m_eisMonth->displayText().toStdString();
        form.targetFolder = m_targetFolder.toStdString();
        const crediting::EncryptContext context{m_files, services().settings, m_session, m_range,
                                                crediting::reportTime()};
        // The reports of the run share one window, which outlives the screen and closes at exit.
        QPointer<ReportBook> book;
        // proceed calls back once per report. The first call creates the ReportBook and brings it
        // to the front, and later calls only add pages. If the window has been closed in between,
        // the QPointer is null again and a new window is made.
        const auto result =
            crediting::proceed(context, form, dialogs(), [this, &book](crediting::CreditReport& report) {
                const bool first = !book;
                if (first)
                    book = new ReportBook(kReportsTitle, dialogs());
                book->add(std::move(report.report), q(report.title));
                if (first) {
                    book->show();
                    book->raise();
                    book->activateWindow();
                }
            });
        switch (result.end) {
        case crediting::ProceedEnd::Stay:
            break;
        // For this end, the focus returns to the crediting date with its text selected for
        // correction.
        case crediting::ProceedEnd::StayOnCrDate:
            m_crDate->setFocus();
            m_crDate->selectAll();
            break;
        case crediting::ProceedEnd::Login:
            navigator().showScreen("frmLogin");
            break;
        case crediting::ProceedEnd::UtilitiesMenu:
            navigator().showScreen("frmUtilMenu");
            break;
        }
    });
}

void EncryptScreen::returnClicked() {
    // The screen is marked as being left before the month check. A refused check clears the mark
    // again and keeps the screen open.
    m_leaving = true;
    if (!monthLeft())
        return;
    trapped("Error frmEncrypt-Click btnCancel: ", [this] { navigator().showScreen("frmUtilMenu"); });
}

} // namespace salvora::gui
