#pragma once

#include "data/AppFiles.h"

#include <string>

namespace salvora::data {

// getSV3Identity: takes over the identity and the month's transactions of a previous version's
// database (SecureDB.exe / DBSalv4.accdb, else the older Security.exe / SecSalv.mdb) found in the
// application folder. Where both names of a version exist, the protected file is taken unless it is damaged
// and the other is sound; the one not taken is set aside. The copy is one transaction, which also marks the
// current database as migrated; the source is deleted (or, failing that, renamed aside) only after it
// committed. A failed migration leaves the source in place and the current database unchanged, and runs again
// at the next start; after a migration no source is ever copied in again. Throws salvora::Error.
void getSV3Identity(const AppFiles& files, const std::string& strRelDate);

} // namespace salvora::data
