/*
 * Builds the backup and restore screen: a button row swaps between a backup panel and a restore
 * panel, each with its own drive list and folder list held in a Picker. Choosing a drive or folder
 * in either picker reopens that folder list. It also rechecks whether the restore folder holds a
 * backup file, which decides whether the restore button is enabled. backupDatabase and
 * restoreDatabase do the work, and the screen then moves on or stays depending on how each ended.
 * Every handler runs inside trapped with a prefix that names its control.
 */
#include "backup/BackRestScreen.h"

#include "backup/Backup.h"
#include "backup/BackupFolder.h"
#include "backup/Restore.h"
#include "data/FileProtection.h"
#include "session/Session.h"
#include "shell/Banner.h"
#include "shell/BottomLine.h"
#include "shell/Keys.h"
#include "shell/ShownText.h"
#include "widgets/DriveList.h"
#include "widgets/FolderList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace salvora::gui {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDriveNotAvailable = "Selected drive is not available.";

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QLabel* label(const QString& caption, const QString& name) {
    auto* lbl = new QLabel(caption);
    lbl->setObjectName(name);
    lbl->setWordWrap(true);
    return lbl;
}

QPushButton* button(const QString& caption, const QString& name) {
    auto* btn = new QPushButton(caption);
    btn->setObjectName(name);
    return btn;
}

} // namespace

BackRestScreen::BackRestScreen(ScreenServices& services, QWidget* parent)
    : Screen(services, kScreenSize, parent) {
    setWindowTitle(text(session::screenCaption(services.session)));
    // The working database's size is read once, before the backup panel is built, because the
    // panel's source caption states it. A later change in size does not show until the screen is
    // built again.
    m_databaseBytes = data::getFileSize(data::AppFiles(services.appFolder).working(), dialogs());

    m_btnMBack = button("Backup", "btnMBack");
    m_btnMRest = button("Restore", "btnMRest");
    auto* btnMain = button("Main Menu", "btnMain");
    setKeyRole(*btnMain, KeyRole::Leave);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnMBack);
    buttons->addWidget(m_btnMRest);
    buttons->addStretch();
    buttons->addWidget(btnMain);

    m_frameBack = buildBackupPanel();
    m_frameRest = buildRestorePanel();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Banner("  Utilities - Database Management"));
    layout->addLayout(buttons);
    layout->addWidget(m_frameBack, 1);
    layout->addWidget(m_frameRest, 1);
    layout->addWidget(new BottomLine);

    connect(m_btnMBack, &QPushButton::clicked, this,
            [this] { trapped("Error frmBackRest-btnMBack_Click: ", [this] { showPanel(true); }); });
    connect(m_btnMRest, &QPushButton::clicked, this,
            [this] { trapped("Error frmBackRest-btnMRest_Click: ", [this] { showPanel(false); }); });
    connect(btnMain, &QPushButton::clicked, this, [this] {
        trapped("Error frmBackRest-btnMain_Click: ", [this] { navigator().showScreen("frmMainMenu"); });
    });

    // The screen opens on the backup panel. Each picker's folder list is then opened on its list's
    // current drive, which also sets the restore button's first state.
    showPanel(true);
    for (Picker* picker : {&m_backupPicker, &m_restorePicker})
        openFolder(*picker, picker->drives->drive());
}

QFrame* BackRestScreen::buildBackupPanel() {
    auto* frame = new QFrame;
    frame->setObjectName("FrameBack");
    frame->setFrameStyle(QFrame::Box);
    auto* btnBackProc = button("Backup", "btnBackProc");
    connect(btnBackProc, &QPushButton::clicked, this, &BackRestScreen::backup);
    buildPicker(m_backupPicker, "drvChange", "dirLook");

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(
        label(shownText(backup::sourceCaption(services().appFolder, m_databaseBytes)), "lblSource"));
    layout->addWidget(label("Please select target drive and folder to backup data:", "LblSelTarget"));
    layout->addWidget(m_backupPicker.drives);
    layout->addWidget(m_backupPicker.folders, 1);
    layout->addWidget(
        label("Note: Please remember the folder name and Salvora login password during backup for "
              "restoring the database file.",
              "lblBkUpNote"));
    layout->addWidget(btnBackProc, 0, Qt::AlignRight);
    return frame;
}

QFrame* BackRestScreen::buildRestorePanel() {
    auto* frame = new QFrame;
    frame->setObjectName("FrameRest");
    frame->setFrameStyle(QFrame::Box);
    m_btnRestProc = button("Restore", "btnRestProc");
    connect(m_btnRestProc, &QPushButton::clicked, this, &BackRestScreen::restore);
    buildPicker(m_restorePicker, "drvChangeRest", "dirLookRest");

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(label(text(backup::targetCaption(services().appFolder)), "lblTarget"));
    layout->addWidget(
        label("Please select source drive containing database that you have backup:", "Label2"));
    layout->addWidget(m_restorePicker.drives);
    layout->addWidget(m_restorePicker.folders, 1);
    layout->addWidget(m_btnRestProc, 0, Qt::AlignRight);
    return frame;
}

// Both pickers are members of the screen, so the references captured below stay valid for as long
// as the connections exist. Each signal then acts on the list pair it came from.
void BackRestScreen::buildPicker(Picker& picker, const QString& drivesName, const QString& foldersName) {
    picker.drives = new DriveList;
    picker.drives->setObjectName(drivesName);
    picker.folders = new FolderList;
    picker.folders->setObjectName(foldersName);
    connect(picker.drives, &DriveList::driveChosen, this,
            [this, &picker](const fs::path& drive) { driveChosen(picker, drive); });
    connect(picker.drives, &DriveList::driveGone, this,
            [this, &picker] { openFolder(picker, picker.drives->drive()); });
    connect(picker.folders, &FolderList::folderChosen, this,
            [this, &picker](const fs::path& folder) { openFolder(picker, folder); });
}

// Exactly one panel is visible. The button of the visible panel is disabled, and only the other
// one can be pressed.
void BackRestScreen::showPanel(bool backup) {
    m_frameBack->setVisible(backup);
    m_frameRest->setVisible(!backup);
    m_btnMBack->setEnabled(!backup);
    m_btnMRest->setEnabled(backup);
}

void BackRestScreen::driveChosen(Picker& picker, const fs::path& drive) {
    // The restore button is rechecked only when the chosen drive opened. Otherwise openChosenDrive
    // has been given the "not available" message.
    if (openChosenDrive(*picker.drives, *picker.folders, drive, dialogs(), kDriveNotAvailable))
        recheckBackupFile();
}

void BackRestScreen::openFolder(Picker& picker, const fs::path& folder) {
    picker.folders->open(folder, picker.drives->drive());
    // This runs for either picker, but the recheck always reads the restore picker's folder.
    recheckBackupFile();
}

void BackRestScreen::recheckBackupFile() {
    // Restore is possible only while findBackupFile finds a file in the folder shown in the
    // restore panel.
    m_btnRestProc->setEnabled(backup::findBackupFile(m_restorePicker.folders->folder()).has_value());
}

void BackRestScreen::backup() {
    trapped("Error frmBackRest-btnBackProc_Click: ", [this] {
        const auto end = backup::backupDatabase(data::AppFiles(services().appFolder),
                                                m_backupPicker.folders->folder(), dialogs());
        // The screen stays when the backup was not confirmed or was refused. Every other end leads
        // to the utility menu.
        if (end != backup::BackupEnd::NotConfirmed && end != backup::BackupEnd::Refused)
            navigator().showScreen("frmUtilMenu");
    });
}

void BackRestScreen::restore() {
    trapped(backup::kRestorePrefix, [this] {
        const auto end = backup::restoreDatabase(data::AppFiles(services().appFolder),
                                                 m_restorePicker.folders->folder(), dialogs());
        // Only a completed restore leads to the login screen, where the session is loaded again.
        // Any other end leaves the screen as it is.
        if (end == backup::RestoreEnd::Done)
            navigator().showScreen("frmLogin");
    });
}

} // namespace salvora::gui
