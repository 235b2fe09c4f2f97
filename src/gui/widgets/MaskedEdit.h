#pragma once

#include <QLineEdit>

namespace salvora::gui {

// A field with a fixed input mask of optional digits and literal separators (dates, months). Empty
// positions show as blanks; the field is never refused for being incomplete, so the screen's own
// check runs when it is left.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    MaskedEdit(const QString& inputMask, QWidget* parent = nullptr);

    // The text as typed ("05/11/2019", or "1 /11/2019" when incomplete); empty when nothing was typed.
    QString value() const;
    void setValue(const QString& value);
};

} // namespace salvora::gui
