#include "session/Session.h"

#include "rules/Text.h"

namespace salvora::session {

std::string screenCaption(const Session& session) {
    return "Salvora - " + session.strCoCode + " " + session.strCoName + " " + session.strSVType;
}

bool passwordChangeDue(const Session& session) {
    return trim(session.strEffDate).empty();
}

} // namespace salvora::session
