#pragma once

#include <QLabel>

namespace salvora::gui {

// The red banner title at the top of every screen (`lblPgTitle`). Its caption keeps the system's
// leading blanks ("  Main Menu"); disabling it greys the caption.
class Banner : public QLabel {
    Q_OBJECT
public:
    explicit Banner(const QString& caption = {}, QWidget* parent = nullptr);
};

} // namespace salvora::gui
