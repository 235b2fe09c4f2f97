#pragma once

#include "crediting/Staging.h"
#include "history/ChangeReview.h"
#include "history/CreditLog.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace salvora {
class Settings;
}

namespace salvora::crediting {

// What the crediting screen asks of the register before and after a file is written.

// The payee lines of the staged lines, as the register keeps them, in their order.
std::vector<history::LogLine> payeeLines(const std::vector<StagedLine>& lines);

// The setting ChangeThreshold: the percent by which a salary may move before the review shows it.
int changeThreshold(const Settings& settings);

// The file a new file would repeat: a registered one (same crediting date, or the same payee lines,
// known by their digest linesSha256, within 20 days), else a file of the same name already in one of
// the folders.
struct RepeatedFile {
    std::string fileName;
    std::string writtenOn; // "DD/MM/YYYY"
};

std::optional<RepeatedFile> repeatedFile(data::Database& db, const std::string& crDate,
                                         const std::string& linesSha256, const std::string& fileName,
                                         const std::vector<std::filesystem::path>& folders);

// "This crediting file repeats the file FILE written on DATE. Write it again?"
std::string repeatQuestion(const RepeatedFile& repeated);

// The register entry of a file just written: its name, dates, choices, totals and the digest of its
// content as read back (the totals and the chain are completed when it is entered).
history::LogEntry logEntryOf(const std::filesystem::path& file, const std::string& crDate,
                             const CategorySelection& ticked, const std::vector<std::string>& months,
                             std::int64_t hashTotal, const std::string& fileSha256);

// The categories a register entry names.
CategorySelection categoriesOf(const std::string& names);

// The review of the month as it stands against the last registered file, staged with the categories
// of that file; nothing is written but the staging. Empty when no file is registered or nothing changed.
history::ChangeReview reviewOfMonth(const data::ClsSalvora& db, const Settings& settings);

// The time of writing as the register keeps it, "DD/MM/YYYY hh:mm:ss" by the local clock.
std::string currentLogTime();

} // namespace salvora::crediting
