#pragma once

#include "entry/DataMgmt.h"
#include "entry/FieldHooks.h"
#include "entry/ParamCombo.h"
#include "widgets/AmountEdit.h"
#include "widgets/FilteredLineEdit.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace salvora::gui {

// Panel 2, the employee salary record: the fields of one employee and the buttons of adding and
// updating. The screen reads the fields into the working state before each rule and shows the state
// back after it.
class EmployeePanel : public QFrame {
    Q_OBJECT
public:
    using Field = FieldHooks<FilteredLineEdit>;

    explicit EmployeePanel(QWidget* parent = nullptr);

    // getInitFormData's binding of the four lists.
    void bindLists(const std::vector<entry::ParamItem>& idTypes,
                   const std::vector<entry::ParamItem>& countries,
                   const std::vector<entry::ParamItem>& statuses, const std::vector<entry::ParamItem>& banks);

    void showForm(const entry::EmployeeForm& form, Dialogs& dialogs);
    void readInto(entry::EmployeeForm& form) const;
    void showButtons(const entry::EmployeeButtons& buttons);

    Field& empName() { return *m_empName; }
    Field& empNo() { return *m_empNo; }
    Field& icNo() { return *m_icNo; }
    Field& acNo() { return *m_acNo; }
    ParamCombo& icType() { return *m_icType; }
    ParamCombo& bank() { return *m_bank; }

signals:
    void saveClicked();
    void updateClicked();
    void deleteClicked();
    void returnClicked();

private:
    static void setText(QLineEdit& field, const std::string& text);

    Field* m_empName;
    Field* m_empNo;
    ParamCombo* m_icType;
    Field* m_icNo;
    ParamCombo* m_country;
    ParamCombo* m_status;
    ParamCombo* m_bank;
    Field* m_acNo;
    QLabel* m_acDesc;
    FieldHooks<AmountEdit>* m_salary;
    QPushButton* m_save;
    QPushButton* m_update;
    QPushButton* m_delete;
    QPushButton* m_return;
};

} // namespace salvora::gui
