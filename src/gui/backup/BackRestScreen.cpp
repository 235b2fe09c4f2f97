#include "backup/BackRestScreen.h"

#include "backup/Backup.h"
#include "backup/BackupFolder.h"
#include "backup/Restore.h"
#include "data/FileProtection.h"
#include "platform/Volumes.h"
#include "session/Session.h"
#include "shell/Banner.h"
#include "shell/BottomLine.h"
#include "shell/Keys.h"
#include "widgets/FolderList.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace salvora::gui {

namespace fs = std::filesystem;

namespace {

constexpr int kDrivePollMs = 500;
constexpr const char* kDriveNotAvailable = "Selected drive is not available.";

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QString pathText(const fs::path& path) {
    const auto utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

fs::path pathOf(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                  static_cast<std::size_t>(utf8.size())));
}

// The folders from the drive down to folder, as a folder list shows them above the subfolders.
std::vector<fs::path> ancestorsOf(const fs::path& folder, const fs::path& drive) {
    std::vector<fs::path> chain;
    fs::path p = folder;
    for (; p != drive && p.has_relative_path(); p = p.parent_path())
        chain.push_back(p);
    chain.push_back(p);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The visible subfolders, sorted by name regardless of case. Nothing when the folder cannot be read.
std::optional<std::vector<fs::path>> subfoldersOf(const fs::path& folder) {
    std::error_code code;
    std::vector<fs::path> subfolders;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code ignored;
        const auto name = it->path().filename().string();
        if (it->is_directory(ignored) && !name.starts_with("."))
            subfolders.push_back(it->path());
    }
    if (code)
        return std::nullopt;
    std::sort(subfolders.begin(), subfolders.end(), [](const fs::path& a, const fs::path& b) {
        return QString::compare(pathText(a.filename()), pathText(b.filename()), Qt::CaseInsensitive) < 0;
    });
    return subfolders;
}

void addFolderItem(QListWidget& list, const fs::path& folder, const QString& name, int depth, bool open) {
    auto* item = new QListWidgetItem(QString(depth * 3, ' ') + name, &list);
    item->setData(Qt::UserRole, pathText(folder));
    item->setIcon(QApplication::style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirIcon));
}

// Shows folder in the list: its ancestors, itself (selected) and its subfolders. False, with the
// list unchanged, when the folder cannot be read.
bool listFolder(QListWidget& list, const fs::path& folder, const fs::path& drive) {
    const auto subfolders = subfoldersOf(folder);
    if (!subfolders)
        return false;
    const auto chain = ancestorsOf(folder, drive);
    const QSignalBlocker blocker(list);
    list.clear();
    int depth = 0;
    for (const auto& step : chain) {
        addFolderItem(list, step, depth == 0 ? pathText(step) : pathText(step.filename()), depth, true);
        ++depth;
    }
    list.setCurrentRow(depth - 1);
    for (const auto& subfolder : *subfolders)
        addFolderItem(list, subfolder, pathText(subfolder.filename()), depth, false);
    return true;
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
    m_databaseBytes = data::getFileSize(data::AppFiles(services.appFolder).working(), dialogs());
    m_volumes = mountedVolumes();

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

    showPanel(true);
    for (Picker* picker : {&m_backupPicker, &m_restorePicker}) {
        picker->drive = defaultVolume();
        fillDrives(*picker);
        openFolder(*picker, picker->drive);
    }
    connect(&m_driveTimer, &QTimer::timeout, this, &BackRestScreen::pollDrives);
    m_driveTimer.start(kDrivePollMs);
}

QFrame* BackRestScreen::buildBackupPanel() {
    auto* frame = new QFrame;
    frame->setObjectName("FrameBack");
    frame->setFrameStyle(QFrame::Box);
    auto* btnBackProc = button("Backup", "btnBackProc");
    connect(btnBackProc, &QPushButton::clicked, this, &BackRestScreen::backup);
    buildPicker(m_backupPicker, "drvChange", "dirLook");

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(label(text(backup::sourceCaption(services().appFolder, m_databaseBytes)), "lblSource"));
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

void BackRestScreen::buildPicker(Picker& picker, const QString& drivesName, const QString& foldersName) {
    picker.drives = new QComboBox;
    picker.drives->setObjectName(drivesName);
    picker.folders = new FolderList;
    picker.folders->setObjectName(foldersName);
    connect(picker.drives, &QComboBox::currentIndexChanged, this, [this, &picker] { driveChanged(picker); });
    connect(picker.folders, &FolderList::folderChosen, this, [this, &picker](QListWidgetItem* item) {
        openFolder(picker, pathOf(item->data(Qt::UserRole).toString()));
    });
}

void BackRestScreen::showPanel(bool backup) {
    m_frameBack->setVisible(backup);
    m_frameRest->setVisible(!backup);
    m_btnMBack->setEnabled(!backup);
    m_btnMRest->setEnabled(backup);
}

void BackRestScreen::fillDrives(Picker& picker) {
    const QSignalBlocker blocker(picker.drives);
    picker.drives->clear();
    for (const auto& volume : m_volumes)
        picker.drives->addItem(pathText(volume), pathText(volume));
    picker.drives->setCurrentIndex(picker.drives->findData(pathText(picker.drive)));
}

void BackRestScreen::driveChanged(Picker& picker) {
    const fs::path drive = pathOf(picker.drives->currentData().toString());
    if (!listFolder(*picker.folders, drive, drive)) {
        dialogs().show(Icon::Information, kDriveNotAvailable);
        const QSignalBlocker blocker(picker.drives);
        picker.drives->setCurrentIndex(picker.drives->findData(pathText(picker.drive)));
        return;
    }
    picker.drive = drive;
    picker.folder = drive;
    recheckBackupFile();
}

void BackRestScreen::openFolder(Picker& picker, const fs::path& folder) {
    if (listFolder(*picker.folders, folder, picker.drive))
        picker.folder = folder;
    recheckBackupFile();
}

void BackRestScreen::pollDrives() {
    auto volumes = mountedVolumes();
    if (volumes != m_volumes) {
        m_volumes = std::move(volumes);
        for (Picker* picker : {&m_backupPicker, &m_restorePicker}) {
            if (std::find(m_volumes.begin(), m_volumes.end(), picker->drive) == m_volumes.end()) {
                picker->drive = defaultVolume();
                openFolder(*picker, picker->drive);
            }
            fillDrives(*picker);
        }
    }
    recheckBackupFile();
}

void BackRestScreen::recheckBackupFile() {
    m_btnRestProc->setEnabled(backup::findBackupFile(m_restorePicker.folder).has_value());
}

void BackRestScreen::backup() {
    trapped("Error frmBackRest-btnBackProc_Click: ", [this] {
        const auto end =
            backup::backupDatabase(data::AppFiles(services().appFolder), m_backupPicker.folder, dialogs());
        if (end != backup::BackupEnd::NotConfirmed && end != backup::BackupEnd::Refused)
            navigator().showScreen("frmUtilMenu");
    });
}

void BackRestScreen::restore() {
    trapped(backup::kRestorePrefix, [this] {
        const auto end =
            backup::restoreDatabase(data::AppFiles(services().appFolder), m_restorePicker.folder, dialogs());
        if (end == backup::RestoreEnd::Done)
            navigator().showScreen("frmLogin");
    });
}

} // namespace salvora::gui
