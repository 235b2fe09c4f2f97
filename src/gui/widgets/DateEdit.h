#pragma once

#include "widgets/MaskedEdit.h"

namespace salvora::gui {

// A date field "DD/MM/YYYY".
class DateEdit : public MaskedEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr) : MaskedEdit("00/00/0000", parent) {}
};

} // namespace salvora::gui
