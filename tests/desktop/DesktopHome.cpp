// Prepares the application folder of a desktop test: the delivered database of company AB12 under
// its protected name, with the login password "Pass12" whose change is not due; with "employee", also
// the salary row of one employee.
// Usage: desktop_home FOLDER [employee]

#include "common/Error.h"
#include "data/AppFiles.h"
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "data/FileProtection.h"
#include "platform/Settings.h"
#include "session/Password.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace salvora;
    const bool employee = argc == 3 && std::string(argv[2]) == "employee";
    if (argc != 2 && !employee) {
        std::cerr << "usage: desktop_home FOLDER [employee]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        Settings settings(folder);
        settings.set("PasswordHashCost", "min");
        if (const Outcome created = data::createDeliveredDatabase(folder, settings); !created) {
            std::cerr << created.message << '\n';
            return 1;
        }
        const data::AppFiles files(folder);
        data::unSecureFile(files);
        const data::ClsSalvora db(files);
        db.runSQL(
            "UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME TRADING', fld_Source = '0', "
            "fld_OriCoAcNo = '8881123456781', fld_CoAcNo = '000008881123456781', fld_License = ?",
            {session::storedPassword("Pass12", settings)});
        db.runSQL("UPDATE tbl_Password SET fld_EffDate = '01/01/2020'");
        if (employee)
            db.runSQL(
                "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
                "fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, fld_MStatus, fld_WifeCode, "
                "fld_Amount1, fld_Amount2) VALUES ('0', 'ORVB', '1230123456783', '000001230123456783', "
                "'1230123456783', '0000000000', 'ALI BIN ABU', '0', '810101145515', 'MY', '0', '0', "
                "250000, 0)");
        data::secureFile(files);
    } catch (const Error& e) {
        std::cerr << e.number() << ' ' << e.description() << ' ' << e.source() << '\n';
        return 1;
    }
    return 0;
}
