#include "widgets/FolderList.h"

#include "shell/QtPaths.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>
#include <vector>

namespace salvora::gui {

namespace fs = std::filesystem;

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPixels = 12;

// The folders from the drive down to folder, the drive first.
std::vector<fs::path> chainFrom(const fs::path& drive, const fs::path& folder) {
    std::vector<fs::path> chain;
    fs::path step = folder;
    for (; step != drive && step.has_relative_path(); step = step.parent_path())
        chain.push_back(step);
    chain.push_back(step);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The visible subfolders, sorted by name regardless of case. Nothing when the folder cannot be read.
std::optional<std::vector<fs::path>> subfoldersOf(const fs::path& folder) {
    std::error_code code;
    std::vector<fs::path> subfolders;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code ignored;
        if (it->is_directory(ignored) && !pathText(it->path().filename()).startsWith(u'.'))
            subfolders.push_back(it->path());
    }
    if (code)
        return std::nullopt;
    std::sort(subfolders.begin(), subfolders.end(), [](const fs::path& a, const fs::path& b) {
        return QString::compare(pathText(a.filename()), pathText(b.filename()), Qt::CaseInsensitive) < 0;
    });
    return subfolders;
}

// Indents each entry by its depth below the drive, so that the chain of open folders reads as a path.
class DepthIndent : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->rect.adjust(index.data(kDepthRole).toInt() * kIndentPixels, 0, 0, 0);
    }
};

} // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new DepthIndent(this));
    // Open and closed folders come in different sizes in some styles: every entry gets the small one.
    const int iconSide = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    setIconSize(QSize(iconSide, iconSide));
    connect(this, &QListWidget::itemClicked, this, &FolderList::choose);
}

bool FolderList::open(const fs::path& folder, const fs::path& drive) {
    const auto subfolders = subfoldersOf(folder);
    if (!subfolders)
        return false;
    const QSignalBlocker blocker(this);
    clear();
    int depth = 0;
    for (const auto& step : chainFrom(drive, folder)) {
        addFolder(step, depth == 0 ? pathText(step) : pathText(step.filename()), depth, true);
        ++depth;
    }
    setCurrentRow(depth - 1);
    for (const auto& subfolder : *subfolders)
        addFolder(subfolder, pathText(subfolder.filename()), depth, false);
    m_folder = folder;
    return true;
}

QString FolderList::folderPath() const {
    return QDir::toNativeSeparators(pathText(m_folder));
}

void FolderList::addFolder(const fs::path& folder, const QString& name, int depth, bool opened) {
    auto* item = new QListWidgetItem(name, this);
    item->setData(kPathRole, pathText(folder));
    item->setData(kDepthRole, depth);
    item->setIcon(QApplication::style()->standardIcon(opened ? QStyle::SP_DirOpenIcon : QStyle::SP_DirIcon));
}

void FolderList::choose(const QListWidgetItem* item) {
    emit folderChosen(pathOf(item->data(kPathRole).toString()));
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && currentItem()) {
        event->accept();
        choose(currentItem());
        // The names typed next are looked up afresh in the folder now shown; an empty search moves to
        // the next entry, so the open folder is made current again.
        const int shown = currentRow();
        keyboardSearch(QString());
        setCurrentRow(shown);
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace salvora::gui
