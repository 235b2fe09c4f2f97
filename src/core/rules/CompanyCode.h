#pragma once

#include <string>
#include <string_view>

namespace salvora {

// The company code: one to four letters and digits, as the profile's key filter lets it be typed. It
// names the crediting file, so a code read from anywhere (a database, a backup) is checked before use.
bool isCompanyCode(std::string_view code);

// The refusal of a stored code that is not one, naming it.
std::string notACompanyCode(std::string_view code);

} // namespace salvora
