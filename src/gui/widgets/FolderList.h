#pragma once

#include <QListWidget>

#include <filesystem>

namespace salvora::gui {

// The folder list of every folder picker (payroll upload, crediting target, backup and restore). It shows
// the folders from the drive down to the open folder, the open folder as the current entry, and below it
// the subfolders sorted by name regardless of case. A folder is chosen by a click or, from the keyboard,
// by Enter on the current entry; typing the first letters of a name moves to it.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // Shows folder of drive. False, with the list unchanged, when the folder cannot be read.
    bool open(const std::filesystem::path& folder, const std::filesystem::path& drive);
    // The folder shown; empty before the first one.
    const std::filesystem::path& folder() const { return m_folder; }
    // The folder shown as its path is written for the user, with the system's separators.
    QString folderPath() const;

signals:
    void folderChosen(const std::filesystem::path& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(const QListWidgetItem* item);
    void addFolder(const std::filesystem::path& folder, const QString& name, int depth, bool opened);

    std::filesystem::path m_folder;
};

} // namespace salvora::gui
