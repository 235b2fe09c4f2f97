/*
 * Tests the durable file operations: writing or replacing a target through a temporary name, and
 * copying, renaming and removing. Each test checks the resulting content and the exact set of
 * names left in its folder. The fixture gives every test an empty folder named after that test and
 * deletes it afterwards, so names() sees only what that test made. Failure cases check the thrown
 * error, that the earlier target content survives, and that no temporary is left beside it.
 */
#include "platform/DurableFile.h"
#include "TestFiles.h"
#include "common/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <stdexcept>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

namespace fs = std::filesystem;

using salvora::test::readBytes;
using salvora::test::writeBytes;

class DurableFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the current test keeps tests apart. remove_all first clears
        // anything a crashed earlier run left there.
        m_folder = fs::temp_directory_path() / "salvora-tests" / "DurableFile" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_target = m_folder / "AB12_V42_20250325.DAT";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_folder))
            found.push_back(entry.path().filename().string());
        // directory_iterator promises no order, so sorting lets tests compare against a fixed
        // vector such as {target, "copy"}.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path m_folder;
    fs::path m_target;
};

TEST_F(DurableFile, WritesANewFileAndReplacesAnOldOneLeavingNoTemporary) {
    salvora::writeFileDurably(m_target, "first");
    EXPECT_EQ(readBytes(m_target), "first");
    // With the target made read-only, the next write still has to succeed. Replacing therefore
    // cannot depend on opening the old file for writing.
    fs::permissions(m_target, fs::perms::owner_read);
    salvora::writeFileDurably(m_target, std::string(100000, 'x'));
    EXPECT_EQ(readBytes(m_target), std::string(100000, 'x'));
    // Only the target name remains, so the temporary used by both writes is gone.
    EXPECT_EQ(names(), std::vector<std::string>{m_target.filename().string()});
}

TEST_F(DurableFile, AFailingWriteLeavesTheTargetAsItWas) {
    writeBytes(m_target, "the previous file");
    // replaceFile hands the callback the temporary path. Here the callback writes part of a file
    // and then throws. The same std::runtime_error must reach the caller, the target must be
    // untouched and the temporary must be discarded.
    EXPECT_THROW(salvora::replaceFile(m_target,
                                      [](const fs::path& temporary) {
                                          writeBytes(temporary, "half of the new");
                                          throw std::runtime_error("write failed");
                                      }),
                 std::runtime_error);
    EXPECT_EQ(readBytes(m_target), "the previous file");
    EXPECT_EQ(names(), std::vector<std::string>{m_target.filename().string()});
}

#ifdef _WIN32
// Windows cannot replace a file that another handle holds open: a clear error, the old file intact and
// no temporary left behind.
TEST_F(DurableFile, AFileHeldOpenElsewhereIsNotReplacedAndStaysAsItWas) {
    writeBytes(m_target, "the previous file");
    // The holder stays open across the write and is closed before the read-back, so the read sees
    // the file as the refused replace left it.
    std::ifstream holder(m_target, std::ios::binary);
    ASSERT_TRUE(holder);
    EXPECT_THROW(salvora::writeFileDurably(m_target, "the new file"), salvora::Error);
    holder.close();
    EXPECT_EQ(readBytes(m_target), "the previous file");
    EXPECT_EQ(names(), std::vector<std::string>{m_target.filename().string()});
}
#else
// The file-size limit makes the system refuse the write itself, as a full disk does.
TEST_F(DurableFile, AWriteRefusedByTheSystemIsAnErrorAndTheTargetStays) {
    writeBytes(m_target, "the previous file");
    // Ignoring SIGXFSZ keeps the process alive when the limit is exceeded, so the write call fails
    // with EFBIG and the code under test has to report it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 4096 bytes is far below the 100000 written, so the refusal comes partway through filling the
    // temporary.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        salvora::writeFileDurably(m_target, std::string(100000, 'x'));
    } catch (const salvora::Error& e) {
        failed = true;
        // The error carries the system errno and names the file system as its source.
        EXPECT_EQ(e.number(), EFBIG);
        EXPECT_EQ(e.source(), "File system");
    }
    // The limit and signal handler are restored outside the try, before any check, so the thrown
    // and not-thrown paths both restore them for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(readBytes(m_target), "the previous file");
    EXPECT_EQ(names(), std::vector<std::string>{m_target.filename().string()});
}
#endif

TEST_F(DurableFile, ALeftoverTemporaryOfAnInterruptedRunIsReplaced) {
    // A file already at the temporary name, as a killed run would leave it, must not block the
    // next write. It is copied first so that its content can be read afterwards.
    writeBytes(salvora::temporaryNameFor(m_target), "left by a kill");
    salvora::copyFileDurably(salvora::temporaryNameFor(m_target), m_folder / "copy");
    salvora::writeFileDurably(m_target, "new");
    EXPECT_EQ(readBytes(m_target), "new");
    EXPECT_EQ(readBytes(m_folder / "copy"), "left by a kill");
    // The old temporary is gone after the write, and the copy made from it is untouched.
    EXPECT_EQ(names(), (std::vector<std::string>{m_target.filename().string(), "copy"}));
}

TEST_F(DurableFile, CopyOfAMissingSourceIsAnErrorAndChangesNothing) {
    writeBytes(m_target, "kept");
    // A missing source throws before anything touches the destination.
    EXPECT_THROW(salvora::copyFileDurably(m_folder / "missing", m_target), salvora::Error);
    EXPECT_EQ(readBytes(m_target), "kept");
    EXPECT_EQ(names(), std::vector<std::string>{m_target.filename().string()});
}

TEST_F(DurableFile, RenameMovesTheWholeFileAndRemoveForgetsIt) {
    writeBytes(m_folder / "DBSalv5.accdb", "database");
    salvora::renameDurably(m_folder / "DBSalv5.accdb", m_folder / "SecureDB5.exe");
    EXPECT_EQ(names(), std::vector<std::string>{"SecureDB5.exe"});
    EXPECT_EQ(readBytes(m_folder / "SecureDB5.exe"), "database");
    // Renaming a source that no longer exists is an error.
    EXPECT_THROW(salvora::renameDurably(m_folder / "DBSalv5.accdb", m_folder / "SecureDB5.exe"),
                 salvora::Error);
    salvora::removeFileDurably(m_folder / "SecureDB5.exe");
    // Removing a file that is already gone succeeds silently, so the second call must not throw.
    salvora::removeFileDurably(m_folder / "SecureDB5.exe");
    EXPECT_TRUE(names().empty());
}

TEST_F(DurableFile, AMissingFolderIsAnError) {
    // A missing parent folder makes the write throw.
    EXPECT_THROW(salvora::writeFileDurably(m_folder / "missing" / "file", "x"), salvora::Error);
}

} // namespace
