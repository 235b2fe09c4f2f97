/*
 * Drives the employee data-entry screen DataMgmt through EntryFixture and checks both its visible
 * state (panel, mode string, title, buttons, pages) and the rows it leaves in tbl_Transaction. A
 * typical path opens the list with load(), goes to the employee panel through addRecord or
 * openLine and updSalary, saves the employee, which moves to the payments panel, and walks back
 * with the return methods. Each employee owns several rows that share its bank and account number:
 * an AcType '0' salary row plus one row per payment type or loan account. Further tests cover the
 * record limit, duplicate and check-digit refusals, forced correction of an all-zero IC,
 * unsaved-edit detection, paging, and the routine name attached to a failing write.
 */
#include "EntryTestSupport.h"
#include "data/Transaction.h"
#include "entry/EntryMessages.h"
#include "entry/PaymentTypes.h"
#include "entry/RoutineError.h"

#include <functional>

namespace salvora::entry::test {
namespace {

// Shared helpers on top of EntryFixture's screen, rows and queries.
class DataMgmtTest : public EntryFixture {
protected:
    // Adds a new employee through the panel; the screen is then on the payment panel.
    Outcome addEmployee(DataMgmt& screen, const std::string& name, const std::string& bank,
                        const std::string& acNo, const std::string& icNo = "810101145515",
                        Money salary = rm(250000)) {
        // addRecord must succeed first so the form is the new-employee form; the leave handlers
        // run as if the user tabbed out of each field, so saveRecord sees values already
        // normalised.
        EXPECT_TRUE(screen.addRecord().ok);
        screen.form().empName = name;
        screen.form().bank = bank;
        screen.form().acNo = acNo;
        screen.form().icNo = icNo;
        screen.form().salary = salary;
        leaveEmpName(screen.form());
        screen.leaveAcNo();
        return screen.saveRecord();
    }
};

TEST_F(DataMgmtTest, AddRecordLimitComesBeforeTheSystemTypeRefusal) {
    {
        auto db = this->db().getConnection();
        data::Transaction transaction(db);
        // 9999 rows with account numbers 1000000 to 1009998, written in one transaction so the
        // setup needs one commit.
        for (int i = 0; i < 9999; ++i)
            db.execute("INSERT INTO tbl_Transaction(fld_AcType, fld_AcBank, fld_OriAcNo, fld_Amount1) VALUES "
                       "('1', 'MBBE', ?, 0)",
                       {std::to_string(1000000 + i)});
        transaction.commit();
    }
    DataMgmt manual = screen();
    // At 9999 rows a manual screen may still add; it lands on the employee panel in add mode "A".
    EXPECT_TRUE(manual.addRecord().ok);
    EXPECT_EQ(manual.panel(), Panel::Employee);
    EXPECT_EQ(manual.mode(), "A");

    DataMgmt automatic = screen("1");
    // A screen opened with "1" refuses to add with kManualOnly while the table is below the limit.
    const Outcome refused = automatic.addRecord();
    EXPECT_EQ(refused.message, msg::kManualOnly);
    EXPECT_EQ(refused.icon, Icon::Exclamation);

    // The 10000th row: now both screens get the Critical kMaxRecords message, so the limit check
    // runs before the manual-only refusal.
    addRow("1", "MBBE", "99999999", "ONE TOO MANY", rm(1));
    for (DataMgmt* s : {&manual, &automatic}) {
        const Outcome outcome = s->addRecord();
        EXPECT_EQ(outcome.message, msg::kMaxRecords);
        EXPECT_EQ(outcome.icon, Icon::Critical);
    }
}

TEST_F(DataMgmtTest, SavingANewEmployeeWritesTheSalaryRowAndOpensPayments) {
    DataMgmt s = screen();
    s.load();
    ASSERT_TRUE(s.addRecord().ok);
    s.form().empName = "o'brien";
    leaveEmpName(s.form());
    // Two spaces in the staff ID become "0000000000" once the field is left, as the saved row
    // shows.
    s.form().empNo = "  ";
    leaveEmpNo(s.form());
    s.form().acNo = "8881123456781";
    s.form().salary = rm(123450);
    // leaveAcNo runs before saving; the 13-digit number is kept as typed in fld_OriAcNo and
    // fld_TxnAcNo and left-padded with five zeros to 18 digits in fld_AcNo.
    s.leaveAcNo();
    const Outcome saved = s.saveRecord();
    EXPECT_EQ(saved.message, msg::kSaved);
    EXPECT_EQ(s.panel(), Panel::Payments);
    EXPECT_EQ(s.mode(), "A");
    EXPECT_EQ(s.duplicateFlag(), "N");

    const auto row = db().returnRS("SELECT * FROM tbl_Transaction");
    EXPECT_EQ(row.recordCount(), 1u);
    EXPECT_EQ(row.field("fld_AcType").text(), "0");
    EXPECT_EQ(row.field("fld_OriAcNo").text(), "8881123456781");
    EXPECT_EQ(row.field("fld_TxnAcNo").text(), "8881123456781");
    EXPECT_EQ(row.field("fld_AcNo").text(), "000008881123456781");
    // The name typed in lower case is stored in upper case, apostrophe kept.
    EXPECT_EQ(row.field("fld_EmpName").text(), "O'BRIEN");
    EXPECT_EQ(row.field("fld_EmpNo").text(), "0000000000");
    EXPECT_EQ(row.field("fld_Amount1").money(), rm(123450));
    // A salary row has no second amount, unlike the EPF rows written by savePayment.
    EXPECT_TRUE(row.field("fld_Amount2").isNull());
    EXPECT_EQ(row.field("fld_PayRef").text(), "O'NEIL TRADING SDN B");
    EXPECT_EQ(row.field("fld_PayDesc").text(), "SALARY PAYMENT");
    EXPECT_EQ(row.field("fld_RecStatus").text(), "A");
    EXPECT_EQ(row.field("fld_WifeCode").text(), "0");
}

TEST_F(DataMgmtTest, DuplicateAccountIsRefusedAtTheSameBankOnly) {
    addRow("0", "ORVB", "1230123456783", "FIRST", rm(100));
    DataMgmt s = screen();
    // The number typed with dashes matches the stored plain digits at the same bank, so it is
    // refused, focus goes back to the account field, the duplicate flag becomes "Y" and the table
    // still holds one row.
    const Outcome refused = addEmployee(s, "SECOND", "ORVB", "123-012-345678-3");
    EXPECT_EQ(refused.message, msg::kDuplicate);
    EXPECT_EQ(refused.icon, Icon::Exclamation);
    EXPECT_EQ(refused.focusField, field::kAcNo);
    EXPECT_EQ(s.duplicateFlag(), "Y");
    EXPECT_EQ(count("1 = 1"), 1);

    DataMgmt other = screen();
    // The same number at another bank is not a duplicate and is saved as a second row.
    EXPECT_EQ(addEmployee(other, "SECOND", "MBBE", "1230123456783").message, msg::kSaved);
    EXPECT_EQ(count("fld_OriAcNo = '1230123456783'"), 2);
}

TEST_F(DataMgmtTest, AnAccountItsCheckRefusedIsNotSaved) {
    DataMgmt s = screen();
    // Differs from a valid number only in its last digit; the bank's check refuses it and nothing
    // is written.
    const Outcome refused = addEmployee(s, "ALI", "ORVB", "1230123456784");
    EXPECT_EQ(refused.message, "Invalid Orvane Deposit Account No.!");
    EXPECT_EQ(count("1 = 1"), 0);
}

TEST_F(DataMgmtTest, UpdateCopiesDetailsToEveryRowAndKeepsAmounts) {
    addRow("0", "ORVB", "1230123456783", "ALI", rm(300000), nullptr, {}, "A");
    addRow("3", "ORVB", "1230123456783", "ALI", rm(33000), rm(39000), "15165313");
    addRow("7", "ORVB", "1230123456783", "ALI", rm(50000), rm(0), "80350100006988");
    addRow("0", "ORVB", "4562123456787", "BALA", rm(100000));
    // Spouse code '1' on all three of ALI's rows, to prove an update of the employee keeps it.
    db().runSQL("UPDATE tbl_Transaction SET fld_WifeCode = '1' WHERE fld_OriAcNo = '1230123456783'");
    DataMgmt s = screen();
    s.load();
    ASSERT_TRUE(s.openLine(1).ok);
    EXPECT_EQ(s.mode(), "U");
    EXPECT_EQ(s.panel(), Panel::UpdateChoice);
    EXPECT_EQ(s.form().acNo, "123-012-345678-3");
    EXPECT_TRUE(s.form().accountLocked);
    s.updSalary();
    EXPECT_TRUE(s.employeeButtons().update);
    EXPECT_FALSE(s.employeeButtons().save);
    s.form().empName = "ALI BIN ABU";
    s.form().salary = rm(310000);
    EXPECT_EQ(s.updateRecord().message, msg::kUpdated);
    EXPECT_EQ(s.panel(), Panel::UpdateChoice);

    // Name reaches all three of ALI's rows, the spouse code stays '1', only the salary row takes
    // the new amount, the EPF and loan amounts stay as they were and BALA's row is untouched.
    EXPECT_EQ(count("fld_EmpName = 'ALI BIN ABU'"), 3);
    EXPECT_EQ(count("fld_WifeCode = '1' AND fld_OriAcNo = '1230123456783'"), 3);
    EXPECT_EQ(text("fld_Amount1", "fld_AcType = '0' AND fld_OriAcNo = '1230123456783'"), "310000");
    EXPECT_EQ(text("fld_Amount1 || '/' || fld_Amount2", "fld_AcType = '3'"), "33000/39000");
    EXPECT_EQ(text("fld_Amount1", "fld_AcType = '7'"), "50000");
    EXPECT_EQ(text("fld_EmpName", "fld_OriAcNo = '4562123456787'"), "BALA");
}

TEST_F(DataMgmtTest, DeleteRemovesOnlyTheEmployeesRowsAndMarksThePreviousLine) {
    addRow("0", "ORVB", "1230123456783", "ALI", rm(300000));
    addRow("3", "ORVB", "1230123456783", "ALI", rm(33000), rm(39000), "15165313");
    addRow("7", "ORVB", "1230123456783", "ALI", rm(50000), rm(0), "80350100006988");
    addRow("1", "MBBE", "1230123456783", "ALI", rm(100));
    addRow("0", "ORVB", "4562123456787", "BALA", rm(100000));
    addRow("0", "ORVB", "8881123456781", "CHONG", rm(100000));
    DataMgmt s = screen();
    s.load();
    // Same name and account: the list orders them by bank, so line 2 is the deposit account.
    ASSERT_TRUE(s.openLine(2).ok);
    ASSERT_EQ(s.form().bank, "ORVB");
    s.updSalary();
    // false stands for a declined confirmation: the message is kNotDeleted and all six rows
    // remain.
    EXPECT_EQ(s.deleteRecord(false).message, msg::kNotDeleted);
    EXPECT_EQ(count("1 = 1"), 6);

    ASSERT_TRUE(s.openLine(2).ok);
    s.updSalary();
    // Only the three ORVB rows of that account go, leaving the MBBE row and two other employees.
    EXPECT_EQ(s.deleteRecord(true).message, msg::kDeleted);
    EXPECT_EQ(count("fld_AcBank = 'ORVB' AND fld_OriAcNo = '1230123456783'"), 0);
    EXPECT_EQ(count("1 = 1"), 3);
    EXPECT_EQ(s.panel(), Panel::List);
    EXPECT_EQ(s.mode(), "");
    EXPECT_TRUE(s.navEnabled());
    EXPECT_EQ(text("fld_AcBank", "fld_RecStatus = 'A'"), "MBBE");
    EXPECT_EQ(s.list().page().highlighted, 1);
}

TEST_F(DataMgmtTest, NewEmployeeWithEpfAndZeroIcIsForcedToCorrectIt) {
    DataMgmt s = screen();
    s.load();
    // An all-zero IC is accepted at the first save; the check comes only once an EPF payment (type
    // 3) exists.
    ASSERT_EQ(addEmployee(s, "ALI", "ORVB", "1230123456783", "000000000000").message, msg::kSaved);
    EXPECT_EQ(s.savePayment({"3", "3", "15165313", rm(10000), rm(13000)}).message, msg::kSaved);

    EXPECT_TRUE(s.returnFromPayments().ok);
    // With EPF saved and a zero IC the screen is held in mode "E": return, save, delete and list
    // navigation are disabled and only Update is offered.
    EXPECT_EQ(s.mode(), "E");
    EXPECT_EQ(s.panel(), Panel::Employee);
    EXPECT_FALSE(s.employeeButtons().returnEnabled);
    EXPECT_TRUE(s.employeeButtons().update);
    EXPECT_FALSE(s.employeeButtons().save);
    EXPECT_FALSE(s.employeeButtons().remove);
    EXPECT_FALSE(s.navEnabled());
    EXPECT_TRUE(s.form().accountLocked);
    EXPECT_EQ(s.form().acNo, "123-012-345678-3");

    // Neither update nor return is allowed until the IC is changed; the corrected IC then reaches
    // both the salary and the EPF row.
    EXPECT_EQ(s.updateRecord().message, msg::kInvalidIdUpdate);
    EXPECT_EQ(s.returnFromEmployee().message, msg::kInvalidNewIc);
    s.form().icNo = "810101145515";
    EXPECT_EQ(s.updateRecord().message, msg::kUpdated);
    EXPECT_EQ(s.panel(), Panel::List);
    EXPECT_EQ(s.mode(), "");
    EXPECT_EQ(count("fld_IDNo = '810101145515'"), 2);
}

TEST_F(DataMgmtTest, ExistingEmployeeWithEpfAndZeroIcIsForcedToCorrectIt) {
    addRow("0", "ORVB", "1230123456783", "ALI", rm(300000));
    addRow("3", "ORVB", "1230123456783", "ALI", rm(33000), rm(39000), "15165313");
    db().runSQL("UPDATE tbl_Transaction SET fld_IDNo = '000000000000'");
    DataMgmt s = screen();
    s.load();
    ASSERT_TRUE(s.openLine(1).ok);
    EXPECT_EQ(s.title(), kTitleEdit);
    s.updPayment();
    EXPECT_EQ(s.panel(), Panel::Payments);
    EXPECT_EQ(s.payments().page().rowCount, 1);
    s.returnFromPayments();
    // Returning from payments of an existing employee with EPF and a zero IC gives mode "UE" on
    // the employee panel, not the choice panel.
    EXPECT_EQ(s.mode(), "UE");
    EXPECT_EQ(s.panel(), Panel::Employee);
    s.form().icNo = "810101145515";
    EXPECT_EQ(s.updateRecord().message, msg::kUpdated);
    EXPECT_EQ(s.panel(), Panel::UpdateChoice);
    // updCancel goes back to the list and restores the view title.
    s.updCancel();
    EXPECT_EQ(s.panel(), Panel::List);
    EXPECT_EQ(s.mode(), "");
    EXPECT_EQ(s.title(), kTitleView);
}

TEST_F(DataMgmtTest, ReturnFromTheEmployeePanelRestoresTheSnapshot) {
    addRow("0", "ORVB", "1230123456783", "ALI", rm(300000));
    DataMgmt s = screen();
    s.load();
    s.openLine(1);
    s.updSalary();
    s.form().empName = "CHANGED";
    // Return discards the edit and restores the form taken when the line was opened.
    EXPECT_TRUE(s.returnFromEmployee().ok);
    EXPECT_EQ(s.form().empName, "ALI");
    EXPECT_EQ(s.panel(), Panel::UpdateChoice);
    EXPECT_EQ(s.mode(), "U");

    DataMgmt adding = screen();
    adding.load();
    ASSERT_EQ(addEmployee(adding, "BALA", "ORVB", "1230123456783").message, msg::kDuplicate);
    // After a refused add, return goes straight back to an enabled list.
    EXPECT_TRUE(adding.returnFromEmployee().ok);
    EXPECT_EQ(adding.panel(), Panel::List);
    EXPECT_TRUE(adding.navEnabled());
}

TEST_F(DataMgmtTest, ReturnAfterADuplicateIsNotHeldByAZeroIc) {
    addRow("0", "ORVB", "1230123456783", "ALI", rm(300000));
    addRow("3", "ORVB", "1230123456783", "ALI", rm(33000), rm(39000), "15165313");
    DataMgmt s = screen();
    s.load();
    // The IC check applies only to a saved employee with EPF; a refused add with a zero IC may
    // still return.
    ASSERT_EQ(addEmployee(s, "BALA", "ORVB", "1230123456783", "000000000000").message, msg::kDuplicate);
    EXPECT_TRUE(s.returnFromEmployee().ok);
    EXPECT_EQ(s.panel(), Panel::List);
}

TEST_F(DataMgmtTest, PaymentRowsReplaceByTypeAndLoansByAccount) {
    DataMgmt s = screen();
    s.load();
    ASSERT_EQ(addEmployee(s, "ALI", "ORVB", "1230123456783").message, msg::kSaved);
    struct Step {
        PaymentEntry entry;
        long long epfRows;
        long long loanRows;
    } steps[] = {
        {{"3", "3", "15165313", rm(10100), rm(13000)}, 1, 0},
        {{"3", "3", "99999999", rm(20000), rm(23000)}, 1, 0},
        {{"999", "999", "80350100006988", rm(50000), rm(0)}, 1, 1},
        {{"999", "999", "80340100006988", rm(10000), rm(0)}, 1, 2},
        {{"999", "999", "80350100006988", rm(60000), rm(0)}, 1, 2},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(s.savePayment(step.entry).message, msg::kSaved);
        EXPECT_EQ(count("fld_AcType = '3'"), step.epfRows);
        EXPECT_EQ(count("fld_AcType IN ('7', '8', '9')"), step.loanRows);
    }
    EXPECT_EQ(text("fld_TxnAcNo", "fld_AcType = '3'"), "99999999");
    EXPECT_EQ(text("fld_Amount1", "fld_AcType = '7'"), "60000");
    EXPECT_EQ(text("fld_AcType", "fld_TxnAcNo = '80340100006988'"), "8");
    EXPECT_EQ(count("fld_AcType = '999'"), 0);
    // Loan rows take a padded form of the employee account in fld_AcNo, and ten spaces in
    // fld_CrDate.
    EXPECT_EQ(text("fld_AcNo", "fld_AcType = '7'"), "011230000123456783");
    EXPECT_EQ(text("fld_CrDate", "fld_AcType = '7'"), "          ");
    EXPECT_EQ(text("fld_PayRef", "fld_AcType = '7'"), "O'NEIL TRADING SDN B");
}

TEST_F(DataMgmtTest, IncomeTaxSpouseCodeReachesEveryRow) {
    DataMgmt s = screen();
    s.load();
    ASSERT_EQ(addEmployee(s, "ALI", "ORVB", "1230123456783").message, msg::kSaved);
    s.savePayment({"3", "3", "15165313", rm(10100), rm(13000)});
    // The tax number's last digit is taken off as the spouse code: "02123457041" is stored as
    // "0212345704" left-padded to 14 digits, and '1' is written to all three rows.
    s.savePayment({"5", "5", "02123457041", rm(10000), rm(0)});
    EXPECT_EQ(text("fld_TxnAcNo", "fld_AcType = '5'"), "00000212345704");
    EXPECT_EQ(count("fld_WifeCode = '1'"), 3);
    // A tax number ending in 0 replaces the type 5 row and sets the spouse code of every row to
    // '0'; the page shows the padded number followed by "(0)".
    s.savePayment({"5", "5", taxDisplay("12345678010"), rm(10000), rm(0)});
    EXPECT_EQ(count("fld_WifeCode = '0'"), 3);
    EXPECT_EQ(count("fld_AcType = '5'"), 1);
    EXPECT_EQ(s.payments().page().lines[1].cells[1], "00001234567801(0)");
}

TEST_F(DataMgmtTest, DeletingALoadedLoanRowRemovesOnlyThatRow) {
    DataMgmt s = screen();
    s.load();
    ASSERT_EQ(addEmployee(s, "ALI", "ORVB", "1230123456783").message, msg::kSaved);
    s.savePayment({"3", "3", "15165313", rm(10100), rm(13000)});
    s.savePayment({"999", "999", "80340100006988", rm(10000), rm(0)});
    s.savePayment({"999", "999", "80350100006988", rm(50000), rm(0)});
    const PaymentPage& page = s.payments().page();
    ASSERT_EQ(page.rowCount, 3);
    // Lines are 0-based while click takes a 1-based row; the third row is the AcType '8' loan.
    EXPECT_EQ(page.lines[1].cells[5], "7");
    EXPECT_EQ(page.lines[2].cells[5], "8");
    s.payments().click(3);
    EXPECT_EQ(s.payments().loaded().payType, "999");
    EXPECT_EQ(s.payments().loaded().acType, "8");
    EXPECT_EQ(s.payments().page().lines[2].cells[4], "Loans Repayment");
    EXPECT_EQ(s.deletePayment(false).message, msg::kNotDeleted);
    // Only the selected loan row goes; the page shrinks to two rows and the first row, the EPF
    // entry, becomes the loaded one.
    EXPECT_EQ(s.deletePayment(true).message, msg::kDeleted);
    EXPECT_EQ(count("fld_AcType = '8'"), 0);
    EXPECT_EQ(count("fld_AcType = '7'"), 1);
    EXPECT_EQ(count("fld_AcType = '3'"), 1);
    EXPECT_EQ(s.payments().page().rowCount, 2);
    EXPECT_EQ(s.payments().loaded().acType, "3");
}

TEST_F(DataMgmtTest, DeleteRemovesTheSelectedLoanNotTheOneTypedInItsPlace) {
    DataMgmt s = screen();
    s.load();
    ASSERT_EQ(addEmployee(s, "ALI", "ORVB", "1230123456783").message, msg::kSaved);
    s.savePayment({"999", "999", "80340100006988", rm(10000), rm(0)});
    s.savePayment({"999", "999", "80340100007000", rm(20000), rm(0)});
    ASSERT_EQ(s.payments().page().rowCount, 2);
    // The second loan is selected; the field then holds the number of the first loan of the category.
    s.payments().click(2);
    const std::string selected = s.payments().loaded().number;
    const std::string other = s.payments().page().lines[0].number;
    ASSERT_NE(selected, other);
    EXPECT_EQ(s.deletePayment(true).message, msg::kDeleted);
    // The row deleted is the one selected, and the first loan stays.
    EXPECT_EQ(count("fld_TxnAcNo = ?", {selected}), 0);
    EXPECT_EQ(count("fld_TxnAcNo = ?", {other}), 1);
}

TEST_F(DataMgmtTest, DeletingARowNoLongerThereIsNotReportedAsDone) {
    DataMgmt s = screen();
    s.load();
    ASSERT_EQ(addEmployee(s, "ALI", "ORVB", "1230123456783").message, msg::kSaved);
    s.savePayment({"3", "3", "15165313", rm(10100), rm(13000)});
    // The row was deleted elsewhere after the page was shown.
    db().runSQL("DELETE FROM tbl_Transaction WHERE fld_AcType = '3'");
    EXPECT_EQ(s.deletePayment(true).message, msg::kNotDeleted);
    EXPECT_EQ(count("fld_AcType = '0'"), 1);
}

TEST_F(DataMgmtTest, OnlyAChangedEmployeeCountsAsUnsaved) {
    DataMgmt s = screen();
    s.load();
    ASSERT_TRUE(s.addRecord().ok);
    EXPECT_FALSE(s.hasUnsavedEdits());
    // A blank staff ID filled with its default on leaving does not count as a change.
    s.form().empNo = " ";
    leaveEmpNo(s.form());
    EXPECT_FALSE(s.hasUnsavedEdits()) << "passing through the staff ID fills in its default";
    s.form().empName = "ali";
    EXPECT_TRUE(s.hasUnsavedEdits());

    ASSERT_EQ(addEmployee(s, "ALI", "ORVB", "1230123456783").message, msg::kSaved);
    EXPECT_FALSE(s.hasUnsavedEdits()) << "a saved employee";
    // Typed forms that normalise to the saved values (no dashes, lower case, surrounding spaces)
    // are not a change, while a salary one unit higher is.
    s.form().acNo = "1230123456783";
    s.form().empName = " ali ";
    EXPECT_FALSE(s.hasUnsavedEdits()) << "the same values as they are typed";
    s.form().salary = rm(250001);
    EXPECT_TRUE(s.hasUnsavedEdits());
}

TEST_F(DataMgmtTest, PaymentPagesHoldFiveRows) {
    addRow("0", "ORVB", "1230123456783", "ALI", rm(300000));
    for (int i = 0; i < 6; ++i)
        addRow("9", "ORVB", "1230123456783", "ALI", rm(100 + i), rm(0), "123456789012" + std::to_string(i));
    DataMgmt s = screen();
    s.load();
    s.openLine(1);
    s.updPayment();
    const PaymentPage& page = s.payments().page();
    EXPECT_EQ(page.pageCount, 2);
    EXPECT_EQ(page.lines.size(), 5u);
    EXPECT_EQ(page.totalPagesLabel, "of 2");
    s.payments().move(PageMove::Next);
    EXPECT_EQ(s.payments().page().lines.size(), 1u);
    // Page 2 holds only the sixth row, and moving there loads it, so amount1 is the i = 5 amount,
    // rm(105).
    EXPECT_EQ(s.payments().page().lines[0].rowNo, 6);
    EXPECT_EQ(s.payments().loaded().amount1, rm(105));
    // A non-numeric page throws Error and leaves the page where it was.
    EXPECT_THROW(s.payments().goToPage("x"), Error);
    EXPECT_EQ(s.payments().page().page, 2);
}

TEST_F(DataMgmtTest, PayrollSystemDataOpensTheReadOnlyView) {
    addRow("0", "ORVB", "8881123456781", "ALI", rm(300000));
    addRow("3", "ORVB", "8881123456781", "ALI", rm(33000), rm(39000), "15165313");
    // fld_MStatus '1' combined with a screen opened with "1" makes openLine show the read-only
    // View panel, mode "", with list navigation off until viewReturn.
    db().runSQL("UPDATE tbl_Transaction SET fld_MStatus = '1'");
    DataMgmt s = screen("1");
    s.load();
    EXPECT_TRUE(s.openLine(1).ok);
    EXPECT_EQ(s.panel(), Panel::View);
    EXPECT_EQ(s.mode(), "");
    EXPECT_EQ(s.view().idLabel, "NEW IC No : ");
    EXPECT_EQ(s.view().acNo, "888-1-12345678-1");
    EXPECT_LE(s.view().status.size(), 7u);
    EXPECT_EQ(s.payments().page().rowCount, 1);
    EXPECT_FALSE(s.navEnabled());
    s.viewReturn();
    EXPECT_EQ(s.panel(), Panel::List);
    EXPECT_TRUE(s.navEnabled());
}

TEST_F(DataMgmtTest, ComingBackAfterASearchShowsAllEmployees) {
    addRow("0", "ORVB", "1230123456783", "ALI", rm(300000));
    addRow("0", "ORVB", "4562123456787", "BALA", rm(100000));
    DataMgmt s = screen();
    s.load();
    s.search("bal");
    EXPECT_EQ(s.list().page().lines.size(), 1u);
    // setDefaultFrame clears the search text and puts the list back in All mode, so both employees
    // show again.
    s.setDefaultFrame();
    EXPECT_EQ(s.list().mode(), DisplayMode::All);
    EXPECT_EQ(s.searchText(), "");
    EXPECT_EQ(s.list().page().lines.size(), 2u);
}

// A database failure inside a write is reported under the routine that wrote, and ends the action.
TEST_F(DataMgmtTest, WriteFailuresAreNamedByTheirRoutine) {
    // failing adds a trigger that aborts every statement of the given kind on the table; working
    // drops it; routineOf returns the prefix of the RoutineError thrown, or "no error".
    const auto failing = [this](const char* event, const char* table) {
        db().runSQL(std::string("CREATE TRIGGER refuse BEFORE ") + event + " ON " + table +
                    " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    };
    const auto working = [this] { db().runSQL("DROP TRIGGER refuse"); };
    const auto routineOf = [](const std::function<void()>& action) -> std::string {
        try {
            action();
        } catch (const RoutineError& error) {
            return error.prefix();
        }
        return "no error";
    };
    addRow("0", "ORVB", "4562123456787", "BALA", rm(100000));
    DataMgmt s = screen();
    s.load();

    failing("INSERT", "tbl_Transaction");
    EXPECT_EQ(routineOf([&] { addEmployee(s, "ALI", "ORVB", "1230123456783"); }), routine::kSaveRecord);
    // The failed save leaves the screen on the employee panel, so the same save can run again once
    // the trigger is gone.
    EXPECT_EQ(s.panel(), Panel::Employee);
    working();
    ASSERT_EQ(s.saveRecord().message, msg::kSaved);

    failing("INSERT", "tbl_Transaction");
    EXPECT_EQ(routineOf([&] {
                  s.savePayment({"3", "3", "15165313", rm(10100), rm(13000)});
              }),
              routine::kSavePayment);
    working();

    // A failing write to tbl_PaymentTxn during savePayment is named kGetPaymentTable, and no EPF
    // row is left in tbl_Transaction.
    failing("INSERT", "tbl_PaymentTxn");
    EXPECT_EQ(routineOf([&] {
                  s.savePayment({"3", "3", "15165313", rm(10100), rm(13000)});
              }),
              routine::kGetPaymentTable);
    EXPECT_EQ(count("fld_AcType = '3'"), 0);
    working();

    failing("UPDATE", "tbl_Transaction");
    s.load();
    // openLine itself updates tbl_Transaction, so a failing UPDATE surfaces as kGetTransData.
    EXPECT_EQ(routineOf([&] { s.openLine(1); }), routine::kGetTransData);
    working();
    ASSERT_TRUE(s.openLine(1).ok);
    s.updSalary();
    failing("UPDATE", "tbl_Transaction");
    EXPECT_EQ(routineOf([&] { s.updateRecord(); }), routine::kSaveRecord);
    working();
    failing("DELETE", "tbl_Transaction");
    EXPECT_EQ(routineOf([&] { s.deleteRecord(true); }), routine::kSaveRecord);
    // The failed delete leaves both employees' rows in place.
    EXPECT_EQ(count("1 = 1"), 2);
}

} // namespace
} // namespace salvora::entry::test
