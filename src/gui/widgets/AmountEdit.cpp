/*
 * A right-aligned QLineEdit with a Qt input mask built from an AmountMask. Conversions to and from
 * Money go through maskedValue and placeInMask. m_mask keeps a pointer, so a mask passed in must
 * outlive the field or its next setAmountMask. Focus-out writes the parsed value back to normalise
 * the text.
 */
#include "widgets/AmountEdit.h"

#include "common/Error.h"
#include "widgets/FitText.h"
#include "widgets/SelectAll.h"

#include <QKeyEvent>

namespace salvora::gui {

namespace {

// The field's own mask language: '0' is an optional digit, a blank shows an empty position.
QString inputMaskOf(const AmountMask& mask) {
    QString inputMask = QString::fromLatin1(mask.mask.data(), static_cast<qsizetype>(mask.mask.size()));
    inputMask.replace('#', '0');
    // "; " makes a blank the character shown for unfilled positions, which shown() then returns as
    // blanks.
    return inputMask + "; ";
}

} // namespace

AmountEdit::AmountEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight);
    setAmountMask(maskForSalary());
    // Wide enough for the widest mask a box can take, whichever it shows now.
    fitFieldTo(*this, kWidestCell);
}

void AmountEdit::setAmountMask(const AmountMask& mask) {
    m_mask = &mask;
    setInputMask(inputMaskOf(mask));
    // Changing the mask also drops the amount, so callers set the value after the mask, as
    // getMaskAmt does.
    clear();
}

std::string AmountEdit::shown() const {
    return displayText().toStdString();
}

Money AmountEdit::value() const {
    return maskedValue(*m_mask, shown());
}

void AmountEdit::setValue(Money amount) {
    showText(placeInMask(*m_mask, amount), m_mask->width());
}

void AmountEdit::getMaskAmt(Money amount, Dialogs& dialogs) {
    setAmountMask(maskForSalary());
    trapErrors(dialogs, "Error Modules-getMaskAmt: ", [&] { setValue(amount); });
}

void AmountEdit::getMaskPayAmt(Money amount, std::string_view payType, Dialogs& dialogs) {
    setAmountMask(maskForPayType(payType, amount));
    trapErrors(dialogs, "Error Modules-getMaskPayAmt: ", [&] { setValue(amount); });
}

void AmountEdit::showText(const std::string& text, std::size_t caret) {
    setText(QString::fromStdString(text));
    setCursorPosition(static_cast<int>(caret));
}

void AmountEdit::decimalPointKey() {
    // With a selection, the position used is the selection's start.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    // An empty result leaves the text and caret unchanged.
    if (const auto moved = decimalPoint(*m_mask, shown(), static_cast<std::size_t>(caret)))
        showText(moved->text, moved->caret);
}

void AmountEdit::keyPressEvent(QKeyEvent* event) {
    // Matching on the text catches both the main and the keypad '.'. The event is accepted so that
    // QLineEdit never inserts the character.
    if (event->text() == ".") {
        decimalPointKey();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AmountEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    SelectAll(*this, event->reason());
}

void AmountEdit::focusOutEvent(QFocusEvent* event) {
    // Normalised before editingFinished is emitted, so its handlers read the final value.
    if (event->reason() != Qt::PopupFocusReason)
        setValue(value());
    QLineEdit::focusOutEvent(event);
}

} // namespace salvora::gui
