/*
 * Fills a combo box with descriptions and keeps each item's code as its item data, so callers read
 * and select by code; rebinding restores the earlier code when it is still in the new list.
 */
#include "entry/ParamCombo.h"

#include "entry/Grid.h"

namespace salvora::gui {

ParamCombo::ParamCombo(QWidget* parent) : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void ParamCombo::setItems(const std::vector<entry::ParamItem>& items) {
    // Read before clear(), which resets the current index to -1.
    const std::string selected = code();
    clear();
    for (const entry::ParamItem& item : items)
        addItem(qstr(item.desc), qstr(item.code));
    selectCode(selected);
}

std::string ParamCombo::code() const {
    // With no entry selected the code is an empty string.
    return currentIndex() < 0 ? std::string() : currentData().toString().toStdString();
}

void ParamCombo::selectCode(std::string_view code) {
    // findData gives -1 for a code not in the list, and index -1 leaves the combo showing nothing.
    setCurrentIndex(findData(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()))));
}

} // namespace salvora::gui
