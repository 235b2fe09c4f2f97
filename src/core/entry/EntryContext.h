#pragma once

#include <string>

namespace salvora::entry {

// The session values the data management screen reads.
struct EntryContext {
    std::string coCode; // strCoCode
    std::string coName; // strCoName
    std::string source; // strSource: "0" Manual Data Entry, "1" Payroll System Data

    bool manualEntry() const { return source == "0"; }
};

} // namespace salvora::entry
