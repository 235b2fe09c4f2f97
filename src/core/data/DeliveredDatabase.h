#pragma once

#include "common/Dialogs.h"

#include <filesystem>
#include <string>

namespace salvora {
class Settings;
}

namespace salvora::data {

// Values of the initial identity of a new database; the first save of the company profile replaces
// them. The EPF, SOCSO and tax numbers are the placeholders that mean "not set".
inline constexpr const char* kInitialSource = "0";
inline constexpr const char* kInitialEPF = "472805";
inline constexpr const char* kInitialSocso = "B7265013K";
inline constexpr const char* kInitialTax = "581027364";
inline constexpr const char* kDataVersion = "042";
inline constexpr const char* kReleaseDate = "15/12/2019";

// Creates the delivered database as the protected file of the application folder (creating the folder
// when missing): schema, parameter lists, the set-up password and the initial identity, whose login
// password is the ResetPassword setting and must be changed at the first login. Refuses, changing
// nothing, when a working or protected database already exists. Throws salvora::Error on a failure.
Outcome createDeliveredDatabase(const std::filesystem::path& appFolder, const Settings& settings);

// True while the identity is still the initial one (no company code saved yet): the company profile
// then runs its first setup.
bool isInitialIdentity(const std::string& coCode);

} // namespace salvora::data
