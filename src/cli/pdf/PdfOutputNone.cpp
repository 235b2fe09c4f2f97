/*
 * Build variant without PDF output: it reports no support, and every writePdf call throws an Error
 * naming the file.
 */
#include "PdfOutput.h"

#include "common/Error.h"

namespace salvora::cli {

bool pdfOutputAvailable() {
    return false;
}

void writePdf(const report::Report&, const std::filesystem::path& file) {
    throw Error(0, "PDF output is not available in this build: " + file.filename().string(), "Salvora");
}

} // namespace salvora::cli
