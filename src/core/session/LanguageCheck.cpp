/*
 * Passes an accepted system language and otherwise fails with a critical message naming the
 * current setting.
 */
#include "session/LanguageCheck.h"

namespace salvora::session {

Outcome checkLanguage(const SystemLanguage& language) {
    if (language.accepted())
        return Outcome::pass();
    return Outcome::fail("The current Language for non-unicode programs is " + language.displayName +
                             ".\rPlease change the language setting to English (United States)",
                         Icon::Critical);
}

} // namespace salvora::session
