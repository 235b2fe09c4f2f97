/*
 * Derives values from the session record: the screen caption, whether a password change is due,
 * the company lines of the inquiry header, and the working day. The working day falls back to
 * today when strCurDate does not parse.
 */
#include "session/Session.h"

#include "report/layouts/InquiryHeader.h"

#include "rules/Date.h"
#include "rules/Text.h"
#include "session/Caption.h"

namespace salvora::session {

std::string screenCaption(const Session& session) {
    return salvora::screenCaption(session.strCoCode, session.strCoName, session.strSVType);
}

bool passwordChangeDue(const Session& session) {
    return trim(session.strEffDate).empty();
}

report::InquiryCompany inquiryCompany(const Session& session) {
    return {session.strCoCode, session.strCoName, session.strCoPIC, session.strCoTel};
}

Date sessionDay(const Session& session) {
    return parseDate(session.strCurDate).value_or(today());
}

} // namespace salvora::session
