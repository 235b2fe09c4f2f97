#pragma once

#include "SessionFrame.h"

namespace salvora::cli {

// `check FILE [--csv]`: every problem of a payroll file as the upload would find them, nothing stored.
SessionCommand checkCommand();

} // namespace salvora::cli
