/*
 * Returns the script that creates the delivered tables. Every text column uses NOCASE, so equality
 * tests such as fld_ParamCode = ? in ParamUpdate.cpp ignore the case of ASCII letters. Most tables
 * have no key, so duplicate rows are possible, and writers such as the add action check before
 * inserting; the list and report tables number their rows through AUTOINCREMENT.
 * tbl_MigrationDone, the crediting register and the amount triggers are not created here;
 * upgradeSchema adds them as versions 1 to 3.
 */
#include "data/Schema.h"

namespace salvora::data {

// Text columns compare without regard to case, as the system's stored codes and descriptions always
// have been compared.
const char* schemaSql() {
    // The raw string holds many statements, so a runner that compiles only the first would create
    // tbl_Identity alone. No CREATE uses IF NOT EXISTS, so running the script on a database that
    // already holds one of these tables fails at that table. The literal has static storage, so
    // the returned pointer stays valid for the whole program. copyData names its columns, so their
    // order may change, but tbl_Transaction must keep fld_MStatus and every column in the
    // migration's list.
    return R"sql(
CREATE TABLE tbl_Identity (
    fld_CoCode TEXT COLLATE NOCASE,
    fld_CoName TEXT COLLATE NOCASE,
    fld_CoAcNo TEXT COLLATE NOCASE,
    fld_OriCoAcNo TEXT COLLATE NOCASE,
    fld_Source TEXT COLLATE NOCASE,
    fld_License TEXT COLLATE NOCASE,
    fld_Version TEXT COLLATE NOCASE,
    fld_InstDate TEXT COLLATE NOCASE,
    fld_SVVersion TEXT COLLATE NOCASE,
    fld_CoEPF TEXT COLLATE NOCASE,
    fld_CoSocso TEXT COLLATE NOCASE,
    fld_CoTaxHQ TEXT COLLATE NOCASE,
    fld_CoTax TEXT COLLATE NOCASE,
    fld_CoPIC TEXT COLLATE NOCASE,
    fld_CoTel TEXT COLLATE NOCASE,
    fld_StateCode TEXT COLLATE NOCASE,
    fld_ActEPF TEXT COLLATE NOCASE,
    fld_ActSocso TEXT COLLATE NOCASE,
    fld_ActTax TEXT COLLATE NOCASE,
    fld_EPFMode TEXT COLLATE NOCASE,
    fld_SocsoMode TEXT COLLATE NOCASE,
    fld_ProcTime TEXT COLLATE NOCASE,
    fld_Pflag TEXT COLLATE NOCASE
);

CREATE TABLE tbl_Password (
    fld_EffDate TEXT COLLATE NOCASE,
    fld_LogPw TEXT COLLATE NOCASE,
    fld_OldPw TEXT COLLATE NOCASE
);

CREATE TABLE tbl_SetPassword (
    fld_SetPW TEXT COLLATE NOCASE
);

CREATE TABLE tbl_Param (
    fld_ParamType INTEGER,
    fld_ParamCode TEXT COLLATE NOCASE,
    fld_ParamDesc TEXT COLLATE NOCASE
);

CREATE TABLE tbl_Transaction (
    fld_AcType TEXT COLLATE NOCASE,
    fld_AcBank TEXT COLLATE NOCASE,
    fld_OriAcNo TEXT COLLATE NOCASE,
    fld_AcNo TEXT COLLATE NOCASE,
    fld_TxnAcNo TEXT COLLATE NOCASE,
    fld_EmpNo TEXT COLLATE NOCASE,
    fld_EmpName TEXT COLLATE NOCASE,
    fld_ICInd TEXT COLLATE NOCASE,
    fld_IDNo TEXT COLLATE NOCASE,
    fld_CountryCode TEXT COLLATE NOCASE,
    fld_MStatus TEXT COLLATE NOCASE,
    fld_WifeCode TEXT COLLATE NOCASE,
    fld_Amount1 INTEGER,
    fld_Amount2 INTEGER,
    fld_CrDate TEXT COLLATE NOCASE,
    fld_PayDesc TEXT COLLATE NOCASE,
    fld_PayRef TEXT COLLATE NOCASE,
    fld_RecStatus TEXT COLLATE NOCASE
);

CREATE TABLE tbl_TransactionOth (
    fld_AcNo INTEGER PRIMARY KEY AUTOINCREMENT,
    fld_AcType TEXT COLLATE NOCASE,
    fld_TxnAcNo TEXT COLLATE NOCASE,
    fld_Amount1 INTEGER,
    fld_PayDesc TEXT COLLATE NOCASE
);

CREATE TABLE tbl_Encrypt (
    fld_AcType TEXT COLLATE NOCASE,
    fld_AcBank TEXT COLLATE NOCASE,
    fld_OriAcNo TEXT COLLATE NOCASE,
    fld_AcNo TEXT COLLATE NOCASE,
    fld_TxnAcNo TEXT COLLATE NOCASE,
    fld_EmpNo TEXT COLLATE NOCASE,
    fld_EmpName TEXT COLLATE NOCASE,
    fld_ICInd TEXT COLLATE NOCASE,
    fld_IDNo TEXT COLLATE NOCASE,
    fld_WifeCode TEXT COLLATE NOCASE,
    fld_CountryCode TEXT COLLATE NOCASE,
    fld_Amount1 INTEGER,
    fld_Amount2 INTEGER,
    fld_CrDate TEXT COLLATE NOCASE,
    fld_PayDesc TEXT COLLATE NOCASE,
    fld_PayRef TEXT COLLATE NOCASE
);

CREATE TABLE tbl_EncRpt (
    fld_RecNo INTEGER PRIMARY KEY AUTOINCREMENT,
    fld_AcType TEXT COLLATE NOCASE,
    fld_AcBank TEXT COLLATE NOCASE,
    fld_OriAcNo TEXT COLLATE NOCASE,
    fld_TxnAcNo TEXT COLLATE NOCASE,
    fld_EmpNo TEXT COLLATE NOCASE,
    fld_EmpName TEXT COLLATE NOCASE,
    fld_Amount1 INTEGER,
    fld_Amount2 INTEGER,
    fld_CrDate TEXT COLLATE NOCASE,
    fld_IDNo TEXT COLLATE NOCASE,
    fld_WifeCode TEXT COLLATE NOCASE,
    fld_CountryCode TEXT COLLATE NOCASE,
    fld_StsDesc TEXT COLLATE NOCASE
);

CREATE TABLE tbl_Master (
    fld_AcType TEXT COLLATE NOCASE,
    fld_AcBank TEXT COLLATE NOCASE,
    fld_OriAcNo TEXT COLLATE NOCASE,
    fld_EmpNo TEXT COLLATE NOCASE,
    fld_EmpName TEXT COLLATE NOCASE,
    fld_TotSal INTEGER,
    fld_TotEPF INTEGER,
    fld_EPF1 INTEGER,
    fld_EPF2 INTEGER,
    fld_TotSocso INTEGER,
    fld_Socso1 INTEGER,
    fld_Socso2 INTEGER,
    fld_TotEIS INTEGER,
    fld_EIS1 INTEGER,
    fld_EIS2 INTEGER,
    fld_TotTax INTEGER,
    fld_Tax1 INTEGER,
    fld_Tax2 INTEGER,
    fld_TotLoan INTEGER,
    fld_RecStatus TEXT COLLATE NOCASE
);

CREATE TABLE tbl_MasterTemp (
    fld_OriAcNo TEXT COLLATE NOCASE,
    fld_TotAmount INTEGER,
    fld_Amount1 INTEGER,
    fld_Amount2 INTEGER
);

CREATE TABLE tbl_MasterTxn (
    fld_RowNo INTEGER PRIMARY KEY AUTOINCREMENT,
    fld_PageNo INTEGER,
    fld_AcType TEXT COLLATE NOCASE,
    fld_AcBank TEXT COLLATE NOCASE,
    fld_OriAcNo TEXT COLLATE NOCASE,
    fld_EmpNo TEXT COLLATE NOCASE,
    fld_EmpName TEXT COLLATE NOCASE,
    fld_TotSal INTEGER,
    fld_TotEPF INTEGER,
    fld_EPF1 INTEGER,
    fld_EPF2 INTEGER,
    fld_TotSocso INTEGER,
    fld_Socso1 INTEGER,
    fld_Socso2 INTEGER,
    fld_TotEIS INTEGER,
    fld_EIS1 INTEGER,
    fld_EIS2 INTEGER,
    fld_TotTax INTEGER,
    fld_Tax1 INTEGER,
    fld_Tax2 INTEGER,
    fld_TotLoan INTEGER,
    fld_RecStatus TEXT COLLATE NOCASE
);

CREATE TABLE tbl_MasterFilter (
    fld_RowNo INTEGER PRIMARY KEY AUTOINCREMENT,
    fld_PageNo INTEGER,
    fld_AcType TEXT COLLATE NOCASE,
    fld_AcBank TEXT COLLATE NOCASE,
    fld_OriAcNo TEXT COLLATE NOCASE,
    fld_EmpName TEXT COLLATE NOCASE,
    fld_TotSal INTEGER,
    fld_TotEPF INTEGER,
    fld_TotSocso INTEGER,
    fld_TotTax INTEGER,
    fld_TotLoan INTEGER,
    fld_TotEIS INTEGER,
    fld_RecStatus TEXT COLLATE NOCASE
);

CREATE TABLE tbl_PaymentTxn (
    fld_RowNo INTEGER PRIMARY KEY AUTOINCREMENT,
    fld_PageNo INTEGER,
    fld_AcType TEXT COLLATE NOCASE,
    fld_AcBank TEXT COLLATE NOCASE,
    fld_OriAcNo TEXT COLLATE NOCASE,
    fld_TxnAcNo TEXT COLLATE NOCASE,
    fld_Amount1 INTEGER,
    fld_Amount2 INTEGER,
    fld_WifeCode TEXT COLLATE NOCASE
);

CREATE TABLE tbl_RptLoan (
    fld_RowNo INTEGER PRIMARY KEY AUTOINCREMENT,
    fld_AcType TEXT COLLATE NOCASE,
    fld_TxnAcNo TEXT COLLATE NOCASE,
    fld_EmpNo TEXT COLLATE NOCASE,
    fld_EmpName TEXT COLLATE NOCASE,
    fld_TotLoan INTEGER,
    fld_LoanDesc TEXT COLLATE NOCASE
);

CREATE TABLE tbl_RptOth (
    fld_RowNo INTEGER PRIMARY KEY AUTOINCREMENT,
    fld_AcNo TEXT COLLATE NOCASE,
    fld_AcType TEXT COLLATE NOCASE,
    fld_TxnAcNo TEXT COLLATE NOCASE,
    fld_Amount1 INTEGER,
    fld_PayDesc TEXT COLLATE NOCASE
);
)sql";
}

} // namespace salvora::data
