#pragma once

// A Qt header first: moc cannot read <compare> before one.
#include <QDialog>

#include "entry/PaymentTypes.h"

namespace salvora::gui {

// The field-help box `frmMsg`: what to key for a payment type, as a heading, two column titles, the
// example rows and a note. It closes on "OK", on closing, and as soon as it loses the focus, so it
// never stays open behind the screen.
class FieldHelpBox : public QDialog {
    Q_OBJECT
public:
    FieldHelpBox(const entry::HelpContent& content, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

} // namespace salvora::gui
