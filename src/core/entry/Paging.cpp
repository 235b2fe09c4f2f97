/*
 * Maps 1-based row numbers to pages and lines, works out which page buttons are enabled, and turns
 * a page move or typed page text into a page from 1 to the last page. Each function stands alone
 * and keeps no state.
 */
#include "entry/Paging.h"

#include "common/Error.h"
#include "rules/Text.h"

#include <algorithm>
#include <string>

namespace salvora::entry {

int pageOfRow(long long rowNo, int pageSize) {
    // A row that fills its page exactly (Modulus gives 0) stays on the quotient's page, and any
    // other row goes one page further: with pages of 5, row 10 gives page 2 and row 11 gives page
    // 3.
    return static_cast<int>(Modulus(rowNo, pageSize) == 0 ? rowNo / pageSize : rowNo / pageSize + 1);
}

int lineOfRow(long long rowNo, int pageSize) {
    return static_cast<int>(rowNo - static_cast<long long>(pageOfRow(rowNo, pageSize) - 1) * pageSize);
}

PageButtons pageButtons(int page, int pageCount) {
    // With one page or none, no button is enabled. Otherwise, page 1 of 3 enables only Next and
    // Last.
    if (pageCount <= 1)
        return {};
    return {page > 1, page > 1, page < pageCount, page < pageCount};
}

int movedPage(PageMove move, int page, int pageCount) {
    // Keeps the upper bound at least 1 so each clamp has ordered bounds. With no pages, every move
    // gives page 1.
    const int last = std::max(pageCount, 1);
    switch (move) {
    case PageMove::First:
        return 1;
    case PageMove::Previous:
        return std::clamp(page - 1, 1, last);
    case PageMove::Next:
        return std::clamp(page + 1, 1, last);
    case PageMove::Last:
        return last;
    }
    // Reached only for a value outside the four enumerators; the current page is kept.
    return page;
}

int typedPage(std::string_view typed, int pageCount) {
    const std::string text = trim(typed);
    // Blank or whitespace-only text means page 1.
    if (text.empty())
        return 1;
    const auto value = numericInteger(text);
    // Throws before any page is shown, so the caller's display is not touched.
    if (!value)
        throw Error(13, "Type mismatch", "Salvora");
    // Clamps as long long before narrowing, so a huge number becomes the last page instead of
    // overflowing: "0" gives 1, and "99" of 4 pages gives 4.
    return static_cast<int>(std::clamp<long long>(*value, 1, std::max(pageCount, 1)));
}

} // namespace salvora::entry
