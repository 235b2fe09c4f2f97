/*
 * Formats the problems a payroll file check kept, both as plain lines and as comma-separated rows,
 * from the same FileProblem fields. problemRow and problemHeadings share one column order.
 * checkNotes supplies the truncation and cancellation notes that both listings place after the
 * problems and before the counts line from countsLine.
 */
#include "import/ProblemListing.h"

#include "rules/Csv.h"

namespace salvora::payroll {

namespace {

// Zero stands for no line or record position, so it shows as an empty cell rather than "0".
std::string numberOrBlank(std::size_t value) {
    return value == 0 ? std::string() : std::to_string(value);
}

std::string place(const FileProblem& problem) {
    if (problem.line == 0)
        return "File";
    std::string text = "Line " + std::to_string(problem.line);
    if (problem.position != 0)
        text += ", record " + std::to_string(problem.position);
    return text;
}

// Joins only the non-empty identifying fields with single spaces, so a missing bank leaves no
// double space.
std::string record(const FileProblem& problem) {
    std::string text;
    for (const std::string* part : {&problem.indicator, &problem.bank, &problem.account, &problem.name})
        if (!part->empty())
            text += (text.empty() ? "" : " ") + *part;
    return text;
}

} // namespace

const std::vector<std::string>& problemHeadings() {
    static const std::vector<std::string> headings = {"Line",    "Record",        "Indicator", "Bank",
                                                      "Account", "Employee Name", "Message"};
    return headings;
}

std::vector<std::string> problemRow(const FileProblem& problem) {
    return {numberOrBlank(problem.line),
            numberOrBlank(problem.position),
            problem.indicator,
            problem.bank,
            problem.account,
            problem.name,
            problem.message};
}

std::string problemLine(const FileProblem& problem) {
    const std::string who = record(problem);
    return place(problem) + ": " + (who.empty() ? "" : who + ": ") + problem.message;
}

std::vector<std::string> checkNotes(const CheckResult& result) {
    std::vector<std::string> notes = result.problems.notes();
    // More problems were counted than kept, so the list was cut; the note names the cap, not the
    // number dropped.
    if (result.problems.count() > result.problems.kept().size())
        notes.push_back("Only the first " + std::to_string(ProblemList::kMaxKept) + " problems are listed.");
    if (result.cancelled)
        notes.push_back("The check was cancelled before the end of the file.");
    return notes;
}

std::vector<std::string> checkLines(const CheckResult& result) {
    std::vector<std::string> lines;
    for (const FileProblem& problem : result.problems.kept())
        lines.push_back(problemLine(problem));
    for (const std::string& note : checkNotes(result))
        lines.push_back("Note: " + note);
    lines.push_back(countsLine(result));
    return lines;
}

std::vector<std::string> checkCsvLines(const CheckResult& result) {
    std::vector<std::string> lines{csvLine(problemHeadings())};
    for (const FileProblem& problem : result.problems.kept())
        lines.push_back(csvLine(problemRow(problem)));
    for (const std::string& note : checkNotes(result))
        lines.push_back(csvLine({"", "", "", "", "", "", "Note: " + note}));
    lines.push_back(countsLine(result));
    return lines;
}

} // namespace salvora::payroll
