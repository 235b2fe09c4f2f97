#pragma once

#include "report/Report.h"

#include <cstddef>
#include <vector>

namespace salvora::report {

// One printing of a section on a page: `top` in twips from the top margin; `row` is the bound row of a
// detail band.
struct Band {
    SectionKind section;
    std::size_t row = 0;
    int top = 0;
};

struct Page {
    std::vector<Band> bands;
};

// Lays a bound report out on pages: the report header first on the first page, then the page header at
// the top and the page footer at the bottom of every page, one detail band per row, the report footer after
// the last detail band (on a new page when it does not fit). A report without rows, or with a band
// that cannot fit on an empty page, is an error.
std::vector<Page> paginate(const Report& report);

} // namespace salvora::report
