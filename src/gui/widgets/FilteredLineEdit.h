#pragma once

#include "rules/KeyFilters.h"

#include <QLineEdit>

namespace salvora::gui {

// A text field with a key filter: typed keys the filter refuses are discarded, and every other way of
// bringing text in (paste by key or menu, the X11 selection, input methods) is filtered the same way.
// Dropping text is refused, as typing could not do it.
class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FilteredLineEdit(KeyFilter filter, int maxLength = 32767, QWidget* parent = nullptr);

    KeyFilter filter() const { return m_filter; }
    // A field whose accepted keys depend on another field's choice changes its filter.
    void setFilter(KeyFilter filter) { m_filter = filter; }
    // Select the whole content when the field receives the focus.
    void setSelectAllOnEntry(bool on) { m_selectAllOnEntry = on; }
    // Upper-case the content when the field loses the focus.
    void setUpperCaseOnLeave(bool on) { m_upperCaseOnLeave = on; }

public slots:
    void pasteFiltered();
    void insertFiltered(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString filtered(const QString& text) const;
    bool refusesTyped(const QString& text) const;

    KeyFilter m_filter;
    bool m_selectAllOnEntry = false;
    bool m_upperCaseOnLeave = false;
};

} // namespace salvora::gui
