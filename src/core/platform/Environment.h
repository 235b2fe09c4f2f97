#pragma once

#include <optional>
#include <string>

namespace salvora {

// An environment variable's value as UTF-8 text (Windows keeps the environment in UTF-16); nothing when
// the variable is not set.
std::optional<std::string> environmentValue(const std::string& name);

} // namespace salvora
