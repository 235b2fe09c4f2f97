#pragma once

#include "SessionFrame.h"

namespace salvora::cli {

// `list [--csv]`: the record list of the data management screen, all employees in name order, followed
// by its totals; as aligned text or as CSV.
SessionCommand listCommand();

} // namespace salvora::cli
