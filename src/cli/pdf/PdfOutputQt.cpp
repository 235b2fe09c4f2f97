/*
 * Build variant with PDF output, passing each report straight to the desktop report renderer.
 */
#include "PdfOutput.h"

#include "report/ReportPdf.h"

namespace salvora::cli {

bool pdfOutputAvailable() {
    return true;
}

void writePdf(const report::Report& report, const std::filesystem::path& file) {
    gui::writeReportPdf(report, file);
}

} // namespace salvora::cli
