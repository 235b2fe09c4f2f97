#pragma once

#include "common/Money.h"

#include <string>

namespace salvora::crediting {

// One row of tbl_Encrypt: a line that goes into the crediting file. Null columns are empty text.
struct StagedLine {
    std::string acType;      // fld_AcType
    std::string acBank;      // fld_AcBank
    std::string oriAcNo;     // fld_OriAcNo
    std::string acNo;        // fld_AcNo, the 18-character internal form
    std::string txnAcNo;     // fld_TxnAcNo
    std::string empNo;       // fld_EmpNo
    std::string empName;     // fld_EmpName
    std::string icInd;       // fld_ICInd
    std::string idNo;        // fld_IDNo
    std::string wifeCode;    // fld_WifeCode
    std::string countryCode; // fld_CountryCode
    Money amount1;           // fld_Amount1
    Money amount2;           // fld_Amount2
    std::string crDate;      // fld_CrDate, "DD/MM/YYYY" or empty
    std::string payDesc;     // fld_PayDesc
    std::string payRef;      // fld_PayRef
};

} // namespace salvora::crediting
