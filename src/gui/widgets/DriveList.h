#pragma once

#include "platform/Volumes.h"

#include <QComboBox>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <vector>

namespace salvora {
class Dialogs;
}

namespace salvora::gui {

class FolderList;

// The drive list of every folder picker: the mounted volumes, each named by its root folder. While the
// list shows, it follows drives as they come and go; the drive in use stays chosen when others come or
// go, and its screen is told when that drive itself goes.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    using Volumes = std::function<std::vector<std::filesystem::path>()>;

    // volumes lists the drives: the mounted volumes of the computer unless a caller knows better.
    explicit DriveList(QWidget* parent = nullptr, Volumes volumes = mountedVolumes);

    // The drive in use: the system drive until another one is chosen and opened.
    const std::filesystem::path& drive() const { return m_drive; }
    // Makes drive the drive in use and shows it as the choice.
    void setDrive(const std::filesystem::path& drive);
    // Shows the drive in use as the choice again, after a choice that could not be opened.
    void showDrive();
    // Reads the drives now; the list does so on its own every poll interval while it shows.
    void poll();

signals:
    // The user chose a drive. The screen opens it, then calls setDrive, or showDrive when it cannot.
    void driveChosen(const std::filesystem::path& drive);
    // The drive in use went away; the system drive is now in use.
    void driveGone();
    // The drives were read (every poll interval while the list shows): the moment for a screen to look
    // again at the files of its folder.
    void polled();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fill(const std::vector<std::filesystem::path>& volumes);
    std::filesystem::path volumeAt(int index) const;

    Volumes m_volumes;
    std::vector<std::filesystem::path> m_shown;
    std::filesystem::path m_drive;
    QTimer m_poll;
};

// The drive the user chose, opened in folders and made the drive in use. A drive that cannot be opened
// is refused with the screen's own message, the drive in use shows as the choice again, and the answer
// is false.
bool openChosenDrive(DriveList& drives, FolderList& folders, const std::filesystem::path& drive,
                     Dialogs& dialogs, const char* notAvailable);

} // namespace salvora::gui
