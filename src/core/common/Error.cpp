#include "common/Error.h"

namespace salvora {

Error::Error(long number, std::string description, std::string source)
    : std::runtime_error(description), m_number(number), m_description(std::move(description)),
      m_source(std::move(source)) {}

std::string Error::text(const std::string& prefix) const {
    return prefix + std::to_string(m_number) + " " + m_description + " " + m_source;
}

std::string errorText(const std::string& prefix, const std::exception& e) {
    if (const auto* error = dynamic_cast<const Error*>(&e))
        return error->text(prefix);
    return prefix + "0 " + e.what() + " Salvora";
}

} // namespace salvora
