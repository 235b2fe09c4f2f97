/*
 * Checks how unSecureFile picks between the working database and the protected copy found in the
 * application folder at a start, for each mix of missing, sound, truncated, empty and non-SQLite
 * content. Each case builds both files from one sound database and stamps a different company name
 * into each, so the chosen content can be read back afterwards. It then checks which content
 * became the working file, the name and unchanged bytes of the file set aside, and the single
 * dialog shown. A separate test checks that removeLeftovers deletes the temporary files of a
 * killed run and keeps every other file.
 */
#include "DataTestSupport.h"
#include "common/ScriptedDialogs.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"

#include <algorithm>

namespace salvora::data {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;

// What lies in the application folder at a start, whatever an earlier run was doing when it stopped.
enum class Content { Missing, Sound, Truncated, Empty, NotSqlite };

// One parameter row; name also becomes the test's suffix through the naming lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct StartCase {
    const char* name;
    Content working;
    Content protectedFile;
    // Which file's content ends as the working file ("working", "protected"); empty when refused.
    const char* used;
    // The name the other file is set aside under, before its date ("" when nothing is set aside).
    const char* asideAs;
};

// An empty used marks a refusal: the test then expects nothing renamed or rewritten and a Critical
// dialog. An empty asideAs with a used file means only the working file may remain and no dialog
// appears.
const StartCase kCases[] = {
    {"TruncatedProtectedBesideGoodWorking", Content::Sound, Content::Truncated, "working",
     "SecureDB5.exe.damaged-"},
    {"EmptyProtectedBesideGoodWorking", Content::Sound, Content::Empty, "working", "SecureDB5.exe.damaged-"},
    {"TruncatedWorkingBesideGoodProtected", Content::Truncated, Content::Sound, "protected",
     "DBSalv5.accdb.damaged-"},
    {"ForeignWorkingBesideGoodProtected", Content::NotSqlite, Content::Sound, "protected",
     "DBSalv5.accdb.damaged-"},
    {"BothGoodTheWorkingIsNewer", Content::Sound, Content::Sound, "working", "SecureDB5.exe.older-"},
    {"NeitherSound", Content::Truncated, Content::NotSqlite, "", ""},
    {"OnlyProtected", Content::Missing, Content::Sound, "protected", ""},
    {"OnlyWorkingAfterAKill", Content::Sound, Content::Missing, "working", ""},
};

class StartState : public ::testing::TestWithParam<StartCase> {
protected:
    // The fixture's database is kept only as bytes and its file removed, so each case starts with
    // neither file and place() alone decides what exists.
    void SetUp() override {
        test::createWorkingDatabase(m_folder);
        m_sound = readBytes(m_files.working());
        fs::remove(m_files.working());
    }

    // A sound database whose company name tells the two files apart.
    std::string content(Content kind, const std::string& coName) {
        // The company name is written through a scratch copy and read back as bytes, so the sound,
        // truncated and empty variants all come from a database carrying that name.
        const auto scratch = m_folder.path() / "scratch";
        writeBytes(scratch, m_sound);
        ClsSalvora(scratch).runSQL("UPDATE tbl_Identity SET fld_CoName = ?", {coName});
        const auto bytes = readBytes(scratch);
        fs::remove(scratch);
        switch (kind) {
        case Content::Sound:
            return bytes;
        case Content::Truncated:
            // Keeps the first half, e.g. 8192 bytes become 4096, so the file starts like a
            // database but its body is cut.
            return bytes.substr(0, bytes.size() / 2);
        case Content::Empty:
            return {};
        case Content::NotSqlite:
            // 8192 'x' bytes: a non-empty file that is not a SQLite database.
            return std::string(8192, 'x');
        case Content::Missing:
            // Never reached through place(), which skips Missing; the empty string below only
            // completes the switch.
            break;
        }
        return {};
    }
    void place(const fs::path& file, Content kind, const std::string& coName) {
        // A Missing file is simply not written, so it stays absent.
        if (kind != Content::Missing)
            writeBytes(file, content(kind, coName));
    }
    // Sorted so that comparisons with an earlier listing or a literal list do not depend on
    // directory iteration order.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_folder.path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    test::TempFolder m_folder;
    // Initialised from m_folder, so m_folder must stay declared before it.
    AppFiles m_files = m_folder.files();
    std::string m_sound;
};

TEST_P(StartState, TheSoundFileIsUsedAndTheOtherSetAsideNeverDeleted) {
    const auto& c = GetParam();
    place(m_files.working(), c.working, "WORKING");
    place(m_files.protectedFile(), c.protectedFile, "PROTECTED");
    // Taken before the call so the test can prove that no byte of either file was lost or
    // rewritten.
    const auto workingBytes = readBytes(m_files.working());
    const auto protectedBytes = readBytes(m_files.protectedFile());
    const auto before = names();

    ScriptedDialogs dialogs;
    const bool ready = unSecureFile(m_files, dialogs);

    // Refusal: every file keeps its name and bytes, and the one Critical dialog names both paths.
    if (std::string(c.used).empty()) {
        EXPECT_FALSE(ready);
        EXPECT_EQ(names(), before);
        EXPECT_EQ(readBytes(m_files.working()), workingBytes);
        EXPECT_EQ(readBytes(m_files.protectedFile()), protectedBytes);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].icon, Icon::Critical);
        EXPECT_NE(dialogs.shown()[0].text.find(m_files.working().string()), std::string::npos);
        EXPECT_NE(dialogs.shown()[0].text.find(m_files.protectedFile().string()), std::string::npos);
        return;
    }
    // Once accepted the protected name is gone, and the stamped company name shows whose content
    // the working file now holds.
    ASSERT_TRUE(ready);
    EXPECT_FALSE(fs::exists(m_files.protectedFile()));
    const std::string coName = std::string(c.used) == "working" ? "WORKING" : "PROTECTED";
    EXPECT_EQ(ClsSalvora(m_files).returnRS("SELECT fld_CoName FROM tbl_Identity").field("fld_CoName").text(),
              coName);
    const auto all = names();
    if (std::string(c.asideAs).empty()) {
        EXPECT_EQ(all, std::vector<std::string>{kWorkingFileName});
        EXPECT_TRUE(dialogs.shown().empty());
        return;
    }
    // Exactly two files remain, the working file and the one set aside; rfind at position 0 checks
    // that the aside name starts with the expected prefix, and its bytes must match the file it
    // came from.
    ASSERT_EQ(all.size(), 2u);
    const auto& aside = all[0] == kWorkingFileName ? all[1] : all[0];
    EXPECT_EQ(aside.rfind(c.asideAs, 0), 0u) << aside;
    const bool protectedAside = aside.starts_with(kProtectedFileName);
    EXPECT_EQ(readBytes(m_folder.path() / aside), protectedAside ? protectedBytes : workingBytes);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Exclamation);
    EXPECT_NE(dialogs.shown()[0].text.find(aside), std::string::npos) << dialogs.shown()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Leftovers, StartState, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Only the listed temporary names may go; the protected file, the parameter files, an earlier
// set-aside file and the lock file must survive removeLeftovers.
TEST(Leftovers, TemporaryFilesOfAnInterruptedRunGoAndNothingElse) {
    test::TempFolder folder;
    const auto files = folder.files();
    for (const char* name : {"SecureDB5.exe.tmp", "DBSalv5.accdb.tmp", "DBSalv5.accdb.tmp-journal",
                             "Temp.accdb", "DBSalv5O.accdb", "bkParam.ini.tmp"})
        writeBytes(files.file(name), "left by a kill");
    for (const char* name : {"SecureDB5.exe", "bkParam.ini", "Param.ini",
                             "SecureDB5.exe.damaged-20261213-101500", "salvora.lock"})
        writeBytes(files.file(name), "kept");
    removeLeftovers(files);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"Param.ini", "SecureDB5.exe", "SecureDB5.exe.damaged-20261213-101500",
                                        "bkParam.ini", "salvora.lock"}));
}

} // namespace
} // namespace salvora::data
