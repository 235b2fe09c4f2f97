#pragma once

#include "shell/Screen.h"

#include <QTimer>

#include <filesystem>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QListWidgetItem;
class QPushButton;

namespace salvora::session {
struct Session;
}

namespace salvora::gui {

class FolderList;

// frmBackRest: backs the database up into a folder the user picks and restores it from one. Two
// panels share one place; the drive lists follow removable drives as they come and go.
class BackRestScreen : public Screen {
    Q_OBJECT
public:
    explicit BackRestScreen(ScreenServices& services, QWidget* parent = nullptr);

private:
    // One drive list with its folder list.
    struct Picker {
        QComboBox* drives = nullptr;
        FolderList* folders = nullptr;
        std::filesystem::path drive;
        std::filesystem::path folder;
    };

    QFrame* buildBackupPanel();
    QFrame* buildRestorePanel();
    void buildPicker(Picker& picker, const QString& drivesName, const QString& foldersName);
    void showPanel(bool backup);

    void fillDrives(Picker& picker);
    void driveChanged(Picker& picker);
    void openFolder(Picker& picker, const std::filesystem::path& folder);
    void pollDrives();
    void recheckBackupFile();

    void backup();
    void restore();

    std::uintmax_t m_databaseBytes = 0;
    std::vector<std::filesystem::path> m_volumes;
    Picker m_backupPicker;
    Picker m_restorePicker;
    QPushButton* m_btnMBack = nullptr;
    QPushButton* m_btnMRest = nullptr;
    QPushButton* m_btnRestProc = nullptr;
    QFrame* m_frameBack = nullptr;
    QFrame* m_frameRest = nullptr;
    QTimer m_driveTimer;
};

} // namespace salvora::gui
