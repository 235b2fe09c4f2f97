#include "common/Error.h"

#include "common/Dialogs.h"

namespace salvora {

Error::Error(long number, std::string description, std::string source)
    : std::runtime_error(description), m_number(number), m_description(std::move(description)),
      m_source(std::move(source)) {}

std::string Error::text(const std::string& prefix) const {
    return prefix + std::to_string(m_number) + " " + m_description + " " + m_source;
}

std::string errorText(const std::string& prefix, const std::exception& e) {
    // Any exception that is not an Error gets number 0 and the system's own source. For example,
    // prefix "P: " and what() "disk full" read "P: 0 disk full Salvora".
    if (const auto* error = dynamic_cast<const Error*>(&e))
        return error->text(prefix);
    return prefix + "0 " + e.what() + " Salvora";
}

void showRunTimeError(Dialogs& dialogs, const std::string& prefix, const std::exception& error) {
    dialogs.show(Icon::Critical, errorText(prefix, error));
}

bool trapErrors(Dialogs& dialogs, const std::string& prefix, const std::function<void()>& routine) {
    // Only std::exception and its subclasses are caught; anything else thrown by the routine
    // passes on to the caller.
    try {
        routine();
        return true;
    } catch (const std::exception& error) {
        showRunTimeError(dialogs, prefix, error);
        return false;
    }
}

} // namespace salvora
