#pragma once

#include <stdexcept>
#include <string>

namespace salvora {

// A run-time error as the system reports it: a number, a description and the component it came from
// ("SQLite", "File system", "Salvora"). Screens and the batch front end present it once, behind the
// prefix of the routine that trapped it.
class Error : public std::runtime_error {
public:
    Error(long number, std::string description, std::string source);

    long number() const noexcept { return m_number; }
    const std::string& description() const noexcept { return m_description; }
    const std::string& source() const noexcept { return m_source; }

    // prefix + number + " " + description + " " + source
    std::string text(const std::string& prefix) const;

private:
    long m_number;
    std::string m_description;
    std::string m_source;
};

// The same form for any exception: other std::exceptions are reported as the system's own errors.
std::string errorText(const std::string& prefix, const std::exception& e);

} // namespace salvora
