/*
 * Turns a text into a QR symbol through libqrencode and copies the symbol into a QrMatrix of one
 * boolean per module, row by row, so that the drawer never holds the library's own QRcode.
 */
#include "report/QrCode.h"

#include "report/ReportError.h"

#include <qrencode.h>

#include <memory>

namespace salvora::report {

namespace {

// Lets unique_ptr give the QRcode back through the library's own free function once its modules
// have been copied.
struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

QrMatrix qrMatrix(std::string_view text) {
    const std::unique_ptr<QRcode, QrFree> code(QRcode_encodeData(
        static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_M));
    if (!code)
        throw reportError("The QR code of \"" + std::string(text) + "\" could not be made");
    QrMatrix matrix;
    matrix.size = code->width;
    // A symbol 21 modules wide has 21 × 21 = 441 modules, stored one byte each in row order in
    // data.
    const auto modules = static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
    matrix.dark.reserve(modules);
    // Bit 0 of each module's byte says whether it is dark.
    for (std::size_t i = 0; i < modules; ++i)
        matrix.dark.push_back((code->data[i] & 1) != 0);
    return matrix;
}

} // namespace salvora::report
