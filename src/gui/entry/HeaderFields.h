#pragma once

#include "entry/DataMgmt.h"

#include <QWidget>

class QLineEdit;

namespace salvora::gui {

// The read-only employee header of the update-choice and payment panels: name and identification
// number shown, the country kept hidden for the rules that read it.
class HeaderFields : public QWidget {
    Q_OBJECT
public:
    // `prefix` names the controls: "txtLock" gives txtLockName, txtLockIDNo and txtLockCountry.
    explicit HeaderFields(const QString& prefix, QWidget* parent = nullptr);

    void showHeader(const entry::EmployeeHeader& header);

private:
    QLineEdit* m_name;
    QLineEdit* m_idNo;
    QLineEdit* m_country;
};

} // namespace salvora::gui
