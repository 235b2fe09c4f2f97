/*
 * The employee record panel: its constructor lays out eight labelled rows of fields in a grid over
 * a right-aligned row of four buttons, and turns each button's click into one of the panel's own
 * signals. showForm writes a working-state form into the widgets and sets their filters, limits
 * and locks. readInto copies the editable values back into a form, and showButtons sets which
 * actions are offered. The account-number limit is also recomputed from the bank's code each time
 * that field is entered.
 */
#include "entry/EmployeePanel.h"

#include "entry/Grid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace salvora::gui {

namespace {

// Entry limits of the name and staff ID fields, in characters.
constexpr int kNameLength = 40;
constexpr int kStaffIdLength = 10;

// Sets the Qt object name and hands back the same pointer, so widgets can be built and named
// inside the member initialiser list.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Every text field of the panel selects its whole text when entered, so typing replaces the value.
EmployeePanel::Field* textField(KeyFilter filter, int maxLength, const char* name) {
    auto* field = named(new EmployeePanel::Field(filter, maxLength), name);
    field->setSelectAllOnEntry(true);
    return field;
}

} // namespace

// The identification number starts with the limit of the rule for type code "0"; showForm replaces
// it with the form's own limit.
EmployeePanel::EmployeePanel(QWidget* parent)
    : QFrame(parent), m_empName(textField(KeyFilter::ANSpecialKeysOnly, kNameLength, "txtEmpName")),
      m_empNo(textField(KeyFilter::AlphaNumKeysOnly, kStaffIdLength, "txtEmpNo")),
      m_icType(named(new ParamCombo, "dcIDType")),
      m_icNo(textField(KeyFilter::NumKeysOnly, entry::idTypeRule("0").maxLength, "txtICNo")),
      m_country(named(new ParamCombo, "dcCountry")), m_status(named(new ParamCombo, "dcStatus")),
      m_bank(named(new ParamCombo, "dcBank")), m_acNo(textField(KeyFilter::NumKeysOnly, 16, "txtAcNo")),
      m_acDesc(named(new QLabel, "lblAcDesc")), m_salary(named(new FieldHooks<AmountEdit>, "txtSalaryAmt")),
      m_save(named(new QPushButton("Save Record"), "btnAddSave")),
      m_update(named(new QPushButton("Update Record"), "btnUpdSave")),
      m_delete(named(new QPushButton("Delete Record"), "btnDeleteRec")),
      m_return(named(new QPushButton("Return"), "btnAddCancel")) {
    setObjectName("frameDetail2");
    setFrameStyle(QFrame::Box);
    setAutoFillBackground(true);
    m_icType->setMinimumWidth(120);
    m_salary->enterMovesOn = true;
    // The entry limit of the account number follows the bank; a longer number shown keeps its digits.
    m_acNo->onEnter = [this] {
        // QLineEdit::setMaxLength cuts text longer than the new limit, so the limit never drops
        // below the current length: with a bank limit of 12 and 14 characters shown, the limit
        // becomes 14 and nothing is lost.
        m_acNo->setMaxLength(std::max(entry::acNoEntryLimit(m_bank->code()), int(m_acNo->text().size())));
    };

    auto* idRow = new QHBoxLayout;
    idRow->addWidget(m_icType);
    idRow->addWidget(m_icNo, 1);
    auto* acRow = new QHBoxLayout;
    acRow->addWidget(m_acNo, 1);
    acRow->addWidget(m_acDesc, 1);

    auto* fields = new QGridLayout;
    // Each row pairs a label with a layout item; wrapping single widgets in QWidgetItem lets them
    // share one addItem path with the two nested rows, and the grid takes ownership of every item.
    const std::pair<const char*, QLayoutItem*> rows[] = {
        {"Employee Name : ", new QWidgetItem(m_empName)},
        {"Staff ID : ", new QWidgetItem(m_empNo)},
        {"Identification No : ", idRow},
        {"Citizen : ", new QWidgetItem(m_country)},
        {"Marital Status : ", new QWidgetItem(m_status)},
        {"Bank : ", new QWidgetItem(m_bank)},
        {"Account No. : ", acRow},
        {"Salary Amount (RM) : ", new QWidgetItem(m_salary)},
    };
    // Labels go right-aligned in column 0 and fields in column 1; row advances once per pair,
    // giving rows 0 to 7.
    int row = 0;
    for (const auto& [label, item] : rows) {
        fields->addWidget(new QLabel(label), row, 0, Qt::AlignRight);
        fields->addItem(item, row++, 1);
    }
    fields->setColumnStretch(1, 1);
    fields->setColumnMinimumWidth(1, 420);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_update);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_return);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &EmployeePanel::saveClicked);
    connect(m_update, &QPushButton::clicked, this, &EmployeePanel::updateClicked);
    connect(m_delete, &QPushButton::clicked, this, &EmployeePanel::deleteClicked);
    connect(m_return, &QPushButton::clicked, this, &EmployeePanel::returnClicked);
}

void EmployeePanel::bindLists(const std::vector<entry::ParamItem>& idTypes,
                              const std::vector<entry::ParamItem>& countries,
                              const std::vector<entry::ParamItem>& statuses,
                              const std::vector<entry::ParamItem>& banks) {
    m_icType->setItems(idTypes);
    m_country->setItems(countries);
    m_status->setItems(statuses);
    m_bank->setItems(banks);
}

// Writes only on a real change, because QLineEdit::setText moves the cursor to the end and clears
// undo, which would disturb a field the user is typing in whenever the state is shown again.
void EmployeePanel::setText(QLineEdit& field, const std::string& text) {
    const QString shown = qstr(text);
    if (field.text() != shown)
        field.setText(shown);
}

void EmployeePanel::showForm(const entry::EmployeeForm& form, Dialogs& dialogs) {
    // The rule of the selected identification type decides whether that number takes digits only
    // or letters and digits.
    const entry::IdTypeRule& idRule = entry::idTypeRule(form.icType);
    setText(*m_empName, form.empName);
    setText(*m_empNo, form.empNo);
    m_icType->selectCode(form.icType);
    m_icNo->setFilter(idRule.digitsOnly ? KeyFilter::NumKeysOnly : KeyFilter::AlphaNumKeysOnly);
    // The limit is set before the text so the old limit cannot cut the new number, and a stored
    // number longer than the rule's limit is still shown whole.
    m_icNo->setMaxLength(std::max(form.icNoMaxLength, int(qstr(form.icNo).size())));
    setText(*m_icNo, form.icNo);
    m_country->selectCode(form.country);
    m_country->setEnabled(!form.countryLocked);
    m_status->selectCode(form.status);
    m_bank->selectCode(form.bank);
    // A locked account disables the bank choice and makes the number read-only instead of
    // disabling it.
    m_bank->setEnabled(!form.accountLocked);
    m_acNo->setReadOnly(form.accountLocked);
    m_acNo->setMaxLength(std::max(form.acNoMaxLength, int(qstr(form.acNo).size())));
    setText(*m_acNo, form.acNo);
    m_acDesc->setText(qstr(form.acDesc));
    // Salary is reformatted unless the user is in that field and it already holds the form's
    // value, so the amount is not rewritten under the cursor.
    if (!m_salary->hasFocus() || m_salary->value() != form.salary)
        m_salary->getMaskAmt(form.salary, dialogs);
}

// Only editable values come back; the account description, the locks and the limits stay as the
// working state set them.
void EmployeePanel::readInto(entry::EmployeeForm& form) const {
    form.empName = m_empName->text().toStdString();
    form.empNo = m_empNo->text().toStdString();
    form.icType = m_icType->code();
    form.icNo = m_icNo->text().toStdString();
    form.country = m_country->code();
    form.status = m_status->code();
    form.bank = m_bank->code();
    form.acNo = m_acNo->text().toStdString();
    form.salary = m_salary->value();
}

// Save, update and delete are hidden when not offered, while Return stays visible and is only
// disabled.
void EmployeePanel::showButtons(const entry::EmployeeButtons& buttons) {
    m_save->setVisible(buttons.save);
    m_update->setVisible(buttons.update);
    m_delete->setVisible(buttons.remove);
    m_return->setEnabled(buttons.returnEnabled);
}

} // namespace salvora::gui
