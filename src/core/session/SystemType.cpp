/*
 * Switches the application between its two system types. Each direction is a fixed Switch record
 * holding the texts shown, the SQL that adjusts tbl_Transaction and the new fld_Source value.
 * systemTypeView picks a record from the session's source for display. changeSystemType picks one
 * from the current-type field, asks for confirmation, and then applies the data change and the new
 * source in one transaction.
 */
#include "session/SystemType.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Transaction.h"
#include "rules/Text.h"

namespace salvora::session {

namespace {

struct Switch {
    const char* current;
    const char* offered;
    const char* warning;
    const char* question;
    const char* dataChange;
    const char* newType;
    const char* doneName;
};

constexpr Switch kToPayroll = {
    "Manual Data Entry",
    "Payroll System Data",
    "[Please note that all records in System Type : Manual Data Entry will be deleted after changing to "
    "Payroll "
    "System Data.]",
    "Are you sure you want to proceed to change Salvora type to Payroll System Data?",
    "DELETE FROM tbl_Transaction",
    "1",
    "'Payroll System Data'",
};

constexpr Switch kToManual = {
    "Payroll System Data",
    "Manual Data Entry",
    "[Please note that amount and crediting date information in System Type : Payroll System Data will be "
    "deleted.]",
    "Are you sure you want to proceed to change Salvora type to Manual Entry Data?",
    "UPDATE tbl_Transaction SET fld_Amount1 = 0, fld_Amount2 = 0, fld_CrDate = ''",
    "0",
    "'Manual Entry Data'",
};

// A source of "0" means manual entry is in force, so the offer is the switch to payroll. Any other
// value, empty included, offers the switch to manual.
const Switch& switchFromSource(const std::string& strSource) {
    return strSource == "0" ? kToPayroll : kToManual;
}

const Switch& switchFromField(const std::string& currentTypeText) {
    return upper(trim(currentTypeText)).starts_with('M') ? kToPayroll : kToManual;
}

// This is true when the source, read as an integer, equals the target type. For example, source
// "1" with kToPayroll (newType "1") leaves the data alone. A source that does not read as a number
// never counts as in force.
bool alreadyInForce(const std::string& strSource, const Switch& change) {
    const auto current = numericInteger(strSource);
    return current && *current == *numericInteger(change.newType);
}

} // namespace

SystemTypeView systemTypeView(const std::string& strSource) {
    const auto& change = switchFromSource(strSource);
    return {change.current, change.offered, change.warning};
}

Step changeSystemType(const data::AppFiles& files, const Session& session, const std::string& currentTypeText,
                      Dialogs& dialogs) {
    try {
        const auto& change = switchFromField(currentTypeText);
        if (!dialogs.askDestructive(change.question))
            return {};
        // The confirmation is asked before this check. A user who confirms a switch already in
        // force therefore sees only the "no changes" message, and nothing is written.
        if (alreadyInForce(session.strSource, change)) {
            dialogs.show(Icon::Information, "No Changes on the Salvora Type!");
            return {};
        }
        auto db = data::ClsSalvora(files).getConnection();
        data::Transaction transaction(db);
        // The data change runs before the new type is stored, and both are inside the same
        // transaction.
        db.execute(change.dataChange);
        db.execute("UPDATE tbl_Identity SET fld_Source = ?", {change.newType});
        transaction.commit();
        dialogs.show(Icon::Information,
                     std::string("Salvora type successfully changed to ") + change.doneName);
        return Step::done(Screen::Login);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error in  frmChangeType-Click btnProceed: ", e));
        return {};
    }
}

} // namespace salvora::session
