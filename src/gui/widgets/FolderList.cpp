#include "widgets/FolderList.h"

#include <QKeyEvent>

namespace salvora::gui {

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemClicked, this, &FolderList::folderChosen);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && currentItem()) {
        event->accept();
        emit folderChosen(currentItem());
        // The names typed next are looked up afresh in the folder now shown.
        keyboardSearch(QString());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace salvora::gui
