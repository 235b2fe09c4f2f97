/*
 * Tests the upload side of the entry screen. They check that parameter lists come back in
 * delivered order, that the payment-type list is built from type-0 parameters, and how the payroll
 * file is found in a folder. They also check that the upload panel opens for screen "1" but not
 * for screen "0".
 */
#include "entry/EntryTestSupport.h"
#include "entry/ParamLists.h"
#include "entry/PayrollFolder.h"

namespace salvora::entry::test {

using data::test::TempFolder;

class UploadPanelTest : public EntryFixture {};

TEST_F(UploadPanelTest, ParameterListsInDeliveredOrderAndPaymentTypes) {

    // ASSERT is used rather than EXPECT because front() on an empty list would be undefined.
    const auto banks = paramList(db(), kParamBanks);
    ASSERT_FALSE(banks.empty());
    EXPECT_EQ(banks.front().code, "ORVB");
    EXPECT_EQ(paramList(db(), kParamIdTypes),
              (std::vector<ParamItem>{{"0", "NEW IC"}, {"1", "OLD IC"}, {"2", "PASSPORT"}}));

    // A type-0 row with the spaced code " a9 " is inserted but does not appear in the expected
    // list. The description updated to 'Income Tax' comes back as "INCOME TAX", and the list is
    // expected in the order 3, 4, 5, 999, A.
    db().runSQL(
        "INSERT INTO tbl_Param (fld_ParamType, fld_ParamCode, fld_ParamDesc) VALUES (0, ' a9 ', 'x')");
    db().runSQL(
        "UPDATE tbl_Param SET fld_ParamDesc = 'Income Tax' WHERE fld_ParamType = 0 AND fld_ParamCode = '5'");
    EXPECT_EQ(
        paymentTypeList(db()),
        (std::vector<ParamItem>{
            {"3", "EPF"}, {"4", "SOCSO"}, {"5", "INCOME TAX"}, {"999", "LOANS REPAYMENT"}, {"A", "EIS"}}));
}

TEST(PayrollFolder, FindsThePayrollFileInAnyCase) {
    TempFolder folder;
    // An empty folder and a path that does not exist both give a false result.
    EXPECT_FALSE(chkFileExist(folder.path()));
    EXPECT_FALSE(chkFileExist(folder.path() / "missing"));

    // A directory named exactly like the payroll file, and a regular file whose name only starts
    // with it, are both passed over.
    std::filesystem::create_directory(folder.path() / "SVASCII.DAT");
    data::test::writeBytes(folder.path() / "SVASCII.DAT.bak", "x");
    EXPECT_FALSE(chkFileExist(folder.path())) << "a folder of that name or a longer name is no payroll file";

    std::filesystem::remove(folder.path() / "SVASCII.DAT");
    // The match ignores letter case and returns the path spelled as it is on disk, not as
    // "SVASCII.DAT".
    data::test::writeBytes(folder.path() / "SvAscii.dat", "x");
    EXPECT_EQ(chkFileExist(folder.path()), folder.path() / "SvAscii.dat");
}

TEST_F(UploadPanelTest, OpensOnlyForPayrollSystemData) {
    // Screen "0" refuses the upload with an exclamation icon and leaves the list panel and
    // navigation as they were.
    DataMgmt manual = screen("0");
    manual.load();
    const Outcome refused = manual.upData();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "This option is only available for System Type 2: Payroll System Data.");
    EXPECT_EQ(refused.icon, Icon::Exclamation);
    EXPECT_EQ(manual.panel(), Panel::List);
    EXPECT_TRUE(manual.navEnabled());

    // Screen "1" switches to the upload panel and disables navigation and the upload button while
    // enabling view record. setDefaultFrame then reverses each of these and restores the
    // view-record title.
    DataMgmt automatic = screen("1");
    automatic.load();
    ASSERT_TRUE(automatic.upData().ok);
    EXPECT_EQ(automatic.panel(), Panel::Upload);
    EXPECT_EQ(automatic.title(), "  Data Management - Upload Payroll Data");
    EXPECT_FALSE(automatic.navEnabled());
    EXPECT_FALSE(automatic.upDataEnabled());
    EXPECT_TRUE(automatic.viewRecEnabled());

    automatic.setDefaultFrame();
    EXPECT_EQ(automatic.panel(), Panel::List);
    EXPECT_EQ(automatic.title(), "  Data Management - View Record");
    EXPECT_TRUE(automatic.navEnabled());
    EXPECT_TRUE(automatic.upDataEnabled());
    EXPECT_FALSE(automatic.viewRecEnabled());
}

} // namespace salvora::entry::test
