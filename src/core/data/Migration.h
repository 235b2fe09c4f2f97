#pragma once

#include "data/AppFiles.h"

#include <string>

namespace salvora::data {

// getSV3Identity: takes over the identity and the month's transactions of a previous version's
// database (SecureDB.exe / DBSalv4.accdb, else the older Security.exe / SecSalv.mdb) found in the
// application folder. The copy is one transaction; the source is deleted only after it committed, so
// a failed migration leaves the source in place and the current database unchanged, and runs again at
// the next start. Throws salvora::Error.
void getSV3Identity(const AppFiles& files, const std::string& strRelDate);

} // namespace salvora::data
