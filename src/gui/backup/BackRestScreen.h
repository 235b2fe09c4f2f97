#pragma once

#include "shell/Screen.h"

#include <filesystem>

class QFrame;
class QLabel;
class QPushButton;

namespace salvora::session {
struct Session;
}

namespace salvora::gui {

class DriveList;
class FolderList;

// frmBackRest: backs the database up into a folder the user picks and restores it from one. Two
// panels share one place, each with its own drive and folder lists.
class BackRestScreen : public Screen {
    Q_OBJECT
public:
    explicit BackRestScreen(ScreenServices& services, QWidget* parent = nullptr);

private:
    // One drive list with its folder list.
    struct Picker {
        DriveList* drives = nullptr;
        FolderList* folders = nullptr;
    };

    QFrame* buildBackupPanel();
    QFrame* buildRestorePanel();
    void buildPicker(Picker& picker, const QString& drivesName, const QString& foldersName);
    void showPanel(bool backup);

    void driveChosen(Picker& picker, const std::filesystem::path& drive);
    void openFolder(Picker& picker, const std::filesystem::path& folder);
    void recheckBackupFile();

    void backup();
    void restore();

    std::uintmax_t m_databaseBytes = 0;
    Picker m_backupPicker;
    Picker m_restorePicker;
    QPushButton* m_btnMBack = nullptr;
    QPushButton* m_btnMRest = nullptr;
    QPushButton* m_btnRestProc = nullptr;
    QFrame* m_frameBack = nullptr;
    QFrame* m_frameRest = nullptr;
};

} // namespace salvora::gui
