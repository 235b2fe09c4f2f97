/*
 * Masked date-like field whose value reads as empty until a digit is typed.
 */
#include "widgets/MaskedEdit.h"

namespace salvora::gui {

MaskedEdit::MaskedEdit(const QString& inputMask, QWidget* parent) : QLineEdit(parent) {
    // The "; " suffix makes a blank the placeholder shown for unfilled positions.
    setInputMask(inputMask + "; ");
}

QString MaskedEdit::value() const {
    const QString shown = displayText();
    for (int i = 0; i < shown.size(); ++i)
        if (shown[i].isDigit())
            return shown;
    return {};
}

void MaskedEdit::setValue(const QString& value) {
    setText(value);
    setCursorPosition(0);
}

} // namespace salvora::gui
