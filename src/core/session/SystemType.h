#pragma once

#include "common/Dialogs.h"
#include "session/Navigation.h"
#include "session/Session.h"

#include <string>

namespace salvora::data {
class AppFiles;
}

namespace salvora::session {

// What the change-system-type screen shows for the type in force: its name, the type on offer and the
// warning of that switch.
struct SystemTypeView {
    std::string current;
    std::string offered;
    std::string warning;
};

SystemTypeView systemTypeView(const std::string& strSource);

// btnProceed: the switch named by the first letter of the current-type field ("M": to Payroll System
// Data, else to Manual Data Entry), after its confirmation; the data change and the new type in one
// transaction, then the login screen.
Step changeSystemType(const data::AppFiles& files, const Session& session, const std::string& currentTypeText,
                      Dialogs& dialogs);

} // namespace salvora::session
