#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace salvora::payroll {

// Where a field sits in a record: its first position (counted from 1) and its width.
struct FieldPosition {
    std::size_t position;
    std::size_t width;

    bool operator==(const FieldPosition&) const = default;
};

// The fields of the current layout (144 characters).
namespace current {
inline constexpr FieldPosition kIndicator{1, 1};
inline constexpr FieldPosition kBank{2, 4};
inline constexpr FieldPosition kAccount{6, 18};
inline constexpr FieldPosition kCrDate{24, 8};
inline constexpr FieldPosition kPayee{32, 19};
inline constexpr FieldPosition kStaffId{51, 10};
inline constexpr FieldPosition kName{61, 40};
inline constexpr FieldPosition kIdType{101, 1};
inline constexpr FieldPosition kIdNo{102, 20};
inline constexpr FieldPosition kCountry{122, 2};
inline constexpr FieldPosition kMStatus{124, 1};
inline constexpr FieldPosition kAmount1{125, 10};
inline constexpr FieldPosition kAmount2{135, 10};
} // namespace current

// The fields of the earlier layout (80 characters; positions 68 to 80 are not read).
namespace earlier {
inline constexpr FieldPosition kIndicator{1, 1};
inline constexpr FieldPosition kAccount{2, 13};
inline constexpr FieldPosition kAmount{15, 9};
inline constexpr FieldPosition kCrDate{24, 8};
inline constexpr FieldPosition kStaffId{32, 6};
inline constexpr FieldPosition kName{38, 30};
} // namespace earlier

// One record of the payroll file, still in Windows-1252. A field beyond the end of a short record
// reads as empty, or as the part that is there.
class PayrollRecord {
public:
    explicit PayrollRecord(std::string_view text) : m_text(text) {}

    // The characters as they stand.
    std::string_view raw(FieldPosition field) const;
    // Trimmed of surrounding spaces, as every field is used.
    std::string field(FieldPosition field) const;
    // Trimmed and upper-cased, as codes are compared and free text is stored.
    std::string upperField(FieldPosition field) const;

private:
    std::string_view m_text;
};

// A value from the file as UTF-8 text, for messages and for the database.
std::string utf8(std::string_view windows1252Text);

// A current-layout record with its fields trimmed; codes are upper-cased, free text is kept as it
// stands (Windows-1252) until it is stored.
struct CurrentRecord {
    std::string indicator;
    std::string bank;
    std::string account;
    std::string crDate;
    std::string payee;
    std::string staffId;
    std::string name;
    std::string idType;
    std::string idNo;
    std::string country;
    std::string mStatus;
    std::string amount1;
    std::string amount2;

    // The bank code as it is compared and stored: upper case.
    std::string bankCode() const;
    // Bank code, a blank and the salary account number, as the messages name a record.
    std::string bankAccount() const;
};

CurrentRecord readCurrentRecord(std::string_view text);

} // namespace salvora::payroll
