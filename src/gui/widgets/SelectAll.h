#pragma once

#include <Qt>

class QLineEdit;

namespace salvora::gui {

// Selects the whole content of a field that has just received the focus. From the keyboard it is
// selected at once, so that keys already queued behind the Tab replace it; after a mouse click it runs
// once the click is done, so that the click which focused the field does not undo it.
void SelectAll(QLineEdit& field, Qt::FocusReason reason);

} // namespace salvora::gui
