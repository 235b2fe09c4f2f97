#pragma once

#include <string_view>
#include <vector>

namespace salvora::report {

// The modules of a QR code, row by row, true for a dark module; the quiet zone around it is the
// drawer's to leave.
struct QrMatrix {
    int size = 0;
    std::vector<bool> dark;

    bool at(int row, int column) const {
        return dark[static_cast<std::size_t>(row) * static_cast<std::size_t>(size) +
                    static_cast<std::size_t>(column)];
    }
};

// The QR code of the text's bytes (8-bit mode, error correction level M). A text too long for any QR
// code throws salvora::Error.
QrMatrix qrMatrix(std::string_view text);

} // namespace salvora::report
