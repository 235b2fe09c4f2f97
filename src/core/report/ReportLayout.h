#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salvora::report {

// Every position and size of a layout is in twips (1/1440 inch); font sizes are in points.

enum class Orientation { Portrait, Landscape };
enum class Align { Left, Center, Right };

struct Margins {
    int left = 720;
    int top = 720;
    int right = 720;
    int bottom = 720;
};

// The paper is A4.
struct PageSetup {
    int reportWidth = 11520;
    Margins margins;
    Orientation orientation = Orientation::Portrait;

    int paperWidth() const;
    int paperHeight() const;
    int printableHeight() const { return paperHeight() - margins.top - margins.bottom; }
};

// The paper turned as asked, with margins of half an inch all round and the report as wide as the rest.
PageSetup fullWidthPage(Orientation orientation);

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Style {
    int fontSize = 8;
    bool bold = false;
    Align align = Align::Left;
    // The text's lines start at the item's top, as a paragraph, instead of a first line centred in the
    // item's height (a text that does not fit on one line goes on below in either case).
    bool wrap = false;
    // A caption ending in a colon: its words at the left and the colon at the right edge, so that the
    // colons of captions one under the other line up whatever blanks pad the words (a caption without a
    // blank before its colon stands whole at the right edge).
    bool colonAtRight = false;
    // A line of fields joined by " | ": broken into lines only between fields, never inside one.
    bool wholeFields = false;
};

enum class ItemKind { Label, Field, Line, Box, QrCode };

// One thing drawn in a section. A label shows `text` (its caption, page fields "%p" and "%P" allowed);
// a field shows the value of the column named by `text`, formatted by `format`. A line runs from the
// rectangle's top-left to its bottom-right corner; a box is the rectangle's outline. A QR code holds
// its caption, drawn as a square code in the rectangle's top-left corner (nothing for an empty caption).
struct Item {
    ItemKind kind = ItemKind::Label;
    std::string name;
    Rect rect;
    std::string text;
    std::string format;
    Style style;
};

Item label(std::string name, Rect rect, std::string caption, Style style = {});
Item field(std::string name, Rect rect, std::string column, std::string format = {}, Style style = {});
Item line(Rect rect);
Item box(Rect rect);
Item qrCode(std::string name, Rect rect);

enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };
inline constexpr std::size_t kSectionCount = 5;

// The name by which callers address a section: "Section4" report header, "Section2" page header,
// "Section1" detail, "Section3" page footer, "Section5" report footer.
std::string_view sectionName(SectionKind kind);
std::optional<SectionKind> sectionKind(std::string_view name);

struct Section {
    std::string name;
    int height = 0;
    std::vector<Item> items;
};

// A report layout, written once as a table of what goes where, for example
//     ReportLayout(page, {
//         {"Section2", 600, {label("lblTitle", {0, 0, 6000, 300}, "INQUIRY REPORT", {10, true}),
//                            label("lblPage", {9000, 0, 2520, 300}, "Page : %p of %P", right)}},
//         {"Section1", 240, {field("txtRecSalary", {4000, 0, 1500, 240}, "fld_TotSal", "#,##0.00",
//                                  right)}}});
// with `const Style right{8, false, Align::Right};`
// and checked once when it is defined: known and unique section names, unique item names
// within a section, every item inside its section and the report width, fields only in the detail
// section, the report width and margins on the paper. A section left out is empty and takes no room.
class ReportLayout {
public:
    ReportLayout(PageSetup page, std::vector<Section> sections);

    const PageSetup& page() const { return m_page; }
    void setPage(const PageSetup& page);

    const Section& section(SectionKind kind) const { return m_sections[index(kind)]; }
    Section& section(SectionKind kind) { return m_sections[index(kind)]; }

private:
    static std::size_t index(SectionKind kind) { return static_cast<std::size_t>(kind); }
    void checkPage() const;

    PageSetup m_page;
    std::array<Section, kSectionCount> m_sections;
};

} // namespace salvora::report
