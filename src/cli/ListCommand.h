#pragma once

#include "SessionFrame.h"

namespace salvora::cli {

// `list [--csv] [--pdf DIR]`: the record list of the data management screen, all employees in name
// order, followed by its totals; as aligned text or as CSV. With --pdf the salary and loan listings are
// written into DIR as PDF files as well.
SessionCommand listCommand();

} // namespace salvora::cli
