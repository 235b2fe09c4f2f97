/*
 * Applies the shared password look to a line edit: masked echo, a length limit of
 * session::kPasswordLength, and a style sheet choosing the mask character.
 */
#include "session/PasswordField.h"

#include "session/Password.h"

#include <QLineEdit>

namespace salvora::gui {

void makePasswordField(QLineEdit& field) {
    field.setEchoMode(QLineEdit::Password);
    field.setMaxLength(static_cast<int>(session::kPasswordLength));
    field.setStyleSheet("lineedit-password-character: 42;");
}

} // namespace salvora::gui
