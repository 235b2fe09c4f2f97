#pragma once

#include "common/Dialogs.h"
#include "platform/Locale.h"

namespace salvora::session {

// The login screen's language check: logins only under one of the accepted English settings. A refused
// setting comes back with the message naming it; the screen then disables "Login".
Outcome checkLanguage(const SystemLanguage& language);

} // namespace salvora::session
