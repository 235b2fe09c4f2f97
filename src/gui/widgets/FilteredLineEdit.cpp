/*
 * Runs every path by which text enters a line edit through one key filter. Typed keys are checked
 * character by character and dropped whole if any character is refused. Paste, middle-click
 * selection and input-method commits go through filterText and are inserted as they come out. A
 * custom context menu routes its Paste the same way. Focus events add optional select-all on entry
 * and upper-casing on leave.
 */
#include "widgets/FilteredLineEdit.h"

#include "rules/Text.h"
#include "widgets/SelectAll.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>

namespace salvora::gui {

FilteredLineEdit::FilteredLineEdit(KeyFilter filter, int maxLength, QWidget* parent)
    : QLineEdit(parent), m_filter(filter) {
    setMaxLength(maxLength);
    setAcceptDrops(false);
}

void FilteredLineEdit::pasteFiltered() {
    insertFiltered(QGuiApplication::clipboard()->text());
}

void FilteredLineEdit::insertFiltered(const QString& text) {
    // A read-only field takes nothing. insert replaces any selection at the cursor.
    if (!isReadOnly())
        insert(filtered(text));
}

QString FilteredLineEdit::filtered(const QString& text) const {
    // Converted through UTF-8, both ways.
    return QString::fromStdString(filterText(m_filter, text.toStdString()));
}

// Control characters (Backspace, Return, Ctrl combinations) are editing keys, not typed characters.
bool FilteredLineEdit::refusesTyped(const QString& text) const {
    // One refused character refuses the whole key text. Empty text, as from arrows or modifiers,
    // always passes to the base.
    for (const char32_t c : text.toUcs4())
        if (c >= 0x20 && c != 0x7f && !acceptsKey(m_filter, c))
            return true;
    return false;
}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event) {
    // Checked first, because the Ctrl+V text is a control character that refusesTyped lets
    // through, and the base would then paste unfiltered.
    if (event->matches(QKeySequence::Paste)) {
        pasteFiltered();
        event->accept();
        return;
    }
    if (refusesTyped(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FilteredLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString kept = filtered(event->commitString());
    // An untouched commit passes as it came, so the event's other data is kept.
    if (kept == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Otherwise the event is rebuilt with the same preedit and attributes, and only the commit
    // string is cut down.
    QInputMethodEvent allowed(event->preeditString(), event->attributes());
    allowed.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&allowed);
}

void FilteredLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    const auto* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        // Deselected so the selection text is inserted rather than replacing the field's own
        // selected text.
        deselect();
        insertFiltered(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// The field's own edit menu: the standard one pastes unfiltered and gives no handle on its Paste.
void FilteredLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    // The menu pops up without blocking, so it outlives this call and deletes itself on close.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    // Copy and Cut need Normal echo, so a password field's text never leaves it. Delete needs only
    // a selection.
    const bool selected = hasSelectedText() && echoMode() == QLineEdit::Normal;
    const auto add = [&](const char* name, const QString& text, bool enabled, auto slot) {
        QAction* action = menu->addAction(text, this, slot);
        action->setObjectName(name);
        action->setEnabled(enabled);
    };
    add("edit-undo", tr("&Undo"), editable && isUndoAvailable(), &QLineEdit::undo);
    add("edit-redo", tr("&Redo"), editable && isRedoAvailable(), &QLineEdit::redo);
    menu->addSeparator();
    add("edit-cut", tr("Cu&t"), editable && selected, &QLineEdit::cut);
    add("edit-copy", tr("&Copy"), selected, &QLineEdit::copy);
    // Enabled for any clipboard text, even text the filter would cut down to nothing.
    add("edit-paste", tr("&Paste"), editable && !QGuiApplication::clipboard()->text().isEmpty(),
        &FilteredLineEdit::pasteFiltered);
    add("edit-delete", tr("Delete"), editable && hasSelectedText(), [this] { del(); });
    menu->addSeparator();
    add("select-all", tr("Select All"), !text().isEmpty(), &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}

void FilteredLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the base, so its own cursor placement comes first and the selection follows.
    if (m_selectAllOnEntry)
        SelectAll(*this, event->reason());
}

void FilteredLineEdit::focusOutEvent(QFocusEvent* event) {
    // Upper-cased before editingFinished is emitted, so its handlers see the final text.
    if (m_upperCaseOnLeave && event->reason() != Qt::PopupFocusReason) {
        const QString upperCased = QString::fromStdString(upper(text().toStdString()));
        // setText clears undo history and moves the cursor, so it runs only when the case actually
        // changes.
        if (upperCased != text())
            setText(upperCased);
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace salvora::gui
