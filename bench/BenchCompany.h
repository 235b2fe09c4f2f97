#pragma once

#include "crediting/CreditingBatch.h"
#include "rules/Text.h"

#include <string>

namespace salvora::bench {

inline std::string zeroPadded(long long value, std::size_t width) {
    return lpad(std::to_string(value), width);
}

// The company whose month the crediting benchmarks write; `flags` is "Y" or "N" for the first-time
// registration modes and the activation flags alike.
inline crediting::CreditingBatch benchCompany(const std::string& flags) {
    crediting::CreditingBatch batch;
    batch.coCode = "AB12";
    batch.coName = "ACME TRADING SDN BHD";
    batch.source = "0";
    batch.coAcNo = "000008881123456781";
    batch.svVersion = "042";
    batch.coEPF = "12345678";
    batch.epfMode = batch.socsoMode = batch.actEPF = batch.actSocso = batch.actTax = flags;
    batch.stateCode = "14";
    batch.curDate = "11/12/2026";
    batch.crDate = "25/12/2026";
    batch.epfMonth = batch.socsoMonth = batch.taxMonth = batch.eisMonth = "12/2026";
    batch.writeTime = "120000";
    batch.cipherKey = "739146";
    return batch;
}

} // namespace salvora::bench
