/*
 * Builds a fixed-size message dialog from label lines and a default OK button, and deletes it on
 * close. After it is shown it pins itself to its first position. It closes itself once it has been
 * active and then loses activation.
 */
#include "widgets/FixedNote.h"

#include "common/Dialogs.h"

#include <QEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace salvora::gui {

FixedNote::FixedNote(const char* name, std::initializer_list<QString> lines, QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(kMessageTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    // Only a title and a close box: no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    for (const QString& line : lines)
        layout->addWidget(new QLabel(line));
    auto* ok = new QPushButton("OK");
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FixedNote::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The position is taken after the base show, once the window is placed.
    m_place = pos();
    m_shown = true;
}

// The note stays where it was shown.
void FixedNote::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Moves before the first show are allowed. The move back raises another moveEvent at m_place,
    // which stops here.
    if (m_shown && pos() != m_place)
        move(m_place);
}

// Leaving the note closes it, as OK does.
void FixedNote::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The note must have been active once, so a note shown inactive is not closed before the user
    // reaches it.
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive)
        close();
}

} // namespace salvora::gui
