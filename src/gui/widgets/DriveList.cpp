/*
 * Lists the mounted volumes in a combo box and keeps track of the drive in use. While the widget
 * is visible, a timer reads the volumes through the lister it was given. The items are rebuilt
 * only when the volumes differ from the ones shown. If the drive in use has gone, it falls back to
 * the default volume and emits driveGone. The user's pick goes out through driveChosen, and
 * openChosenDrive makes it the drive in use only after the folder list has opened it.
 */
#include "widgets/DriveList.h"

#include "common/Dialogs.h"
#include "shell/QtPaths.h"
#include "widgets/FolderList.h"

#include <QSignalBlocker>

#include <algorithm>

namespace salvora::gui {

namespace fs = std::filesystem;

namespace {

// Quick enough that a drive plugged in shows within a moment; reading the drives costs next to nothing.
constexpr int kPollMilliseconds = 500;

} // namespace

DriveList::DriveList(QWidget* parent, Volumes volumes)
    : QComboBox(parent), m_volumes(std::move(volumes)), m_drive(defaultVolume()) {
    m_poll.setInterval(kPollMilliseconds);
    connect(&m_poll, &QTimer::timeout, this, &DriveList::poll);
    connect(this, &QComboBox::activated, this, [this](int index) { emit driveChosen(volumeAt(index)); });
    // The timer is not started here; the first poll comes with the first showEvent.
    fill(m_volumes());
}

void DriveList::setDrive(const fs::path& drive) {
    m_drive = drive;
    showDrive();
}

void DriveList::showDrive() {
    // Blocked so that changes made by code reach no listener of the index signals. findData gives
    // -1 for a drive that is not listed, so no choice is shown.
    const QSignalBlocker blocker(this);
    setCurrentIndex(findData(pathText(m_drive)));
}

void DriveList::poll() {
    const auto volumes = m_volumes();
    // The list is rebuilt only when the volumes change, so its items are not cleared and added
    // again on every tick.
    if (volumes != m_shown) {
        fill(volumes);
        // The list is filled first, so the drive in use is checked against the new list.
        if (std::find(volumes.begin(), volumes.end(), m_drive) == volumes.end()) {
            setDrive(defaultVolume());
            emit driveGone();
        }
    }
    emit polled();
}

void DriveList::fill(const std::vector<fs::path>& volumes) {
    const QSignalBlocker blocker(this);
    clear();
    for (const auto& volume : volumes)
        addItem(pathText(volume), pathText(volume));
    m_shown = volumes;
    showDrive();
}

fs::path DriveList::volumeAt(int index) const {
    return pathOf(itemData(index).toString());
}

void DriveList::showEvent(QShowEvent* event) {
    QComboBox::showEvent(event);
    // The drives are read at once, so the list is current when it appears rather than one interval
    // later.
    poll();
    m_poll.start();
}

void DriveList::hideEvent(QHideEvent* event) {
    m_poll.stop();
    QComboBox::hideEvent(event);
}

bool openChosenDrive(DriveList& drives, FolderList& folders, const fs::path& drive, Dialogs& dialogs,
                     const char* notAvailable) {
    if (!folders.open(drive, drive)) {
        dialogs.show(Icon::Information, notAvailable);
        // Puts the choice back on the drive still in use after the refused pick.
        drives.showDrive();
        return false;
    }
    drives.setDrive(drive);
    return true;
}

} // namespace salvora::gui
