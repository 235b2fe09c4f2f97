#pragma once

class QLineEdit;

namespace salvora::gui {

// Selects the whole content of a field that has just received the focus. It runs once the event that
// gave the focus is done, so that the mouse click which focused the field does not undo it.
void SelectAll(QLineEdit& field);

} // namespace salvora::gui
