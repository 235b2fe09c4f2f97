#pragma once

#include "SessionFrame.h"

namespace salvora::cli {

// `password`: changes the login password by the rules of the change-password screen; the new one
// comes from SALVORA_NEW_PASSWORD or is typed twice.
SessionCommand passwordCommand();

} // namespace salvora::cli
