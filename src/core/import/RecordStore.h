#pragma once

#include "common/Dialogs.h"
#include "import/LoadedRow.h"
#include "rules/Date.h"
#include "rules/Limits.h"

#include <string>
#include <string_view>

namespace salvora::data {
class Database;
}

namespace salvora::payroll {

// Turns checked records into the rows of tbl_Transaction they become, kept in file order. Each call
// either adds its row or refuses the record with the message to show (and its icon) and adds nothing.
class RecordStore {
public:
    // today: the day crediting dates are measured from; companyName: strCoName, the rows' reference.
    RecordStore(const Date& today, std::string_view companyName, const ContributionLimits& limits);

    Outcome AddData(std::string_view record);
    Outcome AddDataD(std::string_view record);

    LoadedRows& rows() { return m_rows; }
    // Writes the rows into tbl_Transaction in their order, through one prepared statement.
    void store(data::Database& db) const;

private:
    LoadedRows m_rows;
    Date m_today;
    std::string m_reference;
    const ContributionLimits& m_limits;
};

// The file's crediting date YYYYMMDD as "DD/MM/YYYY", blank staying empty. Refused when it is not a
// date, earlier than today or more than 180 days after today; `account` names the record.
Outcome creditingDate(std::string_view yyyymmdd, const std::string& account, const Date& today,
                      std::string& stored);

} // namespace salvora::payroll
