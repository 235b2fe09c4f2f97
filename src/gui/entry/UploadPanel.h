#pragma once

#include "common/Dialogs.h"

#include <QFrame>

#include <filesystem>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace salvora::gui {

class DriveList;
class FolderList;

// Panel 3, the payroll upload: the drive and folder holding SVASCII.DAT, the file list showing only
// that file, "Check File", "Upload" and "Return". While the panel shows, the drive list follows the mounted
// volumes and the file list the chosen folder.
class UploadPanel : public QFrame {
    Q_OBJECT
public:
    explicit UploadPanel(Dialogs& dialogs, QWidget* parent = nullptr);

    // Opening the panel: the system drive and its top folder.
    void open();
    // The payroll file of the chosen folder; "Check File" and "Upload" are enabled exactly while there
    // is one.
    const std::optional<std::filesystem::path>& uploadPath() const { return m_file; }
    const std::filesystem::path& folder() const;

signals:
    void uploadClicked();
    void checkClicked();
    void returnClicked();

private:
    void poll();
    void openSystemDrive();
    void driveChosen(const std::filesystem::path& drive);
    void setFolder(const std::filesystem::path& folder);
    void folderShown();
    void chkFileExist();

    Dialogs& m_dialogs;
    DriveList* m_drives;
    QLabel* m_folderPath;
    FolderList* m_folders;
    QListWidget* m_files;
    QPushButton* m_check;
    QPushButton* m_upload;
    std::optional<std::filesystem::path> m_file;
};

} // namespace salvora::gui
