/*
 * Dialog that asks for the ePassword of one registration body and checks it through
 * confirmEPassword. The body and the session decide the caption, the prompt and whether the letter
 * line shows. The result is kept in m_confirmation: "Y" once a check has passed, and "N" on Return
 * or while nothing has matched. The dialog deletes itself once it closes.
 */
#include "crediting/EPasswordDialog.h"

#include "common/Dialogs.h"
#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "session/PasswordField.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace salvora::gui {

EPasswordDialog::EPasswordDialog(crediting::RegistrationBody body, const session::Session& session,
                                 data::AppFiles files, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_body(body), m_files(std::move(files)), m_dialogs(dialogs) {
    setObjectName("frmEPassword");
    // Because the dialog is destroyed after closing, callers have to read confirmation() before
    // then, for example in a slot connected to finished.
    setAttribute(Qt::WA_DeleteOnClose);
    const auto text = crediting::ePasswordText(body, session);
    setWindowTitle(QString::fromStdString(text.caption));

    auto* layout = new QGridLayout(this);
    auto* prompt = new QLabel(QString::fromStdString(text.prompt), this);
    prompt->setObjectName("lblPrompt");
    prompt->setWordWrap(true);
    layout->addWidget(prompt, 0, 0, 1, 3);
    auto* letter = new QLabel(crediting::kEPasswordLetterLine, this);
    letter->setObjectName("lblLetter");
    letter->setWordWrap(true);
    letter->setVisible(text.letterLine);
    layout->addWidget(letter, 1, 0, 1, 3);
    layout->addWidget(new QLabel("ePassword: ", this), 2, 0);
    m_ePassword = new QLineEdit(this);
    m_ePassword->setObjectName("txtEPassword");
    makePasswordField(*m_ePassword);
    // The field takes at most kEPasswordLength characters.
    m_ePassword->setMaxLength(static_cast<int>(crediting::kEPasswordLength));
    layout->addWidget(m_ePassword, 2, 1, 1, 2);
    auto* note = new QLabel(crediting::kEPasswordNote, this);
    note->setWordWrap(true);
    layout->addWidget(note, 3, 0, 1, 3);
    auto* confirmButton = new QPushButton("Confirm", this);
    confirmButton->setObjectName("btnConfirm");
    auto* returnButton = new QPushButton("Return", this);
    returnButton->setObjectName("btnReturn");
    layout->addWidget(confirmButton, 4, 1);
    layout->addWidget(returnButton, 4, 2);
    connect(confirmButton, &QPushButton::clicked, this, [this] {
        // Errors raised while checking are reported through the shared dialogs, under a prefix
        // naming this button, and the dialog stays open.
        trapErrors(m_dialogs, "Error frmEPassword-Click btnConfirm: ", [this] { confirm(); });
    });
    connect(returnButton, &QPushButton::clicked, this, [this] {
        m_confirmation = "N";
        reject();
    });
}

void EPasswordDialog::confirm() {
    // A passing check records "Y" before accept(), so a finished handler already sees it.
    if (crediting::confirmEPassword(data::ClsSalvora(m_files), m_body, m_ePassword->text().toStdString())) {
        m_confirmation = "Y";
        accept();
        return;
    }
    // A wrong entry keeps the dialog open, with the typed text selected so that it can be replaced
    // at once.
    m_dialogs.show(Icon::Critical, crediting::kInvalidEPassword);
    m_ePassword->setFocus();
    m_ePassword->selectAll();
}

} // namespace salvora::gui
