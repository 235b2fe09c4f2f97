#pragma once

#include "common/Dialogs.h"
#include "import/PayrollFileReader.h"
#include "import/PayrollRecord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salvora::payroll {

// One problem of a payroll file, with the record it belongs to.
struct FileProblem {
    std::size_t line = 0;     // 0 when the problem is the file's as a whole
    std::size_t position = 0; // the record's place in its line (earlier layout), else 0
    std::string indicator;
    std::string bank;
    std::string account;
    std::string name;
    Icon icon = Icon::Critical;
    std::string message;                // exactly as the upload shows it
    std::string record;                 // the whole record (UTF-8) when the record itself was refused
    std::optional<FieldPosition> field; // the field the message is about, when one is

    bool operator==(const FileProblem&) const = default;
};

// The problems of one run. Every problem is counted; only the first kMaxKept are kept, so that memory
// does not grow with a file that is wrong throughout.
class ProblemList {
public:
    static constexpr std::size_t kMaxKept = 10000;

    void add(FileProblem problem);
    void note(std::string text) { m_notes.push_back(std::move(text)); }

    const std::vector<FileProblem>& kept() const { return m_kept; }
    const std::vector<std::string>& notes() const { return m_notes; }
    std::size_t count() const { return m_count; }
    bool empty() const { return m_count == 0; }

private:
    std::vector<FileProblem> m_kept;
    std::vector<std::string> m_notes;
    std::size_t m_count = 0;
};

// The field of a record a refusal names, by the message's wording.
std::optional<FieldPosition> problemField(std::string_view message, Layout layout);

// The record indicator of the file for a row type of tbl_Transaction ("S" for salary rows).
std::string indicatorOf(std::string_view acType);

} // namespace salvora::payroll
