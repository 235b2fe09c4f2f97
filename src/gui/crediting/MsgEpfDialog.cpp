/*
 * Builds the fixed-size first-time-registration note as three text labels over a centred OK button
 * that accepts it. The dialog also closes itself as soon as it loses activation while still
 * visible, and because WA_DeleteOnClose is set, any of these closes deletes it.
 */
#include "crediting/MsgEpfDialog.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace salvora::gui {

MsgEpfDialog::MsgEpfDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmMsgEPF");
    setWindowTitle("Salvora System");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    for (const char* text :
         {"Have you performed your 1st Time Registration yet?",
          "a) Please select \"Yes\" if you have not performed your 1st time registration.",
          "b) Please select \"No\" if you have already performed your 1st time registration."})
        layout->addWidget(new QLabel(text, this));
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("btnOK");
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // SetFixedSize pins the dialog to its layout's size hint, so it always fits its labels
    // exactly.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MsgEpfDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The isVisible test keeps an activation change that happens while the dialog is already
    // hidden from calling close a second time.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        close();
}

} // namespace salvora::gui
