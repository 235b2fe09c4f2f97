/*
 * Each test's database is created by SetUp in a temporary folder. add and addOther write payment
 * rows with amounts given in sen, count reads one integer aliased n, only and all build category
 * selections, and connection opens one connection on first use and keeps it for the rest of the
 * test.
 */
#pragma once

// A delivered database with the month's payment rows written straight into it, for the staging and the
// report tests.

#include "crediting/Staging.h"
#include "data/ClsSalvora.h"
#include "data/DataTestSupport.h"
#include "platform/Settings.h"
#include "rules/Date.h"
#include "rules/Limits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace staging_test {

using salvora::Category;
using salvora::Money;
using salvora::crediting::CategorySelection;

// One row of tbl_Transaction; an employee is the pair bank and salary account.
struct Row {
    Row(std::string type_, std::string bank_, std::string oriAcNo_, std::string txnAcNo_, std::string name_,
        std::string icInd_, long long amount1_, long long amount2_, std::string crDate_ = {},
        std::string mStatus_ = "0", std::string wifeCode_ = "0")
        : type(std::move(type_)), bank(std::move(bank_)), oriAcNo(std::move(oriAcNo_)),
          txnAcNo(std::move(txnAcNo_)), name(std::move(name_)), icInd(std::move(icInd_)), amount1(amount1_),
          amount2(amount2_), crDate(std::move(crDate_)), mStatus(std::move(mStatus_)),
          wifeCode(std::move(wifeCode_)) {}

    std::string type;
    std::string bank;
    std::string oriAcNo;
    std::string txnAcNo;
    std::string name;
    std::string icInd;
    long long amount1;
    long long amount2;
    std::string crDate;
    std::string mStatus;
    std::string wifeCode;
};

class StagingFixture : public ::testing::Test {
protected:
    void SetUp() override { salvora::data::test::createWorkingDatabase(m_folder); }

    void add(const Row& row) {
        // Some columns are derived from the row. fld_AcNo is "00000" plus the salary account and
        // fld_EmpNo is "E" plus its first four characters, so "A1" gives "EA1". The ID number and
        // country are fixed, and an empty crDate is stored as NULL.
        m_db.runSQL(
            "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
            "fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, fld_MStatus, fld_WifeCode, "
            "fld_Amount1, fld_Amount2, fld_CrDate, fld_PayDesc, fld_PayRef, fld_RecStatus) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {row.type, row.bank, row.oriAcNo, "00000" + row.oriAcNo, row.txnAcNo,
             "E" + row.oriAcNo.substr(0, 4), row.name, row.icInd, "800101145678", "MY", row.mStatus,
             row.wifeCode, Money::fromSen(row.amount1), Money::fromSen(row.amount2),
             row.crDate.empty() ? salvora::data::Value() : salvora::data::Value(row.crDate), "SALARY", "DEC",
             "A"});
    }

    void addOther(const std::string& type, const std::string& reference, long long amount,
                  const std::string& description = "FORM F") {
        m_db.runSQL("INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) "
                    "VALUES (?, ?, ?, ?)",
                    {type, reference, Money::fromSen(amount), description});
    }

    // The query must name its single result column n.
    long long count(const std::string& sql) const { return m_db.returnRS(sql).field("n").integer(); }

    static CategorySelection only(std::initializer_list<Category> categories) {
        // Value-initialised, so every category starts unticked.
        CategorySelection ticked{};
        // The category's enumerator value is the index of its tick.
        for (const auto category : categories)
            ticked[static_cast<std::size_t>(category)] = true;
        return ticked;
    }

    // The connection the checks read through.
    salvora::data::Database& connection() {
        if (!m_connection)
            m_connection.emplace(m_db.getConnection());
        return *m_connection;
    }

    static CategorySelection all() { return CategorySelection{true, true, true, true, true, true, true}; }

    // Declared before m_db, whose initialiser reads the folder's files.
    salvora::data::test::TempFolder m_folder;
    salvora::data::ClsSalvora m_db{m_folder.files()};
    // A fixed date and default settings keep the ceiling checks independent of the day the tests
    // run.
    salvora::ContributionLimits m_limits{salvora::Settings(), salvora::Date{2019, 12, 15}};
    std::optional<salvora::data::Database> m_connection;
};

} // namespace staging_test
