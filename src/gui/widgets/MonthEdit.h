#pragma once

#include "widgets/MaskedEdit.h"

namespace salvora::gui {

// A contribution month field "MM/YYYY".
class MonthEdit : public MaskedEdit {
    Q_OBJECT
public:
    explicit MonthEdit(QWidget* parent = nullptr) : MaskedEdit("00/0000", parent) {}
};

} // namespace salvora::gui
