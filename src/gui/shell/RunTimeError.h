#pragma once

#include "common/Dialogs.h"

#include <exception>
#include <functional>
#include <string>

namespace salvora::gui {

// A run-time error in the system's form: one critical box, prefix + number + description + source.
void showRunTimeError(Dialogs& dialogs, const std::string& prefix, const std::exception& error);

// Runs one handler; a run-time error ends it and is shown behind the handler's prefix
// ("Error frmMainMenu-Click btnExit: "). Answers whether the handler ran to its end.
bool trapErrors(Dialogs& dialogs, const std::string& prefix, const std::function<void()>& handler);

} // namespace salvora::gui
