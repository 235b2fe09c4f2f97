/*
 * Checks the employee part of the entry screen as plain functions over an EmployeeForm: the
 * account kind worked out from bank and number, the ordered checks for a new and an updated
 * employee, and the handlers run when the account, bank or identification type changes. The checks
 * return an Outcome with a message and a field to focus, and they may rewrite the form's icNo, so
 * each case also asserts the number left stored. Every check here is given accountKind's result
 * for the same form, which is how a caller is expected to chain them.
 */
#include "entry/EmployeeForm.h"
#include "entry/EntryMessages.h"

#include <gtest/gtest.h>

namespace salvora::entry {
namespace {

// Every form gets a filled-in name. The bank and account default to an ORVB number of 13 digits,
// which accountKind gives as kind "0", the deposit case, so a case passes bank and account only to
// make a giro ("MBBE") account.
EmployeeForm employee(std::string icType, std::string icNo, std::string country, std::string bank = "ORVB",
                      std::string acNo = "1230123456783") {
    EmployeeForm form;
    form.empName = "ALI BIN ABU";
    form.icType = std::move(icType);
    form.icNo = std::move(icNo);
    form.country = std::move(country);
    form.bank = std::move(bank);
    form.acNo = std::move(acNo);
    return form;
}

TEST(EmployeeForm, AccountKindFollowsBankAndLength) {
    // The kind follows the digits, not the dashes typed: a 13-digit ORVB number is "0", a 16-digit
    // ORVB number is "2", and the MBBE number is "1".
    EXPECT_EQ(accountKind("ORVB", "123-012-345678-3"), "0");
    EXPECT_EQ(accountKind("ORVB", "9900-1122-3344-5566"), "2");
    EXPECT_EQ(accountKind("MBBE", "1234567890"), "1");
}

TEST(EmployeeForm, NewEmployeeChecksInOrder) {
    struct Case {
        const char* name;
        EmployeeForm form;
        const char* message;
        const char* focus;
        const char* storedIcNo;
    };
    // A name of only spaces counts as missing and, with an account present, focus goes to the
    // name. With both the name and the account missing, focus goes to the account field instead.
    EmployeeForm noName = employee("0", "810101145515", "MY");
    noName.empName = "  ";
    EmployeeForm noAccount = employee("0", "810101145515", "MY", "ORVB", "");
    noAccount.empName = "";
    // A new IC must be exactly 12 digits: 11 digits, a letter or a leading plus fail. An old IC of
    // 9 characters and a passport of 13 fail. An all-zero number passes for a deposit account and
    // is stored padded to its type's width, so old IC "0" becomes "00000000" and passport "0"
    // becomes twelve zeros. For a giro account it fails and the typed "0" stays. A new or old IC
    // needs country MY, and a passport needs another country.
    const Case cases[] = {
        {"no name", noName, msg::kIncompleteAdd, field::kEmpName, "810101145515"},
        {"no account", noAccount, msg::kIncompleteAdd, field::kAcNo, "810101145515"},
        {"no id", employee("0", " ", "MY"), msg::kIncompleteId, field::kIcNo, " "},
        {"short new ic", employee("0", "81010114551", "MY"), msg::kInvalidNewIc, field::kIcNo, "81010114551"},
        {"new ic with a letter", employee("0", "A12345678901", "MY"), msg::kInvalidNewIc, field::kIcNo,
         "A12345678901"},
        {"new ic with a sign", employee("0", "+81010114551", "MY"), msg::kInvalidNewIc, field::kIcNo,
         "+81010114551"},
        {"zero new ic, deposit", employee("0", "000000000000", "MY"), nullptr, nullptr, "000000000000"},
        {"zero new ic, giro", employee("0", "000000000000", "MY", "MBBE", "12345"), msg::kIdMandatoryGiro,
         field::kIcNo, "000000000000"},
        {"new ic abroad", employee("0", "810101145515", "SG"), msg::kInvalidCountry, field::kCountry,
         "810101145515"},
        {"long old ic", employee("1", "A12345678", "MY"), msg::kInvalidOldIc, field::kIcNo, "A12345678"},
        {"zero old ic, deposit", employee("1", "0", "MY"), nullptr, nullptr, "00000000"},
        {"zero old ic, giro", employee("1", "0", "MY", "MBBE", "12345"), msg::kIdMandatoryGiro, field::kIcNo,
         "0"},
        {"old ic abroad", employee("1", "A1234567", "SG"), msg::kInvalidCountry, field::kCountry, "A1234567"},
        {"long passport", employee("2", "A123456789012", "SG"), msg::kInvalidPassport, field::kIcNo,
         "A123456789012"},
        {"zero passport", employee("2", "0", "SG"), nullptr, nullptr, "000000000000"},
        {"passport at home", employee("2", "A1234567", "MY"), msg::kInvalidCountry, field::kCountry,
         "A1234567"},
        {"passport abroad", employee("2", "A1234567", "SG", "MBBE", "12345"), nullptr, nullptr, "A1234567"},
    };
    // Each case is copied out of the const array because the check may rewrite the form's icNo,
    // which the last expectation reads.
    for (Case c : cases) {
        const Outcome outcome = checkNewEmployee(c.form, accountKind(c.form.bank, c.form.acNo));
        // ok must be true exactly when no message is expected, and an ok outcome carries an empty
        // message and an empty focus field.
        EXPECT_EQ(outcome.ok, c.message == nullptr) << c.name;
        EXPECT_EQ(outcome.message, c.message ? c.message : "") << c.name;
        EXPECT_EQ(outcome.focusField, c.focus ? c.focus : "") << c.name;
        EXPECT_EQ(c.form.icNo, c.storedIcNo) << c.name;
    }
}

TEST(EmployeeForm, UpdateChecksWithTheirReasons) {
    struct Case {
        const char* name;
        EmployeeForm form;
        long long statutoryRows;
        const char* message;
        const char* storedIcNo;
    };
    // On update, format failures share one update message instead of a message per type. A zero
    // number is refused once the employee has statutory rows (statutoryRows above 0), even for a
    // deposit account. With no such rows, a zero old IC is stored as "00000000" even when the giro
    // check then fails; with rows it stays "0".
    const Case cases[] = {
        {"valid", employee("0", "810101145515", "MY"), 1, nullptr, "810101145515"},
        {"new ic not numeric", employee("0", "81010114551A", "MY"), 0, msg::kInvalidIdUpdate, "81010114551A"},
        {"zero new ic with statutory rows", employee("0", "000000000000", "MY"), 1, msg::kInvalidIdUpdate,
         "000000000000"},
        {"zero new ic, deposit", employee("0", "000000000000", "MY"), 0, nullptr, "000000000000"},
        {"zero new ic, giro", employee("0", "000000000000", "MY", "MBBE", "12345"), 0, msg::kIdMandatoryGiro,
         "000000000000"},
        {"zero old ic, giro, statutory", employee("1", "0", "MY", "MBBE", "12345"), 2, msg::kIdMandatoryGiro,
         "0"},
        {"zero old ic, deposit, statutory", employee("1", "00000000", "MY"), 2, msg::kInvalidIdUpdate,
         "00000000"},
        {"zero old ic, deposit", employee("1", "0", "MY"), 0, nullptr, "00000000"},
        {"zero old ic, giro", employee("1", "0", "MY", "MBBE", "12345"), 0, msg::kIdMandatoryGiro,
         "00000000"},
        {"zero passport", employee("2", "0", "SG"), 0, nullptr, "000000000000"},
        {"long passport", employee("2", "A123456789012", "SG"), 0, msg::kInvalidIdUpdate, "A123456789012"},
        {"passport at home", employee("2", "A1234567", "MY"), 0, msg::kInvalidCountry, "A1234567"},
    };
    // Copied for the same reason as in the new-employee loop: the check may pad icNo.
    for (Case c : cases) {
        const Outcome outcome =
            checkUpdatedEmployee(c.form, accountKind(c.form.bank, c.form.acNo), c.statutoryRows);
        EXPECT_EQ(outcome.message, c.message ? c.message : "") << c.name;
        EXPECT_EQ(c.form.icNo, c.storedIcNo) << c.name;
    }
    EmployeeForm noName = employee("0", "810101145515", "MY");
    noName.empName.clear();
    // A missing name on update has its own incomplete message. Kind "0" is passed literally here
    // rather than derived.
    EXPECT_EQ(checkUpdatedEmployee(noName, "0", 0).message, msg::kIncompleteUpdate);
}

TEST(EmployeeForm, LeavingTheAccountFormatsItByKind) {
    struct Case {
        const char* bank;
        const char* typed;
        const char* shown;
        const char* description;
        int limit;
        const char* message;
    } cases[] = {
        {"ORVB", "1230123456783", "123-012-345678-3", "Orvane Deposit A/C", 16, ""},
        {"ORVB", "8881123456781", "888-1-12345678-1", "Orvane Deposit A/C", 16, ""},
        {"ORVB", "9900112233445566", "9900-1122-3344-5566", "Orvane Prepaid Card", 19, ""},
        {"MBBE", "12345678901234567", "12345678901234567", "Interbank GIRO", 17, ""},
        {"ORVB", "1230123456784", "1230123456784", "", 16, "Invalid Orvane Deposit Account No.!"},
        {"ORVB", "9900122233445566", "9900122233445566", "", 16, "Invalid Orvane Prepaid Card Account No.!"},
    };
    // Leaving the field reformats a valid number by its kind, overwrites the stale description and
    // sets the length limit: 16 for a deposit, 19 for a prepaid card, 17 for giro. The two valid
    // 13-digit ORVB numbers get different dash groupings, 3-3-6-1 and 3-1-8-1. A refused number
    // stays as typed, its description empties, and the limit is 16 even for the 16-digit card
    // number.
    for (const Case& c : cases) {
        EmployeeForm form;
        form.bank = c.bank;
        form.acNo = c.typed;
        form.acDesc = "stale";
        const Outcome outcome = leaveAcNo(form);
        EXPECT_EQ(outcome.message, c.message) << c.typed;
        EXPECT_EQ(form.acNo, c.shown) << c.typed;
        EXPECT_EQ(form.acDesc, c.description) << c.typed;
        EXPECT_EQ(form.acNoMaxLength, c.limit) << c.typed;
    }
}

TEST(EmployeeForm, BankChangeWhileLockedChangesNothing) {
    EmployeeForm form;
    form.acNo = "123-012-345678-3";
    form.acDesc = "Orvane Deposit A/C";
    form.accountLocked = true;
    form.bank = "MBBE";
    // While accountLocked is set, a bank change reports ok and leaves every field equal to this
    // copy taken before it.
    const EmployeeForm before = form;
    EXPECT_TRUE(bankChanged(form).ok);
    EXPECT_EQ(form, before);

    form.accountLocked = false;
    // Unlocked, the change to MBBE strips the dashes from the account, sets the limit to 17 and
    // clears the description.
    bankChanged(form);
    EXPECT_EQ(form.acNo, "1230123456783");
    EXPECT_EQ(form.acNoMaxLength, 17);
    EXPECT_EQ(form.acDesc, "");
}

TEST(EmployeeForm, IdentificationTypeSetsLimitAndCountry) {
    EmployeeForm form;
    form.icType = "2";
    // A passport (type "2") gets a 12-character limit, takes the country passed and leaves it
    // editable.
    icTypeChanged(form, "MY");
    EXPECT_EQ(form.icNoMaxLength, 12);
    EXPECT_EQ(form.country, "MY");
    EXPECT_FALSE(form.countryLocked);
    form.icType = "1";
    // An old IC (type "1") gets an 8-character limit and locks the country at MY, even though SG
    // is passed.
    icTypeChanged(form, "SG");
    EXPECT_EQ(form.icNoMaxLength, 8);
    EXPECT_EQ(form.country, "MY");
    EXPECT_TRUE(form.countryLocked);
}

TEST(EmployeeForm, StoredAccountOfAnUnexpectedLengthIsShownAsStored) {
    // A stored kind-"0" number of 13 digits gets its dashes back, while a number of another
    // length, or an empty one, comes back unchanged.
    EXPECT_EQ(displayStoredAcNo("0", "8881123456781"), "888-1-12345678-1");
    EXPECT_EQ(displayStoredAcNo("0", "12345"), "12345");
    EXPECT_EQ(displayStoredAcNo("2", ""), "");
}

} // namespace
} // namespace salvora::entry
