#pragma once

#include "SessionFrame.h"

namespace salvora::cli {

// `history [--csv]`: the register of crediting files, newest first, each with the state of its file in
// the application folder; `history --verify`: the register's chain and line totals recomputed (exit 1
// naming the first entry that does not match).
SessionCommand historyCommand();

// `changes [--csv] [--pdf DIR]`: what changed since the last registered crediting file, for the month
// as it stands, without writing a crediting file; --pdf writes the report into DIR.
SessionCommand changesCommand();

} // namespace salvora::cli
