#pragma once

#include <string>
#include <string_view>

namespace salvora {

// The login screen's own caption.
inline constexpr std::string_view kLoginCaption = "Salvora";

// The caption of every working screen: "Salvora - " + company code + " " + company name + " " + system
// type, from the session values as loaded.
std::string screenCaption(std::string_view coCode, std::string_view coName, std::string_view svType);

} // namespace salvora
