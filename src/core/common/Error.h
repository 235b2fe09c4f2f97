#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace salvora {

class Dialogs;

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

// A run-time error in the system's form: one critical box, prefix + number + description + source.
void showRunTimeError(Dialogs& dialogs, const std::string& prefix, const std::exception& error);

// Runs one routine under its own error trap; a run-time error ends it and is shown behind the routine's
// prefix ("Error frmMainMenu-Click btnExit: "). Answers whether the routine ran to its end.
bool trapErrors(Dialogs& dialogs, const std::string& prefix, const std::function<void()>& routine);

} // namespace salvora
