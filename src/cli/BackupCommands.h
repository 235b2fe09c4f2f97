#pragma once

#include "SessionFrame.h"

namespace salvora::cli {

// `backup DIR`: the backup screen's Backup into the folder DIR.
SessionCommand backupCommand();
// `restore DIR`: the backup screen's Restore from the folder DIR.
SessionCommand restoreCommand();

} // namespace salvora::cli
