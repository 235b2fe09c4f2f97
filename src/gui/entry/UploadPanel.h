#pragma once

#include "common/Dialogs.h"

#include <QFrame>
#include <QTimer>

#include <filesystem>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace salvora::gui {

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
    QString folder() const { return m_folder; }

signals:
    void uploadClicked();
    void checkClicked();
    void returnClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void poll();
    void listDrives();
    void driveChosen();
    void setFolder(const QString& folder);
    void chkFileExist();

    Dialogs& m_dialogs;
    QComboBox* m_drives;
    QLabel* m_folderPath;
    FolderList* m_folders;
    QListWidget* m_files;
    QPushButton* m_check;
    QPushButton* m_upload;
    QTimer m_poll;
    QString m_rememberedDrive;
    QString m_folder;
    std::optional<std::filesystem::path> m_file;
};

} // namespace salvora::gui
