/*
 * Refuses a PDF option only when it was asked for and this build has no PDF output, after showing
 * an error naming the option.
 */
#include "PdfOutput.h"

namespace salvora::cli {

bool pdfOptionRefused(bool asked, const std::string& option, Dialogs& dialogs) {
    if (!asked || pdfOutputAvailable())
        return false;
    dialogs.show(Icon::Critical, option + ": PDF output is not available in this build.");
    return true;
}

} // namespace salvora::cli
