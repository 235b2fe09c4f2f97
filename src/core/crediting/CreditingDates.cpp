#include "crediting/CreditingDates.h"

#include "crediting/CreditingBatch.h"
#include "crediting/StagedLine.h"
#include "rules/PaymentCategory.h"
#include "rules/Text.h"

namespace salvora::crediting {

namespace {

const std::string kManualDataEntry = "0";
const std::string kPayrollSystemData = "1";

CreditingDates fromScreenDate(const CreditingBatch& batch) {
    const auto date = trim(batch.crDate);
    return {date, date, date, {}};
}

} // namespace

CreditingDates creditingDates(const CreditingBatch& batch) {
    const bool undated = trim(batch.minCrDate).empty();
    if (batch.source == kManualDataEntry)
        return undated ? fromScreenDate(batch) : CreditingDates{};
    if (batch.source == kPayrollSystemData) {
        if (undated)
            return fromScreenDate(batch);
        const auto first = trim(batch.minCrDate);
        return {first, trim(batch.maxCrDate), {}, first};
    }
    return {};
}

bool isBeforeStartDate(const CreditingDates& dates, const CreditingBatch& batch) {
    return Fmt_Date(dates.fileDate) < Fmt_Date(batch.curDate);
}

const std::string& stampedCrDate(const StagedLine& line, const CreditingDates& dates) {
    if (!dates.stampAll.empty())
        return dates.stampAll;
    if (!dates.stampOther.empty() && lineCategory(line.acType) == Category::Other)
        return dates.stampOther;
    return line.crDate;
}

std::string lineCrDate(const StagedLine& line, const CreditingDates& dates, const CreditingBatch& batch) {
    const auto& crDate = stampedCrDate(line, dates);
    if (batch.source == kPayrollSystemData && !trim(crDate).empty())
        return trim(crDate);
    return trim(batch.crDate);
}

} // namespace salvora::crediting
