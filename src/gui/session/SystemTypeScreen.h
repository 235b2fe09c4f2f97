#pragma once

#include "shell/Screen.h"

class QLabel;
class QLineEdit;

namespace salvora::gui {

// frmChangeType: shows the system type in force and offers the other one, with the warning of that
// switch; Proceed switches after the confirmation and leads to the login screen.
class SystemTypeScreen : public Screen {
    Q_OBJECT
public:
    explicit SystemTypeScreen(ScreenServices& services);

private:
    void load();
    void proceedClicked();
    void cancelClicked();

    QLineEdit* m_curType;
    QLabel* m_offered;
    QLabel* m_warning;
};

} // namespace salvora::gui
