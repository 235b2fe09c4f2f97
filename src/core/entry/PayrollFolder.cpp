/*
 * Looks for the payroll file in a folder, using the error_code overloads, so a folder that cannot
 * be read or iterated ends the search with nothing instead of throwing.
 */
#include "entry/PayrollFolder.h"

#include "rules/Text.h"

#include <system_error>

namespace salvora::entry {

std::optional<std::filesystem::path> chkFileExist(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code kindError;
        // The name is compared upper-cased, so "svascii.dat" matches. An entry whose kind cannot
        // be read counts as not regular and is skipped.
        if (upper(entry->path().filename().string()) == kPayrollFileName && entry->is_regular_file(kindError))
            return entry->path();
    }
    return std::nullopt;
}

} // namespace salvora::entry
