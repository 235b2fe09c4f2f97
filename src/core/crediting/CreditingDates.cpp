/*
 * Works out which crediting dates a file gets from the batch's source and its stored first and
 * last dates. For manual entry, the screen date is used only when no first date is stored;
 * otherwise every date stays empty. For payroll data, the stored range is used, and only
 * other-payment lines are stamped, with the first date. Each line's written date is then its
 * stamped date for payroll data, or else the screen date.
 */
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
    const auto date = crDateOf(batch.crDate);
    // The screen date becomes the file date, the last date and the stamp for every line.
    return {date, date, date, {}};
}

} // namespace

std::string crDateOf(std::string_view stored) {
    return trim(stored);
}

CreditingDates creditingDates(const CreditingBatch& batch) {
    const bool undated = crDateOf(batch.minCrDate).empty();
    if (batch.source == kManualDataEntry)
        return undated ? fromScreenDate(batch) : CreditingDates{};
    if (batch.source == kPayrollSystemData) {
        if (undated)
            return fromScreenDate(batch);
        const auto first = crDateOf(batch.minCrDate);
        return {first, crDateOf(batch.maxCrDate), {}, first};
    }
    return {};
}

bool isBeforeStartDate(const CreditingDates& dates, const CreditingBatch& batch) {
    // Both dates are compared as texts in their `Fmt_Date` form, the same YYYYMMDD form the cipher
    // takes as its start date.
    return Fmt_Date(dates.fileDate) < Fmt_Date(batch.curDate);
}

const std::string& stampedCrDate(const StagedLine& line, const CreditingDates& dates) {
    // `stampAll` takes precedence over `stampOther`. The returned reference points into `dates` or
    // `line`, so both must outlive it.
    if (!dates.stampAll.empty())
        return dates.stampAll;
    if (!dates.stampOther.empty() && lineCategory(line.acType) == Category::Other)
        return dates.stampOther;
    return line.crDate;
}

std::string lineCrDate(const StagedLine& line, const CreditingDates& dates, const CreditingBatch& batch) {
    auto date = crDateOf(stampedCrDate(line, dates));
    // Manual entry, or a line that is still undated, falls back to the screen date.
    return batch.source == kPayrollSystemData && !date.empty() ? date : crDateOf(batch.crDate);
}

} // namespace salvora::crediting
