#include "../session/SessionFixture.h"

#include "data/ParamUpdate.h"
#include "session/LoadStep.h"

namespace salvora::data {
namespace {

class ParamUpdate : public testing::SessionFixture {
protected:
    std::string desc(int type, const std::string& code) const {
        auto rs =
            db().returnRS("SELECT fld_ParamDesc FROM tbl_Param WHERE fld_ParamType = ? AND fld_ParamCode = ?",
                          {type, code});
        return rs.eof() ? "<none>" : rs.field("fld_ParamDesc").text();
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(m_folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void seed() const {
        db().runSQL("INSERT INTO tbl_Param (fld_ParamType, fld_ParamCode, fld_ParamDesc) VALUES "
                    "(3, 'ZZZ1', 'KEEP ME'), (3, 'ZZZ2', 'OLD NAME'), (3, 'ZZZ3', 'GOES AWAY')");
    }
};

TEST_F(ParamUpdate, AddChangeDeleteAndSkips) {
    seed();
    // ZZZ1 already exists, so its A line leaves KEEP ME and only E changes a description. An
    // unknown action, a line without an action and a blank line are skipped, and both CRLF and a
    // bare LF end a line.
    const std::string content = "3ZZZ1      AADDED TWICE\r\n"
                                "3ZZZ2      ENEW NAME\r\n"
                                "3ZZZ3      D\r\n"
                                "3ZZZ4      AO'NEIL \"QUOTED\" BANK\r\n"
                                "3ZZZ5      XNOT APPLIED\r\n"
                                "3ZZZ6\r\n"
                                "\r\n"
                                "4CÉ        ACÔTE D'IVOIRE\r\n"
                                "3ZZZ7      A" +
                                std::string(500, 'L') + "\n";
    write("Param.ini", content);
    applyParamUpdate(files());
    EXPECT_EQ(desc(3, "ZZZ1"), "KEEP ME");
    EXPECT_EQ(desc(3, "ZZZ2"), "NEW NAME");
    EXPECT_EQ(desc(3, "ZZZ3"), "<none>");
    EXPECT_EQ(desc(3, "ZZZ4"), "O'NEIL \"QUOTED\" BANK");
    EXPECT_EQ(desc(3, "ZZZ5"), "<none>");
    EXPECT_EQ(desc(3, "ZZZ6"), "<none>");
    EXPECT_EQ(desc(4, "CÉ"), "CÔTE D'IVOIRE");
    EXPECT_EQ(desc(3, "ZZZ7"), std::string(500, 'L'));
    EXPECT_FALSE(exists("Param.ini"));
    // The backup holds the file's bytes unchanged, CRLFs included.
    EXPECT_EQ(readFile("bkParam.ini"), content);

    // Applying the same file again gives the same result.
    const auto params = count("tbl_Param");
    write("Param.ini", content);
    applyParamUpdate(files());
    // The A lines find their codes present and the D line finds nothing to delete, so no row is
    // added or lost.
    EXPECT_EQ(count("tbl_Param"), params);
    EXPECT_EQ(desc(3, "ZZZ2"), "NEW NAME");
}

TEST_F(ParamUpdate, EmptyFileIsKeptAsCopyAndDeleted) {
    // The older backup must be replaced even by an empty update.
    write("bkParam.ini", "an older update");
    write("Param.ini", "");
    const auto params = count("tbl_Param");
    applyParamUpdate(files());
    EXPECT_FALSE(exists("Param.ini"));
    EXPECT_EQ(readFile("bkParam.ini"), "");
    EXPECT_EQ(count("tbl_Param"), params);
}

TEST_F(ParamUpdate, TypeThatIsNotADigitStopsWithEarlierLinesAppliedAndTheFileKept) {
    seed();
    write("Param.ini", "3ZZZ2      ENEW NAME\nXZZZ1      EBROKEN\n3ZZZ3      D\n");
    session::Session s;
    // Run through the load step, the error is shown as one message and the call returns.
    session::runLoadStep(s, files(), m_dialogs);
    ASSERT_EQ(m_dialogs.texts().size(), 1u);
    EXPECT_TRUE(m_dialogs.texts()[0].starts_with("Error frmLogin-Load Form: 13 ")) << m_dialogs.texts()[0];
    // The first line was applied before the bad second line stopped the run, and the third was
    // never reached.
    EXPECT_EQ(desc(3, "ZZZ2"), "NEW NAME");
    EXPECT_EQ(desc(3, "ZZZ1"), "KEEP ME");
    EXPECT_EQ(desc(3, "ZZZ3"), "GOES AWAY");
    // Param.ini stays, so the update can be applied again.
    EXPECT_TRUE(exists("Param.ini"));
}

} // namespace
} // namespace salvora::data
