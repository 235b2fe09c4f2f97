#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace salvora::gui {

// Runs a handler each time a field loses the focus to another control of its screen, as a field is
// checked when the user leaves it. A message box or another window taking the focus is not a leave,
// nor is the focus moving away while the screen hides.
class LostFocus : public QObject {
    Q_OBJECT
public:
    LostFocus(QWidget* field, std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_field;
    std::function<void()> m_handler;
};

// Installs a LostFocus on the field (owned by it).
void onLostFocus(QWidget* field, std::function<void()> handler);

} // namespace salvora::gui
