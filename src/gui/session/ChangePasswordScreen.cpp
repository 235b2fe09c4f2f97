/*
 * Builds the change-password screen: three masked password fields, a column of rules beside them,
 * and Proceed and Return buttons. Each user action hands the current field texts to the
 * session::ChangePassword object m_change, and passes the step it returns to follow. The
 * lost-focus checks chain: the new-password check also gets the old password, and the confirmation
 * check gets the new one. Every handler runs inside trapped with a prefix naming the form and the
 * event, so a failure is reported rather than escaping the Qt slot.
 */
#include "session/ChangePasswordScreen.h"

#include "session/PasswordField.h"
#include "shell/Banner.h"
#include "shell/BottomLine.h"
#include "shell/Controls.h"
#include "shell/Keys.h"
#include "shell/LostFocus.h"
#include "widgets/FilteredLineEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace salvora::gui {

namespace {

// Shared setup for the three fields: the control name lets handlers and tests find them,
// makePasswordField sets the mask and the length limit, and the width is capped at 120. It returns
// the same pointer so that it can be used in the member initializer list.
QLineEdit* passwordField(QLineEdit* field, const char* name) {
    field->setObjectName(name);
    makePasswordField(*field);
    field->setMaximumWidth(120);
    return field;
}

// Italic label for the rules column; the layout it is added to takes ownership.
QLabel* hint(const QString& text) {
    auto* shown = new QLabel(text);
    QFont italic = shown->font();
    italic.setItalic(true);
    shown->setFont(italic);
    return shown;
}

} // namespace

// Members are initialized in declaration order (m_change, then the three fields), which matches
// this list. The old and new fields take only alphanumeric keys through FilteredLineEdit.
ChangePasswordScreen::ChangePasswordScreen(ScreenServices& services)
    : Screen(services), m_change(data::AppFiles(services.appFolder), services.session, services.settings),
      m_oldPass(passwordField(new FilteredLineEdit(KeyFilter::AlphaNumKeysOnly), session::kOldPassField)),
      m_newPass(passwordField(new FilteredLineEdit(KeyFilter::AlphaNumKeysOnly), session::kNewPassField)),
      m_conNewPass(passwordField(new QLineEdit, session::kConNewPassField)) {
    setObjectName("frmChangePass");
    auto* proceed = namedButton(session::kProceedButton, "Proceed", kCommandButtonWidth);
    auto* cancel = namedButton("btnCancel", "Return", kCommandButtonWidth);
    // Proceed becomes the default button and Return the cancel button, so the keyboard can drive
    // the screen without the mouse.
    setKeyRole(*proceed, KeyRole::Default);
    setKeyRole(*cancel, KeyRole::Cancel);

    auto* fields = new QFormLayout;
    fields->setVerticalSpacing(12);
    fields->addRow("Old Password : ", m_oldPass);
    fields->addRow("New Password : ", m_newPass);
    fields->addRow("Confirm New Password : ", m_conNewPass);
    auto* hints = new QVBoxLayout;
    hints->addWidget(hint("Must be 6 characters"));
    hints->addWidget(hint("A combination of letter(s) and number(s)"));
    hints->addWidget(hint("Example: 4bX7k2"));
    hints->addStretch();
    auto* form = new QHBoxLayout;
    form->addSpacing(90);
    form->addLayout(fields);
    form->addSpacing(40);
    form->addLayout(hints);
    form->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Banner("  Utilities - Change Password"));
    layout->addSpacing(40);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(new BottomLine);

    // Each check runs as soon as the user leaves its field, so a bad value is reported before
    // Proceed is pressed.
    onLostFocus(m_oldPass, [this] { oldPassLeft(); });
    onLostFocus(m_newPass, [this] { newPassLeft(); });
    onLostFocus(m_conNewPass, [this] { conNewPassLeft(); });
    connect(proceed, &QPushButton::clicked, this, &ChangePasswordScreen::proceedClicked);
    connect(cancel, &QPushButton::clicked, this, &ChangePasswordScreen::cancelClicked);

    // The caption is read inside trapped so that a failure reading it from the session is reported
    // under the Load Form prefix and does not escape the constructor.
    trapped("Error in  frmChangePass-Load Form: ", [&] {
        setWindowTitle(QString::fromStdString(session::screenCaption(services.session)));
        m_oldPass->setFocus();
    });
}

// Plain conversion of the field text with no trimming, so the session checks see exactly what was
// typed.
std::string ChangePasswordScreen::text(const QLineEdit* field) const {
    return field->text().toStdString();
}

void ChangePasswordScreen::oldPassLeft() {
    trapped("Error in  frmChangePass-Lost Focus txtOldPass: ",
            [&] { follow(m_change.oldPassLostFocus(text(m_oldPass), dialogs())); });
}

// The old password goes along so that the check can compare the new password against it.
void ChangePasswordScreen::newPassLeft() {
    trapped("Error in  frmChangePass-Lost Focus txtNewPass: ",
            [&] { follow(m_change.newPassLostFocus(text(m_newPass), text(m_oldPass), dialogs())); });
}

// The confirmation is compared against whatever the new-password field holds at that moment.
void ChangePasswordScreen::conNewPassLeft() {
    trapped("Error in  frmChangePass-Lost Focus txtConNewPass: ",
            [&] { follow(m_change.conNewPassLostFocus(text(m_conNewPass), text(m_newPass), dialogs())); });
}

// Proceed sends all three values again, so it does not depend on the lost-focus checks having run.
void ChangePasswordScreen::proceedClicked() {
    trapped("Error in  frmChangePass-Click btnProceed: ", [&] {
        follow(m_change.proceed(text(m_oldPass), text(m_newPass), text(m_conNewPass), dialogs()));
    });
}

void ChangePasswordScreen::cancelClicked() {
    // Return needs no field values; the step comes from m_change alone.
    trapped("Error in  frmChangePass-Click btnCancel: ", [&] { follow(m_change.cancel()); });
}

} // namespace salvora::gui
