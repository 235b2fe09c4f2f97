#pragma once

class QLineEdit;

namespace salvora::gui {

// A password field of the system: six characters at most, each shown as "*".
void makePasswordField(QLineEdit& field);

} // namespace salvora::gui
