#pragma once

#include "report/Report.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace salvora::report {

// One printing of a section on a page: `top` in twips from the top margin; `row` is the bound row of a
// detail band; `height` is the section's height, more for a detail band whose text needs more lines.
struct Band {
    SectionKind section;
    std::size_t row = 0;
    int top = 0;
    int height = 0;
};

struct Page {
    std::vector<Band> bands;
};

// How tall a text item stands with its whole text shown, broken into lines no wider than the item: at
// least the item's own height. Only the renderer knows the fonts, so it answers.
using TextHeight = std::function<int(const Item& item, const std::string& text)>;

// The detail lines a page break keeps with the report footer, so that no page holds totals alone.
inline constexpr std::size_t kLinesKeptWithTotals = 3;

// Lays a bound report out on pages: the report header first on the first page, then the page header at
// the top and the page footer at the bottom of every page, one detail band per row, grown where a field's
// text needs more lines, the report footer after the last detail band. A report footer that does not fit
// takes the last detail lines of its page with it to the next. A report without rows, or with a band
// that cannot fit on an empty page, is an error. Without `textHeight` every text keeps its item's height.
std::vector<Page> paginate(const Report& report, const TextHeight& textHeight = {});

} // namespace salvora::report
