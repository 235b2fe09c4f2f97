/*
 * Builds the login screen: read-only company code and name, the password field, the terms box and
 * link, and Login and Exit. The constructor calls load, which runs the session load step, records
 * in m_databaseReady whether the database is in place, and fills in the company fields. Login is
 * enabled only when both the language check passes and the database is ready. The check is
 * deferred and runs after each non-spontaneous show and after each return from another non-dialog
 * window of the application. Closing the window goes through the same exit path as the Exit
 * button.
 */
#include "session/LoginScreen.h"

#include "common/Error.h"
#include "data/AppFiles.h"
#include "platform/Locale.h"
#include "session/Caption.h"
#include "session/LoadStep.h"
#include "session/Login.h"
#include "session/PasswordField.h"
#include "shell/Banner.h"
#include "shell/BottomLine.h"
#include "shell/Controls.h"
#include "shell/Keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace salvora::gui {

namespace {

// Centred label whose font is scaled from the default size; for example, a scale of 3.0 on a 10 pt
// font gives 30 pt.
QLabel* label(const char* name, const QString& text, double scale = 1.0, bool bold = false) {
    auto* shown = new QLabel(text);
    shown->setObjectName(name);
    QFont font = shown->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    shown->setFont(font);
    shown->setAlignment(Qt::AlignCenter);
    return shown;
}

// NoFocus keeps Tab from stopping in fields the user cannot edit.
QLineEdit* readOnlyField(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// "Terms and Conditions": an underlined link that opens the terms page.
QPushButton* termsLink() {
    auto* link = new QPushButton("Terms and Conditions");
    link->setObjectName("TNCLink");
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    // Removing the border and padding and aligning left makes the flat button read as a hyperlink.
    link->setStyleSheet("QPushButton { color: #0645AD; border: none; text-align: left; padding: 0; }");
    return link;
}

} // namespace

// The member initializers follow declaration order: code, company, password, check box, then
// Login.
LoginScreen::LoginScreen(ScreenServices& services)
    : Screen(services, kLoginScreenSize), m_coCode(readOnlyField("txtCoCode")),
      m_company(readOnlyField("txtCompany")), m_password(new QLineEdit),
      m_termsChecked(new QCheckBox("Please check this box to confirm that you understand and accept Orvane "
                                   "Group Salvora")),
      m_login(namedButton("btnLogin", "Login", kCommandButtonWidth)) {
    setObjectName("frmLogin");
    // The caption is converted using its explicit size, so it does not need a terminating null.
    setWindowTitle(QString::fromUtf8(kLoginCaption.data(), static_cast<qsizetype>(kLoginCaption.size())));
    m_password->setObjectName("txtPassword");
    makePasswordField(*m_password);
    m_termsChecked->setObjectName("btnChecked");
    auto* exit = namedButton("btnExit", "Exit", kCommandButtonWidth);
    auto* terms = termsLink();

    auto* fields = new QFormLayout;
    fields->addRow(label("lblCoCode", "Company Code: "), m_coCode);
    fields->addRow(label("lblCoName", "Company Name: "), m_company);
    fields->addRow(label("lblPassword", "Password: "), m_password);
    m_coCode->setMaximumWidth(120);
    m_password->setMaximumWidth(120);
    auto* form = new QHBoxLayout;
    form->addSpacing(90);
    form->addLayout(fields);
    form->addSpacing(90);

    auto* termsRow = new QHBoxLayout;
    termsRow->addSpacing(90);
    termsRow->addWidget(terms);
    termsRow->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_login);
    buttons->addWidget(exit);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Banner("  Login to Salvora"));
    layout->addSpacing(24);
    layout->addWidget(label("lblTitle", "Salvora", 3.0, true));
    layout->addWidget(label("lblSubTitle", "Payroll Services 4.2", 1.6, true));
    layout->addWidget(label("Label1", "Version 4.2"));
    layout->addWidget(label("lblVersion", "(Release Date: 15 December 2019)"));
    layout->addSpacing(24);
    layout->addLayout(form);
    layout->addSpacing(12);
    auto* termsBox = new QHBoxLayout;
    termsBox->addSpacing(90);
    termsBox->addWidget(m_termsChecked);
    termsBox->addStretch();
    layout->addLayout(termsBox);
    layout->addLayout(termsRow);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addSpacing(12);
    layout->addWidget(new BottomLine);

    // Tab follows the reading order: the terms link sits between the box and the buttons.
    setTabOrder(m_termsChecked, terms);
    setTabOrder(terms, m_login);
    setTabOrder(m_login, exit);
    setKeyRole(*m_login, KeyRole::Default);
    connect(m_login, &QPushButton::clicked, this, &LoginScreen::loginClicked);
    connect(exit, &QPushButton::clicked, this, &LoginScreen::exitClicked);
    connect(terms, &QPushButton::clicked, this, &LoginScreen::termsClicked);

    // load comes before the focus call, and any dialogs from the load step appear while the screen
    // is being built.
    load();
    m_password->setFocus();
}

// If the load step throws, the assignment never happens and m_databaseReady keeps its earlier
// value (false on the first build), so Login stays disabled.
void LoginScreen::load() {
    trapped("Error frmLogin-Load Form: ", [&] {
        auto& session = services().session;
        m_databaseReady = session::runLoadStep(session, data::AppFiles(services().appFolder), dialogs());
        m_coCode->setText(QString::fromStdString(session.strCoCode));
        m_company->setText(QString::fromStdString(session.strCoName));
    });
}

// Both conditions gate Login. For example, if the language is accepted but the load failed, Login
// stays disabled and no message is shown; a rejected language shows the outcome's own icon and
// message.
void LoginScreen::checkLanguage() {
    const auto outcome = session::checkLanguage(currentSystemLanguage());
    m_login->setEnabled(outcome.ok && m_databaseReady);
    if (!outcome)
        dialogs().show(outcome.icon, outcome.message);
}

// The password text and the state of the terms box go to session::login, which decides whether
// they are accepted and which screen follows.
void LoginScreen::loginClicked() {
    trapped("Error frmLogin-Click btnLogin: ", [&] {
        follow(session::login(data::AppFiles(services().appFolder), services().session,
                              m_password->text().toStdString(), m_termsChecked->isChecked(),
                              services().settings, dialogs()));
    });
}

void LoginScreen::exitClicked() {
    trapped("Error frmLogin-Click btnExit: ",
            [&] { follow(session::exitFromLogin(data::AppFiles(services().appFolder), dialogs())); });
}

// The address comes from the "TermsUrl" setting. When the desktop cannot open it, the thrown Error
// is reported by trapped under the TNCLink prefix.
void LoginScreen::termsClicked() {
    trapped("Error frmLogin-Click TNCLink: ", [&] {
        const auto address = services().settings.value("TermsUrl");
        if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(address))))
            throw Error(0, "The page " + address + " could not be opened", "Salvora");
    });
}

// Spontaneous shows, which come from the window system (such as a restore from minimized), are
// skipped. singleShot(0) defers the check until control returns to the event loop, so any message
// it shows appears over a screen that is already visible.
void LoginScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    if (!event->spontaneous())
        QTimer::singleShot(0, this, &LoginScreen::checkLanguage);
}

// On deactivation, the code records whether activation went to another non-dialog window of this
// application. std::exchange clears the flag on the next activation, so the check runs once per
// return. For example, closing a report preview reruns the check, while closing the check's own
// message box (a QDialog) does not, which avoids a loop.
bool LoginScreen::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        // The window that takes the activation is already the active one here; none when another
        // program takes it.
        const QWidget* now = QApplication::activeWindow();
        m_leftForOtherWindow = now && now != this && !qobject_cast<const QDialog*>(now);
    } else if (event->type() == QEvent::WindowActivate && std::exchange(m_leftForOtherWindow, false)) {
        QTimer::singleShot(0, this, &LoginScreen::checkLanguage);
    }
    return Screen::event(event);
}

// Ignoring the event keeps the window open. exitClicked is queued so that the exit question is
// asked outside the close event, and the exit step decides whether the run ends.
void LoginScreen::closeEvent(QCloseEvent* event) {
    event->ignore();
    QTimer::singleShot(0, this, &LoginScreen::exitClicked);
}

} // namespace salvora::gui
