/*
 * Creates a new delivered database under the protected name, refusing when a working or protected
 * database already exists. The folder is made first; then the existence check runs, and the
 * callback handed to replaceFile writes the schema, the parameter rows, both password rows and the
 * identity row into the temporary path it receives. Every row goes in under one transaction, and
 * the schema upgrade runs only after the commit. The existence check runs a second time inside the
 * callback, so a database that appeared during the write makes the call throw. isInitialIdentity
 * treats a company code that is empty or only spaces as the initial one.
 */
#include "data/DeliveredDatabase.h"

#include "crypto/PasswordHash.h"
#include "data/AppFiles.h"
#include "data/Database.h"
#include "data/DeliveredParams.h"
#include "data/FileProtection.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/Transaction.h"
#include "platform/DurableFile.h"
#include "platform/FileError.h"
#include "platform/Settings.h"

#include <cerrno>

namespace salvora::data {

namespace fs = std::filesystem;

namespace {

// The working name is checked before the protected one. Answers the bare file name of the first
// one that exists, or an empty string when neither does; other file errors throw through
// fileExists.
std::string existingDatabase(const AppFiles& files) {
    for (const auto& file : {files.working(), files.protectedFile()})
        if (fileExists(file))
            return file.filename().string();
    return {};
}

// One INSERT per row, in the order deliveredParams() gives. It runs inside writeDatabase's
// transaction.
void insertParams(Database& db) {
    for (const auto& row : deliveredParams())
        db.execute("INSERT INTO tbl_Param (fld_ParamType, fld_ParamCode, fld_ParamDesc) VALUES (?, ?, ?)",
                   {row.type, row.code, row.desc});
}

void insertPasswords(Database& db, const Settings& settings) {
    // One cost, read once, hashes both the set-up and the reset password.
    const auto cost = crypto::hashCostFromSettings(settings);
    db.execute("INSERT INTO tbl_SetPassword (fld_SetPW) VALUES (?)",
               {crypto::hashPassword(settings.value("SetupPassword"), cost)});
    // A blank effective date sends the first login to the password change.
    db.execute("INSERT INTO tbl_Password (fld_EffDate, fld_LogPw, fld_OldPw) VALUES ('', '', '')");
    // The same hash is bound twice, to fld_License and fld_Version. fld_CoCode is written as '',
    // so isInitialIdentity is true for the new row.
    const auto license = crypto::hashPassword(settings.value("ResetPassword"), cost);
    db.execute(
        "INSERT INTO tbl_Identity (fld_CoCode, fld_CoName, fld_CoAcNo, fld_OriCoAcNo, fld_Source, "
        "fld_License, fld_Version, fld_InstDate, fld_SVVersion, fld_CoEPF, fld_CoSocso, fld_CoTaxHQ, "
        "fld_CoTax, fld_CoPIC, fld_CoTel, fld_StateCode, fld_ActEPF, fld_ActSocso, fld_ActTax, "
        "fld_EPFMode, fld_SocsoMode, fld_ProcTime, fld_Pflag) "
        "VALUES ('', '', '', '', ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '', 'N', 'N', 'N', 'Y', 'Y', '', '')",
        {kInitialSource, license, license, kReleaseDate, kDataVersion, kInitialEPF, kInitialSocso,
         kInitialTax, kInitialTax});
}

// The schema script and every row share one transaction; upgradeSchema then runs on the same
// connection after the commit.
void writeDatabase(const fs::path& file, const Settings& settings) {
    Database db(file, Database::OpenMode::Create);
    Transaction transaction(db);
    db.executeScript(schemaSql());
    insertParams(db);
    insertPasswords(db, settings);
    transaction.commit();
    upgradeSchema(db);
}

} // namespace

// create_directories reports no error for a folder that already exists; throwIfFailed turns any
// other failure into a throw.
Outcome createDeliveredDatabase(const fs::path& appFolder, const Settings& settings) {
    const AppFiles files(appFolder);
    std::error_code code;
    fs::create_directories(appFolder, code);
    throwIfFailed(code, appFolder);
    if (const auto existing = existingDatabase(files); !existing.empty())
        return Outcome::fail("A database already exists in " + appFolder.string() + " (" + existing +
                             "); it was left unchanged.");
    replaceFile(files.protectedFile(), [&](const fs::path& temporary) {
        writeDatabase(temporary, settings);
        if (const auto existing = existingDatabase(files); !existing.empty())
            throw Error(EEXIST, "A database appeared while the new one was written: " + existing,
                        "File system");
    });
    return Outcome::pass();
}

// Tabs or other characters count as non-blank. For example "   " gives npos and so true, while "
// A" finds 'A' at 1 and gives false.
bool isInitialIdentity(const std::string& coCode) {
    return coCode.find_first_not_of(' ') == std::string::npos;
}

} // namespace salvora::data
