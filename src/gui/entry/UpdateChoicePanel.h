#pragma once

#include "entry/DataMgmt.h"

#include <QFrame>

namespace salvora::gui {

class HeaderFields;

// Panel 4, the update choice for an opened employee: "Salary", "Payment" or "Return".
class UpdateChoicePanel : public QFrame {
    Q_OBJECT
public:
    explicit UpdateChoicePanel(QWidget* parent = nullptr);

    void showHeader(const entry::EmployeeHeader& header);

signals:
    void salaryClicked();
    void paymentClicked();
    void returnClicked();

private:
    HeaderFields* m_header;
};

} // namespace salvora::gui
