#pragma once

#include <QDialog>
#include <QPoint>

class QVBoxLayout;

namespace salvora::gui {

// A small note a screen shows over itself (the first-time-registration note, the other-payment help):
// titled "Salvora System", fixed size and not movable, with its lines and an "OK" button. It closes on
// OK, on its close box or when the user leaves it.
class FixedNote : public QDialog {
    Q_OBJECT
public:
    FixedNote(const char* name, std::initializer_list<QString> lines, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPoint m_place;
    bool m_shown = false;
    bool m_wasActive = false;
};

} // namespace salvora::gui
