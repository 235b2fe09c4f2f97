#pragma once

#include <string>

namespace salvora::crediting {

// The company values and the screen inputs a crediting file is written from.
struct CreditingBatch {
    std::string coCode;     // strCoCode
    std::string coName;     // strCoName
    std::string source;     // strSource: "0" Manual Data Entry, "1" Payroll System Data
    std::string coAcNo;     // strCoAcNo, internal form
    std::string svVersion;  // strSVVersion
    std::string coEPF;      // strCoEPF
    std::string coSocso;    // strCoSocso
    std::string coTaxHQ;    // strCoTaxHQ
    std::string coTax;      // strCoTax
    std::string coPIC;      // strCoPIC
    std::string coTel;      // strCoTel
    std::string stateCode;  // strStateCode
    std::string epfMode;    // strEPFMode
    std::string socsoMode;  // strSocsoMode
    std::string actEPF;     // strActEPF
    std::string actSocso;   // strActSocso
    std::string actTax;     // strActTax
    std::string curDate;    // strCurDate: the start date, "DD/MM/YYYY"; key 2 is built from it
    std::string minCrDate;  // strMinCrDate
    std::string maxCrDate;  // strMaxCrDate
    std::string crDate;     // txtCrDate
    std::string epfMonth;   // txtEPFMth, "MM/YYYY"
    std::string socsoMonth; // txtSocsoMth
    std::string taxMonth;   // txtTaxMth
    std::string eisMonth;   // txtEISMth
    std::string writeTime;  // time of writing, "hhmmss"
    std::string cipherKey;  // the CipherKey setting: six decimal digits shared with the bank
};

} // namespace salvora::crediting
