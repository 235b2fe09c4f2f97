#pragma once

#include "report/Report.h"

#include <filesystem>

namespace salvora::gui {

// Writes a report straight to a PDF file, also from the batch front end: without a running Qt
// application one is started off screen, since drawing text needs the font system.
void writeReportPdf(const report::Report& report, const std::filesystem::path& file);

} // namespace salvora::gui
