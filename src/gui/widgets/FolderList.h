#pragma once

#include <QListWidget>

namespace salvora::gui {

// The folder list of every folder picker (payroll upload, crediting target, backup and restore): a
// folder is opened by a click or, from the keyboard, by Enter on the current entry; typing the first
// letters of a name moves to it.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

signals:
    void folderChosen(QListWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace salvora::gui
