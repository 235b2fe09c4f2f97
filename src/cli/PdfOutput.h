#pragma once

#include "common/Dialogs.h"
#include "report/Report.h"

#include <filesystem>
#include <string>

namespace salvora::cli {

// Whether this build can write reports as PDF files (it needs the desktop's report renderer).
bool pdfOutputAvailable();

// Writes a report as a PDF file. Throws salvora::Error where this build has no PDF output.
void writePdf(const report::Report& report, const std::filesystem::path& file);

// Refuses an option that asks for PDF files in a build without PDF output, before anything is touched:
// shows the error and returns true.
bool pdfOptionRefused(bool asked, const std::string& option, Dialogs& dialogs);

} // namespace salvora::cli
