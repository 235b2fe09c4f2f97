/*
 * Builds the "?" note as a dialog of three help lines and an OK button, sized by its layout and
 * deleted when closed. showEvent records where the note first appeared, and moveEvent puts it back
 * there whenever it moves. changeEvent closes it when it loses activation after having once been
 * active.
 */
#include "othpay/OtherHelpNote.h"

#include "common/Dialogs.h"
#include "othpay/OtherHelp.h"

#include <QEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace salvora::gui {

OtherHelpNote::OtherHelpNote(QWidget* parent) : QDialog(parent) {
    setObjectName("frmMsgOth");
    setWindowTitle(kMessageTitle);
    // The note deletes itself on close, so each use needs a newly built note.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    for (const char* line : {othpay::kHelpHeading, othpay::kHelpFormF, othpay::kHelpNoReference})
        layout->addWidget(new QLabel(QString::fromUtf8(line)));
    auto* ok = new QPushButton("OK");
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // SetFixedSize pins the dialog to its layout's size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void OtherHelpNote::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The place is recorded only after the base class has shown the dialog, so it is the position
    // the window actually took.
    m_place = pos();
    m_shown = true;
}

// The note stays where it was shown.
void OtherHelpNote::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (m_shown && pos() != m_place)
        move(m_place);
}

// Leaving the note closes it, as OK does.
void OtherHelpNote::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only activation changes while the note is visible count. m_wasActive makes the note close
    // only after it has once been active, not on a deactivation that arrives before it first gains
    // activation.
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive)
        close();
}

} // namespace salvora::gui
