#pragma once

#include "crediting/EPassword.h"
#include "data/AppFiles.h"

#include <QDialog>

class QLineEdit;

namespace salvora {
class Dialogs;
}

namespace salvora::gui {

// frmEPassword: confirms that a first-time registration has been completed with a set-up password.
class EPasswordDialog : public QDialog {
    Q_OBJECT
public:
    EPasswordDialog(crediting::RegistrationBody body, const session::Session& session, data::AppFiles files,
                    Dialogs& dialogs, QWidget* parent = nullptr);

    // "Y" after a confirmation, "N" otherwise.
    const std::string& confirmation() const { return m_confirmation; }

private:
    void confirm();

    crediting::RegistrationBody m_body;
    data::AppFiles m_files;
    Dialogs& m_dialogs;
    QLineEdit* m_ePassword = nullptr;
    std::string m_confirmation = "N";
};

} // namespace salvora::gui
