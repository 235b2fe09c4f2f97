#pragma once

#include "session/Session.h"

#include <string>

namespace salvora::data {
class ClsSalvora;
}

namespace salvora::crediting {

// The body a first-time registration confirmation is for.
enum class RegistrationBody { Epf = 1, Socso = 2 };

// What the ePassword dialog shows for a body.
struct EPasswordText {
    std::string caption;
    std::string prompt;
    bool letterLine = false; // "Please provide a copy of the EPF's Confirmation Letter ..."
};

EPasswordText ePasswordText(RegistrationBody body, const session::Session& session);

inline constexpr const char* kEPasswordLetterLine =
    "Please   provide  a  copy of  the  EPF's  Confirmation  Letter to the branch during file submission.";
inline constexpr const char* kEPasswordNote =
    "Note: Any changes after this will require user to amend at the "
    "Company Profile Setup screen, e.g., re-generate of test file.";
inline constexpr const char* kInvalidEPassword = "Invalid password! Please try again!";
inline constexpr std::size_t kEPasswordLength = 6;

// Confirm: the trimmed entry checked against every set-up password; on a match the body's
// first-time registration ends (its mode becomes "N") and true is returned. Throws on a database error.
bool confirmEPassword(const data::ClsSalvora& db, RegistrationBody body, const std::string& typed);

// The two first-time-registration modes as stored, re-read whenever the screen becomes active.
struct RegistrationModes {
    std::string epf;
    std::string socso;
};

RegistrationModes readRegistrationModes(const data::ClsSalvora& db);

} // namespace salvora::crediting
