#pragma once

#include "common/Error.h"

#include <string>

namespace salvora::report {

// A fault in a report layout or its use, found before anything reaches paper.
inline Error reportError(std::string description) {
    return Error(0, std::move(description), "Salvora");
}

} // namespace salvora::report
