#pragma once

#include "common/Dialogs.h"
#include "common/Money.h"
#include "rules/AmountMask.h"

#include <QLineEdit>

#include <string>
#include <string_view>

namespace salvora::gui {

// A masked amount field: digits only in the digit positions, commas and the decimal point fixed.
// Typing "." moves the digits typed so far directly left of the decimal point; leaving the field
// shows its value again right-aligned, blanks counting for nothing (an empty field is 0.00). Entering
// it selects the whole amount, so that what is typed replaces it instead of landing among its digits.
class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget* parent = nullptr);

    // Sets the mask and empties the field.
    void setAmountMask(const AmountMask& mask);
    const AmountMask& amountMask() const { return *m_mask; }

    Money value() const;
    // Shows the amount right-aligned in the current mask; an amount it cannot hold is a run-time error.
    void setValue(Money amount);
    // The text as it shows, every empty position a blank.
    std::string shown() const;

    // The salary amount in the 13-position mask; a failure is shown as "Error Modules-getMaskAmt: ".
    void getMaskAmt(Money amount, Dialogs& dialogs);
    // A payment amount in the mask of its payment type; a failure is shown as
    // "Error Modules-getMaskPayAmt: ".
    void getMaskPayAmt(Money amount, std::string_view payType, Dialogs& dialogs);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showText(const std::string& text, std::size_t caret);
    void decimalPointKey();

    const AmountMask* m_mask = nullptr;
};

} // namespace salvora::gui
