#pragma once

#include "common/Money.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace salvora::crediting {

// What ties the signed paper to the bytes of a crediting file.
struct FileStamp {
    std::string fileName;
    std::int64_t recordCount = 0; // every record of the file, headers and trailers included
    std::int64_t detailCount = 0; // the payment lines alone
    std::string creditingDate;    // the file's crediting date, "DD/MM/YYYY"
    Money totalAmount;            // the nett total: what the letter asks the bank to debit
    std::int64_t hashTotal = 0;
    std::string sha256; // the file's SHA-256, hex; the line shows its first 16 digits
};

// The fields of the stamp line, in order; paper breaks the line only between them.
std::vector<std::string> stampFields(const FileStamp& stamp);

// The one line held in the QR code of the letter and the summary, printed beneath it, and printed by
// `salvora verify`: its fields joined by " | ", for example
//     AB12_V42_20250325.DAT | 3 DETAIL RECORDS | 7 RECORDS WITH HEADERS AND TRAILERS |
//     CREDIT DATE 25/03/2025 | RM 6,700.50 | HASH TOTAL 123456 | SHA-256 0123456789abcdef
std::string stampLine(const FileStamp& stamp);

// The file's record counts in the words of its stamp line: "3 DETAIL RECORDS, 7 RECORDS WITH HEADERS
// AND TRAILERS", as the letter and the summary print them.
std::string recordCountText(const FileStamp& stamp);

// What a file pays: every amount, less the EPF and SOCSO amounts of a first-time registration, which is a
// test submission and not paid.
Money payableTotal(Money gross, Money epf, bool epfFirstTime, Money socso, bool socsoFirstTime);

struct VerifyReport;

// The stamp of a file already read back. A file that does not verify throws salvora::Error naming its
// first problem.
FileStamp stampOf(const VerifyReport& report, const std::filesystem::path& file);

// The stamp of a crediting file as `salvora verify` reads it. A file that does not verify throws
// salvora::Error naming its first problem: no paper is tied to a faulty file.
FileStamp readFileStamp(const std::filesystem::path& file, std::string_view cipherKey);

} // namespace salvora::crediting
