#pragma once

#include "common/Dialogs.h"
#include "data/AppFiles.h"
#include "session/Session.h"

namespace salvora::session {

// The loading routines. Each reports its own error ("Error Modules-" + routine + ": ") and the
// values it had not yet set keep their previous content.
void getSVRDateInfo(Session& session, const data::AppFiles& files, Dialogs& dialogs);
void getCurrentDate(Session& session, Dialogs& dialogs);
void getIdentityInfo(Session& session, const data::AppFiles& files, Dialogs& dialogs);
void getPasswordInfo(Session& session, const data::AppFiles& files, Dialogs& dialogs);

// The login screen's load step, in its order: an interrupted run's temporary files removed, the
// database into place and its schema brought up to date, the release date, the migration of a previous
// version, today's date, the identity, the password bookkeeping and a pending Param.ini. An error of
// one step is shown and the load goes on, except that the load stops (false) when the database could
// not be put in place.
bool runLoadStep(Session& session, const data::AppFiles& files, Dialogs& dialogs);

} // namespace salvora::session
