#include "crediting/FileStamp.h"

#include "common/Error.h"
#include "common/Sha256.h"
#include "crediting/CreditingVerifier.h"
#include "rules/Format.h"

namespace salvora::crediting {

namespace {

constexpr std::size_t kShownHexDigits = 16;
constexpr const char* kAmountFormat = "#,###,###,##0.00";

} // namespace

std::string stampLine(const FileStamp& stamp) {
    return stamp.fileName + " | " + std::to_string(stamp.recordCount) + " RECORDS | CREDIT DATE " +
           stamp.creditingDate + " | RM " + formatAmount(stamp.totalAmount, kAmountFormat) +
           " | HASH TOTAL " + std::to_string(stamp.hashTotal) + " | SHA-256 " + stamp.sha256;
}

std::string sha256Prefix(std::string_view bytes) {
    return sha256Hex(bytes).substr(0, kShownHexDigits);
}

Money payableTotal(Money gross, Money epf, bool epfFirstTime, Money socso, bool socsoFirstTime) {
    if (epfFirstTime)
        gross -= epf;
    if (socsoFirstTime)
        gross -= socso;
    return gross;
}

FileStamp readFileStamp(const std::filesystem::path& file, std::string_view cipherKey) {
    const auto report = verifyCreditingFile(file, cipherKey);
    if (!report.stamp)
        throw Error(0,
                    "The crediting file " + file.filename().string() +
                        " does not verify: " + report.problems.front().text,
                    "Salvora");
    return *report.stamp;
}

} // namespace salvora::crediting
