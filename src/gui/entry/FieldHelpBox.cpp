/*
 * Builds the help dialog from one HelpContent: a bold heading, a two-column grid of bold titles
 * and example rows, a note and a default OK button. The dialog fixes its size to its contents and
 * deletes itself once closed. Losing window activation while shown rejects it, in addition to OK
 * and the normal close.
 */
#include "entry/FieldHelpBox.h"

#include "common/Dialogs.h"
#include "entry/Grid.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace salvora::gui {

namespace {

// Every help text wraps, so long examples grow the fixed-size dialog downward rather than widening
// it without bound.
QLabel* label(const std::string& text, const char* name, bool bold = false) {
    auto* shown = new QLabel(qstr(text));
    shown->setObjectName(name);
    shown->setWordWrap(true);
    if (bold) {
        QFont font = shown->font();
        font.setBold(true);
        shown->setFont(font);
    }
    return shown;
}

} // namespace

FieldHelpBox::FieldHelpBox(const entry::HelpContent& content, QWidget* parent) : QDialog(parent) {
    setObjectName("frmMsg");
    setWindowTitle(kMessageTitle);
    // The dialog deletes itself when closed, so callers can open it without keeping ownership.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* rows = new QGridLayout;
    rows->addWidget(label(content.leftTitle, "lblLeftTitle", true), 0, 0);
    rows->addWidget(label(content.rightTitle, "lblRightTitle", true), 0, 1);
    // Row 0 holds the column titles, so examples start at row 1; an acrossBoth row shows only its
    // left text, spread over both columns.
    int row = 1;
    for (const entry::HelpRow& example : content.rows) {
        if (example.acrossBoth) {
            rows->addWidget(label(example.left, "lblExample"), row++, 0, 1, 2);
            continue;
        }
        rows->addWidget(label(example.left, "lblExample"), row, 0);
        rows->addWidget(label(example.right, "lblExample"), row++, 1);
    }
    rows->setColumnMinimumWidth(0, 240);
    rows->setColumnMinimumWidth(1, 160);

    auto* ok = new QPushButton("OK");
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(content.heading, "lblHeading", true));
    layout->addLayout(rows);
    layout->addWidget(label(content.note, "lblNote"));
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool FieldHelpBox::event(QEvent* event) {
    // The visibility check keeps deactivation events received while hidden from rejecting the
    // dialog again; the event still goes on to QDialog.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        reject();
    return QDialog::event(event);
}

} // namespace salvora::gui
