#pragma once

#include <QDialog>

namespace salvora::gui {

// The note of "?" on the other-payments screen (frmMsgOth): fixed size, not movable. It closes on OK,
// on its close box or when the user leaves it.
class OtherHelpNote : public QDialog {
    Q_OBJECT
public:
    explicit OtherHelpNote(QWidget* parent = nullptr);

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
