#pragma once

#include <string>
#include <string_view>

namespace salvora::crediting {

struct CreditingBatch;
struct StagedLine;

// A crediting date as the month's rows and the staging hold it, read the one way every reader takes it:
// the date trimmed, and empty for a row without one. A keyed payment row stores ten blanks, an uploaded
// row without a date an empty text, a keyed salary row none at all: all three are undated.
std::string crDateOf(std::string_view stored);

// The crediting dates of a file, and the stamps the staging receives before the lines are read
// (UpdCrDate with stampAll, UpdCrDateOth with stampOther; an empty stamp is not applied).
struct CreditingDates {
    std::string fileDate; // "DD/MM/YYYY"; empty when the data gives the file no crediting date
    std::string lastDate;
    std::string stampAll;
    std::string stampOther;
};

CreditingDates creditingDates(const CreditingBatch& batch);

// Whether the file's crediting date sorts before the start date (then no file is written). A file
// without a crediting date counts as before.
bool isBeforeStartDate(const CreditingDates& dates, const CreditingBatch& batch);

// A staged line's crediting date with the same stamps applied: the writer reads the lines as they were
// staged and stamps them as it goes.
const std::string& stampedCrDate(const StagedLine& line, const CreditingDates& dates);

// The date written in a line's detail record.
std::string lineCrDate(const StagedLine& line, const CreditingDates& dates, const CreditingBatch& batch);

} // namespace salvora::crediting
