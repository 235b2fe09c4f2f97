/*
 * Describes an A4 page and the checked table of sections and items that a report is drawn from.
 * The constructor names all five sections, places the given ones by name, then checks the page and
 * every item; setPage runs the same check and keeps the old page when it fails. Item builders fill
 * the shared Item shape, and the section name table converts between a SectionKind and its
 * caller-facing name.
 */
#include "report/ReportLayout.h"

#include "report/ReportError.h"

#include <set>
#include <utility>

namespace salvora::report {

namespace {

// A4's 210 mm by 297 mm in twips (1440 per inch): 11906 by 16838.
constexpr int kA4ShortSide = 11906;
constexpr int kA4LongSide = 16838;
constexpr int kHalfInch = 720;

// sectionName indexes this table by the enum value, so its entries must stay in SectionKind's
// order.
constexpr std::array<std::pair<SectionKind, std::string_view>, kSectionCount> kSectionNames = {{
    {SectionKind::ReportHeader, "Section4"},
    {SectionKind::PageHeader, "Section2"},
    {SectionKind::Detail, "Section1"},
    {SectionKind::PageFooter, "Section3"},
    {SectionKind::ReportFooter, "Section5"},
}};

Item makeItem(ItemKind kind, std::string name, Rect rect, std::string text, std::string format, Style style) {
    return Item{kind, std::move(name), rect, std::move(text), std::move(format), style};
}

// Lines and boxes carry no name, so they are described by their section alone.
std::string describe(const Section& section, const Item& item) {
    return section.name + (item.name.empty() ? std::string(" line or box") : "." + item.name);
}

void checkItem(const Section& section, const Item& item, int reportWidth) {
    const Rect& r = item.rect;
    // Sizes may be zero, so a horizontal rule of height 0 passes; the right edge is checked
    // against the report width and the bottom edge against the section's own height.
    if (r.left < 0 || r.top < 0 || r.width < 0 || r.height < 0 || r.left + r.width > reportWidth ||
        r.top + r.height > section.height)
        throw reportError("Report item " + describe(section, item) + " lies outside its section");
    // Every kind but a line or a box needs a name, because captions and fields are looked up by
    // it.
    const bool named = item.kind != ItemKind::Line && item.kind != ItemKind::Box;
    if (named && item.name.empty())
        throw reportError("Report item without a name in " + section.name);
    // Comparing by name works because the constructor names every section slot before filling it.
    if (item.kind == ItemKind::Field &&
        (item.text.empty() || section.name != sectionName(SectionKind::Detail)))
        throw reportError("Report field " + describe(section, item) + " must be bound in the detail section");
}

void checkSection(const Section& section, int reportWidth) {
    if (section.height < 0)
        throw reportError("Report section " + section.name + " has a negative height");
    // Names only need to be unique within one section; unnamed lines and boxes are not counted.
    std::set<std::string> names;
    for (const Item& item : section.items) {
        checkItem(section, item, reportWidth);
        if (!item.name.empty() && !names.insert(item.name).second)
            throw reportError("Report item " + describe(section, item) + " is defined twice");
    }
}

} // namespace

int PageSetup::paperWidth() const {
    return orientation == Orientation::Portrait ? kA4ShortSide : kA4LongSide;
}

int PageSetup::paperHeight() const {
    return orientation == Orientation::Portrait ? kA4LongSide : kA4ShortSide;
}

PageSetup fullWidthPage(Orientation orientation) {
    PageSetup page;
    page.orientation = orientation;
    page.margins = {kHalfInch, kHalfInch, kHalfInch, kHalfInch};
    // Landscape: 16838 − 2 × 720 = 15398 twips wide, so margins and report fill the paper exactly.
    page.reportWidth = page.paperWidth() - 2 * kHalfInch;
    return page;
}

Item label(std::string name, Rect rect, std::string caption, Style style) {
    return makeItem(ItemKind::Label, std::move(name), rect, std::move(caption), {}, style);
}

Item field(std::string name, Rect rect, std::string column, std::string format, Style style) {
    return makeItem(ItemKind::Field, std::move(name), rect, std::move(column), std::move(format), style);
}

Item line(Rect rect) {
    return makeItem(ItemKind::Line, {}, rect, {}, {}, {});
}

Item box(Rect rect) {
    return makeItem(ItemKind::Box, {}, rect, {}, {}, {});
}

Item qrCode(std::string name, Rect rect) {
    return makeItem(ItemKind::QrCode, std::move(name), rect, {}, {}, {});
}

std::string_view sectionName(SectionKind kind) {
    return kSectionNames[static_cast<std::size_t>(kind)].second;
}

std::optional<SectionKind> sectionKind(std::string_view name) {
    for (const auto& [kind, known] : kSectionNames)
        if (known == name)
            return kind;
    return std::nullopt;
}

ReportLayout::ReportLayout(PageSetup page, std::vector<Section> sections) : m_page(page) {
    // Sections left out keep their name with height 0 and no items, so they can still be addressed
    // and checked.
    for (const auto& [kind, name] : kSectionNames)
        m_sections[index(kind)].name = name;
    std::set<std::string> seen;
    for (Section& given : sections) {
        const auto kind = sectionKind(given.name);
        if (!kind)
            throw reportError("Unknown report section " + given.name);
        // A section name given twice throws rather than letting the later one silently replace the
        // earlier.
        if (!seen.insert(given.name).second)
            throw reportError("Report section " + given.name + " is defined twice");
        m_sections[index(*kind)] = std::move(given);
    }
    // Runs after every section is in place, since items are checked against the page's report
    // width.
    checkPage();
}

void ReportLayout::setPage(const PageSetup& page) {
    // The new page is installed first because checkPage reads m_page; on any failure the old page
    // comes back, so the layout is never left with a page its items do not fit.
    const PageSetup previous = std::exchange(m_page, page);
    try {
        checkPage();
    } catch (...) {
        m_page = previous;
        throw;
    }
}

void ReportLayout::checkPage() const {
    const Margins& m = m_page.margins;
    // Landscape with half-inch margins: 720 + 15398 + 720 = 16838, which equals the paper width
    // and passes.
    if (m.left < 0 || m.top < 0 || m.right < 0 || m.bottom < 0 || m_page.reportWidth <= 0 ||
        m.left + m_page.reportWidth + m.right > m_page.paperWidth() || m_page.printableHeight() <= 0)
        throw reportError("The report width and margins do not fit on the paper");
    // Items are checked again, so narrowing the report width rejects an item that reaches past the
    // new width.
    for (const Section& section : m_sections)
        checkSection(section, m_page.reportWidth);
}

} // namespace salvora::report
