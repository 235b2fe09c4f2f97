/*
 * Selects a newly focused field's text, after mouse focus only later.
 */
#include "widgets/SelectAll.h"

#include <QLineEdit>
#include <QTimer>

namespace salvora::gui {

void SelectAll(QLineEdit& field, Qt::FocusReason reason) {
    if (reason != Qt::MouseFocusReason) {
        field.selectAll();
        return;
    }
    // Deferred past the click. It is dropped if focus has already moved on.
    QTimer::singleShot(0, &field, [&field] {
        if (field.hasFocus())
            field.selectAll();
    });
}

} // namespace salvora::gui
