#pragma once

#include <QDialog>

namespace salvora::gui {

// frmMsgEPF: the first-time-registration note. Fixed size; OK, closing it or switching away from it
// closes it.
class MsgEpfDialog : public QDialog {
    Q_OBJECT
public:
    explicit MsgEpfDialog(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace salvora::gui
