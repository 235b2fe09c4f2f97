/*
 * Holds one showing of a report and answers what each item shows. Captions are found by section
 * name and item name and changed in the owned layout. Binding looks up, once, the column of each
 * detail field, so text() can fetch a field's cell by the item's index without searching again.
 * Labels get their "%p" and "%P" filled per page.
 */
#include "report/Report.h"

#include "report/CellFormat.h"
#include "report/ReportError.h"

#include <algorithm>

namespace salvora::report {

namespace {

// Only labels and QR codes carry a caption that setCaption may replace; fields hold a column name
// and lines and boxes hold nothing.
bool hasCaption(ItemKind kind) {
    return kind == ItemKind::Label || kind == ItemKind::QrCode;
}

} // namespace

Report::Report(ReportLayout layout) : m_layout(std::move(layout)) {}

namespace {

// The label or QR code of a layout addressed by section name and item name, for reading or for changing.
template <typename Layout>
auto& captionedItem(Layout& layout, std::string_view section, std::string_view label) {
    // Written once for both const and non-const layouts: the const overload of section() gives
    // caption() a const reference, the other lets setCaption write.
    const auto kind = sectionKind(section);
    if (!kind)
        throw reportError("Unknown report section " + std::string(section));
    auto& items = layout.section(*kind).items;
    // The first captioned item with that name matches; a field of the same name is passed over, so
    // its column cannot be overwritten this way.
    const auto it = std::ranges::find_if(
        items, [&](const Item& item) { return hasCaption(item.kind) && item.name == label; });
    if (it == items.end())
        throw reportError("No label " + std::string(label) + " in report section " + std::string(section));
    return *it;
}

} // namespace

void Report::setCaption(std::string_view section, std::string_view label, std::string text) {
    captionedItem(m_layout, section, label).text = std::move(text);
}

const std::string& Report::caption(std::string_view section, std::string_view label) const {
    return captionedItem(m_layout, section, label).text;
}

void Report::bind(RowSet rows) {
    // Columns are gathered before anything is stored, so a missing column throws with the previous
    // binding left whole.
    std::vector<std::size_t> columns;
    for (const Item& item : m_layout.section(SectionKind::Detail).items) {
        if (item.kind != ItemKind::Field) {
            // A placeholder keeps m_detailColumns aligned with the detail items index for index;
            // it is never read for a non-field item.
            columns.push_back(0);
            continue;
        }
        const auto column = rows.columnIndex(item.text);
        if (!column)
            throw reportError("Report field " + item.name + " is bound to the missing column " + item.text);
        columns.push_back(*column);
    }
    m_rows = std::move(rows);
    m_detailColumns = std::move(columns);
}

const RowSet& Report::rows() const {
    if (!m_rows)
        throw reportError("The report is not bound to any rows");
    return *m_rows;
}

std::string Report::text(SectionKind section, std::size_t index, std::size_t row, int page,
                         int pageCount) const {
    const Item& item = m_layout.section(section).items.at(index);
    switch (item.kind) {
    case ItemKind::Label:
        return fillPageFields(item.text, page, pageCount);
    case ItemKind::QrCode:
        return item.text;
    case ItemKind::Field:
        // m_detailColumns is indexed by detail item, so this holds only because the layout checks
        // allow fields in the detail section alone.
        return formatCell(rows().value(row, m_detailColumns.at(index)), item.format);
    case ItemKind::Line:
    case ItemKind::Box:
        break;
    }
    return {};
}

std::string documentTitle(std::string_view name, std::string_view about, std::string_view date) {
    return std::string(name) + ", " + std::string(about) + ", " + std::string(date);
}

// Only "%" followed by "p" or "P" is replaced: "Page : %p of %P" on page 2 of 5 gives "Page : 2 of
// 5", while "%x" or a closing "%" stays as it is.
std::string fillPageFields(std::string_view caption, int page, int pageCount) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const bool pageField =
            caption[i] == '%' && i + 1 < caption.size() && (caption[i + 1] == 'p' || caption[i + 1] == 'P');
        if (!pageField) {
            out += caption[i];
            continue;
        }
        // Skips the letter after "%" so that it is not copied as well.
        out += std::to_string(caption[i + 1] == 'p' ? page : pageCount);
        ++i;
    }
    return out;
}

} // namespace salvora::report
