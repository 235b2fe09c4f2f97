/*
 * Turns a FileStamp into the text printed on paper and held in the QR code, and reads a stamp back
 * from a verified crediting file. stampLine joins the fields from stampFields, and recordCountText
 * reuses the same record-count wording, so the letter, the summary and the stamp line agree.
 */
#include "crediting/FileStamp.h"

#include "common/Error.h"
#include "crediting/CreditingVerifier.h"
#include "rules/Format.h"

namespace salvora::crediting {

namespace {

// The stamp line shows only a prefix of the hash; substr keeps the whole text if it is shorter
// than 16 digits.
constexpr std::size_t kShownHexDigits = 16;
constexpr const char* kAmountFormat = "#,###,###,##0.00";

} // namespace

namespace {

std::string detailRecords(const FileStamp& stamp) {
    return std::to_string(stamp.detailCount) + " DETAIL RECORDS";
}

std::string allRecords(const FileStamp& stamp) {
    return std::to_string(stamp.recordCount) + " RECORDS WITH HEADERS AND TRAILERS";
}

} // namespace

std::vector<std::string> stampFields(const FileStamp& stamp) {
    return {
        stamp.fileName,
        detailRecords(stamp),
        allRecords(stamp),
        "CREDIT DATE " + stamp.creditingDate,
        "RM " + formatAmount(stamp.totalAmount, kAmountFormat),
        "HASH TOTAL " + std::to_string(stamp.hashTotal),
        "SHA-256 " + stamp.sha256.substr(0, kShownHexDigits),
    };
}

std::string stampLine(const FileStamp& stamp) {
    std::string line;
    for (const std::string& field : stampFields(stamp))
        line += (line.empty() ? "" : " | ") + field;
    return line;
}

std::string recordCountText(const FileStamp& stamp) {
    return detailRecords(stamp) + ", " + allRecords(stamp);
}

// For example, gross 1,000.00 with EPF 200.00 as a first-time registration and SOCSO 50.00 not
// first-time pays 800.00.
Money payableTotal(Money gross, Money epf, bool epfFirstTime, Money socso, bool socsoFirstTime) {
    if (epfFirstTime)
        gross -= epf;
    if (socsoFirstTime)
        gross -= socso;
    return gross;
}

FileStamp readFileStamp(const std::filesystem::path& file, std::string_view cipherKey) {
    return stampOf(verifyCreditingFile(file, cipherKey), file);
}

FileStamp stampOf(const VerifyReport& report, const std::filesystem::path& file) {
    // A report with no stamp means the file failed verification, and no stamp is made from it.
    if (!report.stamp)
        throw Error(0,
                    "The crediting file " + file.filename().string() +
                        " does not verify: " + report.problems.front().text,
                    "Salvora");
    return *report.stamp;
}

} // namespace salvora::crediting
