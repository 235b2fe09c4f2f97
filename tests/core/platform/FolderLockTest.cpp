/*
 * Tests FolderLock::acquire. It locks an application folder through a salvora.lock file inside it
 * and returns an empty result, not an exception, when the folder is already held. The lock follows
 * its object: moving it keeps the folder held, and only destroying the last owner frees it. It
 * also holds across processes, both a forked child and the real executable, and is freed when the
 * holder is killed. A leftover lock file alone does not block.
 */
#include "platform/FolderLock.h"
#include "TestFiles.h"
#include "TestProcess.h"
#include "common/Error.h"

#include <gtest/gtest.h>

#include <fstream>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / "salvora-tests" / "FolderLock" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_F(FolderLockTest, ASecondHolderIsRefusedUntilTheFirstHasGone) {
    auto first = salvora::FolderLock::acquire(m_folder);
    ASSERT_TRUE(first);
    EXPECT_TRUE(fs::exists(m_folder / "salvora.lock"));
    // Even within one process a second acquire is refused while the first is held.
    EXPECT_FALSE(salvora::FolderLock::acquire(m_folder));
    auto moved = std::move(*first);
    first.reset();
    EXPECT_FALSE(salvora::FolderLock::acquire(m_folder));
    { auto gone = std::move(moved); }
    // Moving the lock out and resetting the emptied holder kept the folder locked. Only destroying
    // gone in the block above frees it.
    EXPECT_TRUE(salvora::FolderLock::acquire(m_folder));
}

#ifndef _WIN32 // the child process comes from fork()
// The lock holds against another process and goes with it, however that process ends.
TEST_F(FolderLockTest, AnotherProcessHoldsTheLockUntilItDies) {
    // The pipe makes the parent wait until the child has tried to lock, so the parent's own
    // attempt cannot come first.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto lock = salvora::FolderLock::acquire(m_folder);
        const char held = lock ? 'y' : 'n';
        [[maybe_unused]] const auto written = write(ready[1], &held, 1);
        // pause keeps the child alive, still holding the lock, until it is killed.
        pause();
        // _exit ends the child without running exit handlers inherited from the test process.
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(salvora::FolderLock::acquire(m_folder));
    // SIGKILL gives the child no chance to clean up, so the acquire afterwards shows the release
    // does not rest on the holder's own code.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(salvora::FolderLock::acquire(m_folder));
}
#endif

// The real salvora executable, started while this process holds the folder, is refused and changes
// nothing; once the lock is released the next one runs (and here fails for want of a database).
TEST_F(FolderLockTest, ASecondSalvoraProcessIsRefusedWhileTheLockIsHeld) {
    // The output file sits beside the folder, not in it, so the entry count below sees only what
    // the refused process could have made.
    const fs::path output = m_folder.parent_path() / "second-process.txt";
    const std::vector<std::string> list{"--home", m_folder.string(), "list"};
    auto lock = salvora::FolderLock::acquire(m_folder);
    ASSERT_TRUE(lock);
    EXPECT_EQ(salvora::test::runProcess(SALVORA_EXECUTABLE, list, output), 1);
    EXPECT_NE(salvora::test::readBytes(output).find("Salvora is already running with the application folder"),
              std::string::npos)
        << salvora::test::readBytes(output);
    // The folder still holds only the lock file, so the refused run created nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
    lock.reset();
    // Only the absence of the refusal is checked here, not the exit status.
    salvora::test::runProcess(SALVORA_EXECUTABLE, list, output);
    EXPECT_EQ(salvora::test::readBytes(output).find("already running"), std::string::npos)
        << salvora::test::readBytes(output);
    fs::remove(output);
}

TEST_F(FolderLockTest, ALockFileLeftByADeadProcessDoesNotBlock) {
    // A lock file with content, left behind with no live holder, must not refuse the lock.
    std::ofstream(m_folder / "salvora.lock") << "12345\n";
    EXPECT_TRUE(salvora::FolderLock::acquire(m_folder));
}

TEST_F(FolderLockTest, AMissingFolderIsAnErrorAndTheRefusalNamesTheFolder) {
    EXPECT_THROW(salvora::FolderLock::acquire(m_folder / "missing"), salvora::Error);
    // The refusal message names the folder exactly as given.
    EXPECT_EQ(salvora::alreadyRunningMessage("clerk/salvora"),
              "Salvora is already running with the application folder clerk/salvora.");
}

} // namespace
