#pragma once

#include "SessionFrame.h"

namespace salvora::cli {

// `import FILE`: the payroll upload of the data management screen, confirmed, with its messages.
SessionCommand importCommand();

} // namespace salvora::cli
