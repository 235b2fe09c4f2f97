#pragma once

#include <QWidget>

class QLabel;

namespace salvora::gui {

// The red line at the bottom of every screen (`lblLineBottom`) with the one-line footer under it.
class BottomLine : public QWidget {
    Q_OBJECT
public:
    explicit BottomLine(const QString& footer = {}, QWidget* parent = nullptr);

    void setFooter(const QString& footer);
    QString footer() const;

private:
    QLabel* m_footer;
};

} // namespace salvora::gui
