#pragma once

#include "data/ClsSalvora.h"
#include "data/DataTestSupport.h"
#include "entry/DataMgmt.h"
#include "platform/Settings.h"
#include "rules/Date.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace salvora::entry::test {

// A day of the first period of contribution ceilings, whose figures the entry tests use.
inline constexpr Date kRelease{2019, 12, 15};

inline Money rm(std::int64_t sen) {
    return Money::fromSen(sen);
}

// A working database of the delivered kind and the screen's core over it.
class EntryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        data::test::createWorkingDatabase(m_folder);
        m_db = std::make_unique<data::ClsSalvora>(m_folder.files());
    }

    const data::ClsSalvora& db() const { return *m_db; }

    DataMgmt screen(const std::string& source = "0") const {
        return DataMgmt(*m_db, {"ABCD", "O'NEIL TRADING SDN BHD", source},
                        ContributionLimits(Settings(), kRelease));
    }

    // A row of the month as another part of the system (or an earlier month) left it.
    void addRow(const std::string& type, const std::string& bank, const std::string& acNo,
                const std::string& name, data::Value amount1, data::Value amount2 = nullptr,
                const std::string& txnAcNo = {}, const std::string& recStatus = {}) const {
        m_db->runSQL(
            "INSERT INTO tbl_Transaction(fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
            "fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, fld_MStatus, fld_WifeCode, "
            "fld_Amount1, fld_Amount2, fld_RecStatus) VALUES (?, ?, ?, ?, ?, '0000000000', ?, '0', "
            "'810101145515', 'MY', '0', '0', ?, ?, ?)",
            {type, bank, acNo, "000000" + acNo, txnAcNo.empty() ? acNo : txnAcNo, name, amount1, amount2,
             recStatus});
    }

    long long count(const std::string& where, const std::vector<data::Value>& values = {}) const {
        return m_db->returnRS("SELECT count(*) AS n FROM tbl_Transaction WHERE " + where, values)
            .field("n")
            .integer();
    }

    std::string text(const std::string& column, const std::string& where,
                     const std::vector<data::Value>& values = {}) const {
        return m_db->returnRS("SELECT " + column + " AS v FROM tbl_Transaction WHERE " + where, values)
            .field("v")
            .text();
    }

private:
    data::test::TempFolder m_folder;
    std::unique_ptr<data::ClsSalvora> m_db;
};

} // namespace salvora::entry::test
