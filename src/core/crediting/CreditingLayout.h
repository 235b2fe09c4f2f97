#pragma once

#include "crediting/CreditingBatch.h"
#include "crediting/CreditingDates.h"
#include "crediting/CreditingTotals.h"
#include "crediting/StagedLine.h"
#include "rules/PaymentCategory.h"
#include "rules/Text.h"

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// What goes where in the crediting file: one table of fields per record, positions 1-based. Every
// record is 160 single-byte characters; the tables cover each record from 1 to 160 without a gap.
namespace salvora::crediting {

inline constexpr std::size_t kRecordLength = 160;

enum class Form {
    Literal, // the text of `content`
    Fixed,   // the value as stored; it must have exactly the field's width
    Z,       // trimmed, zeros in front up to the width (lpad)
    B,       // trimmed, blanks behind, cut to the width (rpad)
    Date8,   // "DD/MM/YYYY" written as YYYYMMDD (Fmt_Date)
    Sen,     // an amount as a whole number of sen, zeros in front up to the width
    Blank,   // blanks
};

template <class Source> struct Field {
    int pos;
    int len;
    Form form;
    std::string_view content;
    std::string (*value)(const Source&) = nullptr;
};

// A value that does not fit its field refuses the file: a record is never shifted.
class FieldRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The field's text for a value, exactly `len` characters, or a FieldRefusal naming record and field.
std::string formatField(std::string_view record, int len, Form form, std::string_view content,
                        std::string_view value);
// The same added to the end of `out`, which is left as it was when the value is refused.
void appendField(std::string& out, std::string_view record, int len, Form form, std::string_view content,
                 std::string_view value);

// The record as single-byte text: a character outside ASCII becomes one byte (its Latin-1 code, or "?").
std::string singleByte(std::string text);

template <class Source>
std::string buildRecord(std::string_view record, std::span<const Field<Source>> fields,
                        const Source& source) {
    std::string text;
    text.reserve(kRecordLength);
    for (const auto& field : fields)
        appendField(text, record, field.len, field.form, field.content,
                    field.value ? field.value(source) : std::string());
    return singleByte(std::move(text));
}

// The text of a field in a record as read back.
template <class Source> std::string_view fieldText(std::string_view record, const Field<Source>& field) {
    const auto start = static_cast<std::size_t>(field.pos - 1);
    return start < record.size() ? record.substr(start, static_cast<std::size_t>(field.len))
                                 : std::string_view();
}

// Characters first to first + count - 1 (1-based) of a text, as far as it goes.
inline std::string mid(std::string_view text, std::size_t first, std::size_t count) {
    return first - 1 < text.size() ? std::string(text.substr(first - 1, count)) : std::string();
}

// ---- Header "F1" and batch record "A01" (readable) ----

struct HeaderValues {
    const CreditingBatch* batch;
    const CreditingDates* dates;
    std::int64_t salCnt; // SalCnt
    std::int64_t recCnt; // RecCnt
};

namespace f1 {
using F = Field<HeaderValues>;
inline constexpr F kSalaryLines{1, 4, Form::Z, "SalCnt + 2",
                                [](const HeaderValues& h) { return std::to_string(h.salCnt + 2); }};
inline constexpr F kRecords{147, 10, Form::Z, "RecCnt + 2",
                            [](const HeaderValues& h) { return std::to_string(h.recCnt + 2); }};
inline constexpr std::array<F, 10> kFields{{
    kSalaryLines,
    {5, 2, Form::Literal, "F1"},
    {7, 20, Form::Z, "strCoEPF", [](const HeaderValues& h) { return h.batch->coEPF; }},
    {27, 20, Form::B, "strCoSocso", [](const HeaderValues& h) { return h.batch->coSocso; }},
    {47, 20, Form::Z, "strCoTaxHQ", [](const HeaderValues& h) { return h.batch->coTaxHQ; }},
    {67, 20, Form::Z, "strCoTax", [](const HeaderValues& h) { return h.batch->coTax; }},
    {87, 40, Form::B, "strCoPIC", [](const HeaderValues& h) { return h.batch->coPIC; }},
    {127, 20, Form::B, "strCoTel", [](const HeaderValues& h) { return h.batch->coTel; }},
    kRecords,
    {157, 4, Form::Blank, "filler"},
}};
} // namespace f1

// "MM/YYYY" as MMYYYY and as MMYY.
inline std::string monthYear(std::string_view month) {
    return mid(month, 1, 2) + mid(month, 4, 4);
}
inline std::string monthShortYear(std::string_view month) {
    return mid(month, 1, 2) + mid(month, 6, 2);
}

namespace a01 {
using F = Field<HeaderValues>;
inline constexpr F kStartDate{4, 8, Form::Date8, "strCurDate",
                              [](const HeaderValues& h) { return h.batch->curDate; }};
inline constexpr F kCreditingDate{46, 8, Form::Date8, "crediting date",
                                  [](const HeaderValues& h) { return h.dates->fileDate; }};
inline constexpr F kLastCreditingDate{54, 8, Form::Date8, "last crediting date",
                                      [](const HeaderValues& h) { return h.dates->lastDate; }};
inline constexpr F kEpfMode{67, 1, Form::Fixed, "strEPFMode",
                            [](const HeaderValues& h) { return upper(h.batch->epfMode); }};
inline constexpr F kSocsoMode{84, 1, Form::Fixed, "strSocsoMode",
                              [](const HeaderValues& h) { return upper(h.batch->socsoMode); }};
inline constexpr std::array<F, 21> kFields{{
    {1, 3, Form::Literal, "A01"},
    kStartDate,
    {12, 4, Form::B, "strCoCode", [](const HeaderValues& h) { return h.batch->coCode; }},
    {16, 30, Form::B, "strCoName", [](const HeaderValues& h) { return h.batch->coName; }},
    kCreditingDate,
    kLastCreditingDate,
    {62, 2, Form::Literal, "02"},
    {64, 3, Form::Z, "strStateCode", [](const HeaderValues& h) { return h.batch->stateCode; }},
    kEpfMode,
    {68, 6, Form::Fixed, "EPF month", [](const HeaderValues& h) { return monthYear(h.batch->epfMonth); }},
    {74, 4, Form::Fixed, "SOCSO month",
     [](const HeaderValues& h) { return monthShortYear(h.batch->socsoMonth); }},
    {78, 6, Form::Fixed, "income tax month",
     [](const HeaderValues& h) { return monthYear(h.batch->taxMonth); }},
    kSocsoMode,
    {85, 1, Form::Fixed, "strActEPF", [](const HeaderValues& h) { return upper(h.batch->actEPF); }},
    {86, 1, Form::Fixed, "strActSocso", [](const HeaderValues& h) { return upper(h.batch->actSocso); }},
    {87, 1, Form::Fixed, "strActTax", [](const HeaderValues& h) { return upper(h.batch->actTax); }},
    {88, 6, Form::B, "time of writing", [](const HeaderValues& h) { return h.batch->writeTime; }},
    {94, 3, Form::B, "strSVVersion", [](const HeaderValues& h) { return h.batch->svVersion; }},
    {97, 6, Form::Fixed, "EIS month", [](const HeaderValues& h) { return monthYear(h.batch->eisMonth); }},
    {103, 18, Form::B, "strCoAcNo", [](const HeaderValues& h) { return h.batch->coAcNo; }},
    {121, 40, Form::Blank, "filler"},
}};
} // namespace a01

// ---- Detail record "D" (enciphered), one per staged line ----

struct DetailValues {
    const StagedLine* line;
    std::string account; // fld_AcNo, or the generated reference of an other EPF payment
    std::string date;    // the line's crediting date
};

inline std::string sen(Money amount) {
    return std::to_string(amount.sen());
}

namespace detail {
using F = Field<DetailValues>;
inline constexpr F kType{2, 1, Form::Fixed, "fld_AcType",
                         [](const DetailValues& d) { return d.line->acType; }};
inline constexpr F kAccount{3, 18, Form::Fixed, "account field",
                            [](const DetailValues& d) { return d.account; }};
inline constexpr F kAmount1{21, 10, Form::Sen, "fld_Amount1",
                            [](const DetailValues& d) { return sen(d.line->amount1); }};
inline constexpr F kDate{31, 8, Form::Date8, "crediting date", [](const DetailValues& d) { return d.date; }};
inline constexpr std::array<F, 5> kCommon{{{1, 1, Form::Literal, "D"}, kType, kAccount, kAmount1, kDate}};

// Salary lines ("0", "1", "2").
inline constexpr F kEmpName{49, 40, Form::B, "fld_EmpName",
                            [](const DetailValues& d) { return d.line->empName; }};
inline constexpr F kSalaryBank{110, 4, Form::B, "fld_AcBank",
                               [](const DetailValues& d) { return d.line->acBank; }};
inline constexpr F kOriAcNoLength{157, 2, Form::Z, "length of fld_OriAcNo", [](const DetailValues& d) {
                                      return std::to_string(trim(d.line->oriAcNo).size());
                                  }};
inline constexpr std::array<F, 11> kSalary{{
    {39, 10, Form::B, "fld_EmpNo", [](const DetailValues& d) { return d.line->empNo; }},
    kEmpName,
    {89, 1, Form::Fixed, "fld_ICInd", [](const DetailValues& d) { return d.line->icInd; }},
    {90, 20, Form::B, "fld_IDNo", [](const DetailValues& d) { return d.line->idNo; }},
    kSalaryBank,
    {114, 20, Form::B, "fld_PayDesc", [](const DetailValues& d) { return d.line->payDesc; }},
    {134, 20, Form::B, "fld_PayRef", [](const DetailValues& d) { return d.line->payRef; }},
    {154, 1, Form::Fixed, "fld_WifeCode", [](const DetailValues& d) { return d.line->wifeCode; }},
    {155, 2, Form::B, "fld_CountryCode", [](const DetailValues& d) { return d.line->countryCode; }},
    kOriAcNoLength,
    {159, 2, Form::Blank, "filler"},
}};

// EPF ("3") and income tax ("5") carry their number zero-padded, SOCSO ("4") and EIS ("A") blank-padded.
inline constexpr F kTxnAcNoZ{39, 20, Form::Z, "fld_TxnAcNo",
                             [](const DetailValues& d) { return d.line->txnAcNo; }};
inline constexpr F kTxnAcNoB{39, 20, Form::B, "fld_TxnAcNo",
                             [](const DetailValues& d) { return d.line->txnAcNo; }};
inline constexpr F kPaymentBank{59, 4, Form::B, "fld_AcBank",
                                [](const DetailValues& d) { return d.line->acBank; }};
inline constexpr F kAmount2{63, 10, Form::Sen, "fld_Amount2",
                            [](const DetailValues& d) { return sen(d.line->amount2); }};
inline constexpr std::array<F, 4> kStatutoryZ{
    {kTxnAcNoZ, kPaymentBank, kAmount2, {73, 88, Form::Blank, "filler"}}};
inline constexpr std::array<F, 4> kStatutoryB{
    {kTxnAcNoB, kPaymentBank, kAmount2, {73, 88, Form::Blank, "filler"}}};

// Loan lines ("7", "8", "9").
inline constexpr std::array<F, 3> kLoan{{kTxnAcNoZ, kPaymentBank, {63, 98, Form::Blank, "filler"}}};

// Other EPF payment lines ("B" to "E").
inline constexpr F kReference{39, 19, Form::Z, "fld_TxnAcNo",
                              [](const DetailValues& d) { return d.line->txnAcNo; }};
inline constexpr std::array<F, 2> kOther{{kReference, {58, 103, Form::Blank, "filler"}}};

// The continuation of a line of the category.
std::span<const F> continuation(Category category);
} // namespace detail

// ---- Trailers "Z" and "Y" (enciphered) ----

namespace trailer {
using F = Field<CreditingTotals>;
inline std::string a1(const CreditingTotals& t, Category c) {
    return sen(t.of(c).amount1);
}
inline std::string a2(const CreditingTotals& t, Category c) {
    return sen(t.of(c).amount2);
}
inline std::string count(const CreditingTotals& t, Category c) {
    return std::to_string(t.of(c).count);
}
inline constexpr F kHash{2, 18, Form::Z, "hash total",
                         [](const CreditingTotals& t) { return std::to_string(t.hashTotal); }};
inline constexpr std::array<F, 17> kZ{{
    {1, 1, Form::Literal, "Z"},
    kHash,
    {20, 11, Form::Z, "salary total", [](const CreditingTotals& t) { return a1(t, Category::Salary); }},
    {31, 5, Form::Z, "salary lines", [](const CreditingTotals& t) { return count(t, Category::Salary); }},
    {36, 11, Form::Z, "EPF employer total", [](const CreditingTotals& t) { return a2(t, Category::Epf); }},
    {47, 11, Form::Z, "EPF employee total", [](const CreditingTotals& t) { return a1(t, Category::Epf); }},
    {58, 5, Form::Z, "EPF lines", [](const CreditingTotals& t) { return count(t, Category::Epf); }},
    {63, 21, Form::Z, "EPF member-number sum", [](const CreditingTotals& t) { return t.epfMemberSum; }},
    {84, 11, Form::Z, "SOCSO employer total",
     [](const CreditingTotals& t) { return a2(t, Category::Socso); }},
    {95, 11, Form::Z, "SOCSO employee total",
     [](const CreditingTotals& t) { return a1(t, Category::Socso); }},
    {106, 5, Form::Z, "SOCSO lines", [](const CreditingTotals& t) { return count(t, Category::Socso); }},
    {111, 11, Form::Z, "PCB total", [](const CreditingTotals& t) { return a1(t, Category::Tax); }},
    {122, 11, Form::Z, "CP38 total", [](const CreditingTotals& t) { return a2(t, Category::Tax); }},
    {133, 5, Form::Z, "income tax lines", [](const CreditingTotals& t) { return count(t, Category::Tax); }},
    {138, 12, Form::Z, "loan total", [](const CreditingTotals& t) { return a1(t, Category::Loan); }},
    {150, 6, Form::Z, "loan lines", [](const CreditingTotals& t) { return count(t, Category::Loan); }},
    {156, 5, Form::Blank, "filler"},
}};
inline constexpr std::array<F, 7> kY{{
    {1, 1, Form::Literal, "Y"},
    {2, 11, Form::Z, "EIS employer total", [](const CreditingTotals& t) { return a2(t, Category::Eis); }},
    {13, 11, Form::Z, "EIS employee total", [](const CreditingTotals& t) { return a1(t, Category::Eis); }},
    {24, 6, Form::Z, "EIS lines", [](const CreditingTotals& t) { return count(t, Category::Eis); }},
    {30, 11, Form::Z, "other payment total", [](const CreditingTotals& t) { return a1(t, Category::Other); }},
    {41, 6, Form::Z, "other payment lines",
     [](const CreditingTotals& t) { return count(t, Category::Other); }},
    {47, 114, Form::Blank, "filler"},
}};
} // namespace trailer

} // namespace salvora::crediting
