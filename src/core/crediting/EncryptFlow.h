#pragma once

#include "common/Dialogs.h"
#include "crediting/CreditReports.h"
#include "crediting/Staging.h"
#include "data/AppFiles.h"
#include "platform/Settings.h"
#include "rules/Date.h"
#include "session/Session.h"

#include <filesystem>
#include <functional>
#include <string>

namespace salvora::crediting {

// The rules of the create-crediting-file screen, shared by the screen and the batch front end.

// What the screen shows when it loads: the crediting date, whether it may be edited, and the default
// month of the four month fields. A failure to read the crediting dates is shown behind its prefix and
// leaves them empty.
struct EncryptDefaults {
    std::string crDate;
    bool crDateEditable = true;
    std::string month; // "MM/YYYY" of the start date
    CrDateRange range;
};

EncryptDefaults encryptDefaults(const data::ClsSalvora& db, const session::Session& session,
                                Dialogs& dialogs);

// Which check boxes may be ticked, by the activation settings, the EPF mode and the EIS release date.
CategorySelection enabledCategories(const session::Session& session);

// The crediting date check when the field is left. A text that is no calendar date at all is refused
// like any other invalid date, never replaced by another date behind the user's back.
enum class CrDateCheck { Valid, NotADate, Invalid };

struct CrDateOutcome {
    CrDateCheck check = CrDateCheck::Valid;
    std::string message; // for NotADate and Invalid, exclamation icon
};

CrDateOutcome checkCrDate(const std::string& text, const Date& today);

// The month check when a month field is left; SOCSO and EIS months may not lie after the month of the
// crediting date. The message is a plain information box.
Outcome checkContributionMonth(const std::string& month, bool noFutureMonth, const std::string& crDate);

// The target folder may not be the application folder or the root of the system drive.
bool isRefusedTargetFolder(const std::string& targetFolder, const std::filesystem::path& appFolder);

// The screen's values when Proceed is pressed.
struct EncryptForm {
    CategorySelection ticked{};
    std::string crDate;
    std::string epfMonth;
    std::string socsoMonth;
    std::string taxMonth;
    std::string eisMonth;
    std::string targetFolder;
};

// How Proceed ends: the screen stays (with the crediting date selected, after a refused file), or it
// closes to the login screen or the utilities menu.
enum class ProceedEnd { Stay, StayOnCrDate, Login, UtilitiesMenu };

struct ProceedResult {
    ProceedEnd end = ProceedEnd::Stay;
    bool copied = false; // the complete file is in the target folder
};

// Shows one report (a preview window, or a PDF file in the batch front end). An empty one means that
// no report is wanted: none is built.
using ReportShow = std::function<void(CreditReport&)>;

struct EncryptContext {
    const data::AppFiles& files;
    const Settings& settings;
    const session::Session& session;
    CrDateRange range; // strMinCrDate, strMaxCrDate as read when the screen loaded
    std::string printTime;
};

// Proceed in its steps: company account, pre-checks, staging, refusals, the file, the reports, the copy
// to the target folder and the letter. Every message goes through `dialogs`.
ProceedResult proceed(const EncryptContext& context, const EncryptForm& form, Dialogs& dialogs,
                      const ReportShow& show);

} // namespace salvora::crediting
