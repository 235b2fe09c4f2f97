#pragma once

#include "entry/ParamLists.h"

#include <QComboBox>

#include <string>
#include <string_view>
#include <vector>

namespace salvora::gui {

// A drop-down bound to a parameter list: shows the descriptions, answers the code.
class ParamCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ParamCombo(QWidget* parent = nullptr);

    // Rebinds the list; the selection is kept when its code is still there.
    void setItems(const std::vector<entry::ParamItem>& items);
    std::string code() const;
    // Selects the entry of a code; a code not in the list shows nothing.
    void selectCode(std::string_view code);
};

} // namespace salvora::gui
