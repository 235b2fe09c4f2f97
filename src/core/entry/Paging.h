#pragma once

#include <string_view>

namespace salvora::entry {

// The page a 1-based row number falls on, with pages of `pageSize` rows.
int pageOfRow(long long rowNo, int pageSize);

// The line (1 to pageSize) a row number takes on its page.
int lineOfRow(long long rowNo, int pageSize);

// Which of the four page buttons are enabled when `page` of `pageCount` is shown.
struct PageButtons {
    bool first = false;
    bool previous = false;
    bool next = false;
    bool last = false;
};
PageButtons pageButtons(int page, int pageCount);

// The page moves of a paged display; none goes below 1 or beyond the last page.
enum class PageMove { First, Previous, Next, Last };
int movedPage(PageMove move, int page, int pageCount);

// The page typed into a page box: empty or "0" means 1, beyond the last page means the last page.
// Anything but a whole number is a type mismatch (a run-time error); the display stays as it was.
int typedPage(std::string_view typed, int pageCount);

} // namespace salvora::entry
