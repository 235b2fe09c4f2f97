/*
 * Shows a caught std::exception as one critical box built by errorText. It also wraps handlers so
 * that any std::exception they throw is shown and reported as false instead of propagating.
 */
#include "shell/RunTimeError.h"

#include "common/Error.h"

namespace salvora::gui {

void showRunTimeError(Dialogs& dialogs, const std::string& prefix, const std::exception& error) {
    dialogs.show(Icon::Critical, errorText(prefix, error));
}

bool trapErrors(Dialogs& dialogs, const std::string& prefix, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        showRunTimeError(dialogs, prefix, error);
        return false;
    }
}

} // namespace salvora::gui
