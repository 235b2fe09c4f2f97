/*
 * Tests the drive and folder pickers against volumes and folders the test controls. A DriveList
 * reads its volumes through a lambda over Drives::volumes, so each drive test edits that vector
 * and calls poll() before checking the entries, the drive in use and the driveGone, driveChosen
 * and polled signals. A FolderList is opened on real directory trees built under a QTemporaryDir;
 * the tests check the path entries above the open folder, its subfolders below them, the
 * folderChosen signal from clicks and keys, and that a failed open changes nothing.
 */
#include "platform/Volumes.h"
#include "shell/QtPaths.h"
#include "widgets/DriveList.h"
#include "widgets/FolderList.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace salvora;
using namespace salvora::gui;
namespace fs = std::filesystem;

namespace {

// Collects the entry texts in list order, so a whole DriveList can be checked in one QCOMPARE.
QStringList names(const QComboBox& list) {
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.itemText(i);
    return shown;
}

// The same for a FolderList, read through its QListWidget items.
QStringList names(const QListWidget& list) {
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.item(i)->text();
    return shown;
}

// A drive list over volumes the test plugs in and pulls out.
struct Drives {
    // Starts with the system volume only; each test assigns or appends to it before polling.
    std::vector<fs::path> volumes{defaultVolume()};
    // The lambda captures this, so every poll reads the vector as it is at that moment. volumes is
    // declared first, so it is built before list and exists whenever the lambda runs.
    DriveList list{nullptr, [this] { return volumes; }};
};

// These paths are only reported by the lambda; the drive tests never create them on disk.
const fs::path kStickA = defaultVolume() / "stick-a";
const fs::path kStickB = defaultVolume() / "stick-b";

} // namespace

class PickersTest : public QObject {
    Q_OBJECT
private slots:
    void drivesAreNamedByTheirRootFolder();
    void choiceKeptWhenOtherDrivesComeAndGo();
    void driveInUseGoneFallsBackToTheSystemDrive();
    void choiceThatCannotBeOpenedIsTakenBack();
    void shownListFollowsDrivesOnItsOwn();
    void folderListShowsThePathAndTheSubfolders();
    void unreadableFolderLeavesTheListAsItWas();
    void enterChoosesTheCurrentFolder();
};

void PickersTest::drivesAreNamedByTheirRootFolder() {
    Drives drives;
    drives.volumes.push_back(kStickA);
    drives.list.poll();
    // Entries follow the order of the vector, and the first volume is the drive in use until
    // setDrive is called.
    QCOMPARE(names(drives.list), (QStringList{pathText(defaultVolume()), pathText(kStickA)}));
    QCOMPARE(drives.list.currentText(), pathText(defaultVolume()));
    QCOMPARE(drives.list.drive(), defaultVolume());
}

void PickersTest::choiceKeptWhenOtherDrivesComeAndGo() {
    Drives drives;
    drives.volumes = {defaultVolume(), kStickB};
    drives.list.poll();
    // The spy is created after setDrive, so it counts only driveGone signals raised by the polls
    // that follow.
    drives.list.setDrive(kStickB);
    QSignalSpy gone(&drives.list, &DriveList::driveGone);

    // A drive plugged in before the chosen one moves it down the list.
    drives.volumes = {defaultVolume(), kStickA, kStickB};
    drives.list.poll();
    QCOMPARE(drives.list.count(), 3);
    QCOMPARE(drives.list.currentText(), pathText(kStickB));

    // Stick A is pulled out; it is not the drive in use, so the choice stays and no driveGone is
    // expected.
    drives.volumes = {defaultVolume(), kStickB};
    drives.list.poll();
    QCOMPARE(drives.list.currentText(), pathText(kStickB));
    QCOMPARE(drives.list.drive(), kStickB);
    QCOMPARE(gone.count(), 0);
}

void PickersTest::driveInUseGoneFallsBackToTheSystemDrive() {
    Drives drives;
    drives.volumes = {defaultVolume(), kStickA, kStickB};
    drives.list.poll();
    drives.list.setDrive(kStickA);
    QSignalSpy gone(&drives.list, &DriveList::driveGone);
    QSignalSpy polled(&drives.list, &DriveList::polled);
    // When the drive in use is reported gone, the list already shows the drive now in use.
    QString shownWhenTold;
    // Reads the shown text at the moment the signal fires, which proves the list was switched to
    // the system drive before listeners are told.
    connect(&drives.list, &DriveList::driveGone, this, [&] { shownWhenTold = drives.list.currentText(); });

    drives.volumes = {defaultVolume(), kStickB};
    drives.list.poll();
    // One poll that loses the drive in use gives one driveGone and one polled.
    QCOMPARE(gone.count(), 1);
    QCOMPARE(polled.count(), 1);
    QCOMPARE(drives.list.drive(), defaultVolume());
    QCOMPARE(shownWhenTold, pathText(defaultVolume()));
    QCOMPARE(names(drives.list), (QStringList{pathText(defaultVolume()), pathText(kStickB)}));

    // Told once: the next look at the same drives changes nothing.
    drives.list.poll();
    // polled fires on every poll, driveGone only on the poll where the drive disappears.
    QCOMPARE(gone.count(), 1);
    QCOMPARE(polled.count(), 2);
}

void PickersTest::choiceThatCannotBeOpenedIsTakenBack() {
    Drives drives;
    drives.volumes = {defaultVolume(), kStickA};
    drives.list.poll();
    QSignalSpy chosen(&drives.list, &DriveList::driveChosen);

    // The user picks the stick; its screen finds it empty and shows the drive in use again.
    QTest::keyClick(&drives.list, Qt::Key_Down);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.front().front().value<fs::path>(), kStickA);
    QCOMPARE(drives.list.drive(), defaultVolume());
    drives.list.showDrive();
    QCOMPARE(drives.list.currentText(), pathText(defaultVolume()));

    // Opened: the stick is the drive in use from now on.
    drives.list.setDrive(kStickA);
    drives.volumes.push_back(kStickB);
    drives.list.poll();
    QCOMPARE(drives.list.currentText(), pathText(kStickA));
}

void PickersTest::shownListFollowsDrivesOnItsOwn() {
    Drives drives;
    // No poll() is called here: QTRY_COMPARE keeps rechecking until its timeout, so a visible list
    // must poll by itself to reach two entries.
    drives.list.show();
    drives.volumes.push_back(kStickA);
    QTRY_COMPARE(drives.list.count(), 2);
    drives.list.hide();
}

void PickersTest::folderListShowsThePathAndTheSubfolders() {
    QTemporaryDir dir;
    // pathOf turns the Qt path text into an fs::path for the std::filesystem calls.
    const fs::path drive = pathOf(dir.path());
    const fs::path folder = drive / "payroll" / "2026";
    for (const char* name : {"gamma", "Beta", "alpha", ".hidden"})
        fs::create_directories(folder / name);
    // A plain file next to the folders, which must not be listed.
    std::ofstream(folder / "SVASCII.DAT") << "not a folder";

    FolderList list;
    QVERIFY(list.open(folder, drive));
    // The drive root comes first, then one entry for each folder down to the open one, then its
    // subfolders in case-insensitive order; ".hidden" and the file are left out.
    QCOMPARE(names(list), (QStringList{pathText(drive), "payroll", "2026", "alpha", "Beta", "gamma"}));
    // Row 2 is "2026", the open folder itself, not its first subfolder.
    QCOMPARE(list.currentRow(), 2);
    QCOMPARE(list.folder(), folder);

    // Every entry chooses its own folder, the ones above as well as the ones below.
    QSignalSpy chosen(&list, &FolderList::folderChosen);
    // Rows 0 and 1 are folders above the open one; row 4 is "Beta" (rows 0 drive, 1 payroll, 2
    // 2026, 3 alpha, 4 Beta).
    for (const auto& [row, expected] : {std::pair{0, drive}, {1, drive / "payroll"}, {4, folder / "Beta"}}) {
        // Raises itemClicked without a mouse event; takeFirst empties the spy, so each check sees
        // only the signal of its own row.
        emit list.itemClicked(list.item(row));
        QCOMPARE(chosen.takeFirst().front().value<fs::path>(), expected);
    }

    // Opened at the drive root, the list holds only the root entry and its single subfolder, with
    // the root current.
    QVERIFY(list.open(drive, drive));
    QCOMPARE(names(list), (QStringList{pathText(drive), "payroll"}));
    QCOMPARE(list.currentRow(), 0);
}

void PickersTest::unreadableFolderLeavesTheListAsItWas() {
    QTemporaryDir dir;
    const fs::path drive = pathOf(dir.path());
    fs::create_directories(drive / "kept");
    FolderList list;
    QVERIFY(list.open(drive, drive));
    // The folder does not exist, so open returns false, and the entries and folder() keep their
    // earlier values.
    QVERIFY(!list.open(drive / "gone", drive));
    QCOMPARE(names(list), (QStringList{pathText(drive), "kept"}));
    QCOMPARE(list.folder(), drive);
}

void PickersTest::enterChoosesTheCurrentFolder() {
    QTemporaryDir dir;
    const fs::path drive = pathOf(dir.path());
    fs::create_directories(drive / "april");
    fs::create_directories(drive / "march" / "accounts");
    FolderList list;
    QVERIFY(list.open(drive, drive));
    QSignalSpy chosen(&list, &FolderList::folderChosen);
    // The handler opens each chosen folder in the same list, so Return both chooses a folder and
    // changes the listing.
    connect(&list, &FolderList::folderChosen, this,
            [&](const fs::path& folder) { list.open(folder, drive); });

    // Type-ahead on "ma" skips "april" and lands on "march".
    QTest::keyClicks(&list, "ma");
    // Return emits folderChosen for the current item, here drive/march.
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.front().front().value<fs::path>(), drive / "march");
    QCOMPARE(list.currentItem()->text(), QString("march"));

    // The next letters name a subfolder of the folder now open, not a longer name of the one before.
    QTest::keyClicks(&list, "a");
    QCOMPARE(list.currentItem()->text(), QString("accounts"));
}

QTEST_MAIN(PickersTest)
#include "pickers_test.moc"
