#pragma once

#include "crediting/CreditingTotals.h"
#include "crediting/FileStamp.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salvora::crediting {

// Layout: the shape of records and fields. Figures: counts, totals and hash of the header and
// trailers against the detail records. Order: the record order. Content: account check digits,
// crediting dates and generated references of the lines.
enum class ProblemKind { Layout, Figures, Order, Content };

struct Problem {
    ProblemKind kind;
    std::string text;
};

// A field of a readable or trailer record as the file holds it.
struct ReadField {
    std::string record;
    std::string content;
    std::string text;
};

struct VerifyReport {
    std::vector<ReadField> fields; // F1, A01, Z and Y, fillers left out
    std::int64_t recordCount = 0;
    CreditingTotals computed; // the figures of the detail records
    std::vector<Problem> problems;
    std::string sha256;             // of the file's bytes, hex, once they were read
    std::optional<FileStamp> stamp; // only for a file without problems

    bool ok() const { return problems.empty(); }
};

// Deciphers a crediting file with the key constant and the start date of its A01 record and checks
// it as the bank reads it. A key constant that is not six digits throws salvora::Error.
VerifyReport verifyCreditingFile(const std::filesystem::path& path, std::string_view cipherKey);

} // namespace salvora::crediting
