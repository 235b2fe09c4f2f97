#pragma once

#include <string>

namespace salvora::report {
struct InquiryCompany;
}

namespace salvora {
struct Date;
}

namespace salvora::session {

// The session values: loaded by the login screen's load step and read by every screen. They are
// reloaded whenever the login screen loads again.
struct Session {
    std::string strCoCode;
    std::string strCoName;
    std::string strSource;
    std::string strSVType;
    std::string strLicense;
    std::string strVersion;
    std::string strInstDate;
    std::string strOriCoAcNo;
    std::string strCoAcNo;
    std::string strSVVersion;
    std::string strCoEPF;
    std::string strCoSocso;
    std::string strCoTaxHQ;
    std::string strCoTax;
    std::string strCoPIC;
    std::string strCoTel;
    std::string strStateCode;
    std::string strEPFMode;
    std::string strSocsoMode;
    std::string strActEPF;
    std::string strActSocso;
    std::string strActTax;
    std::string strProcTime;
    std::string strEffDate;
    std::string strLogPw;
    std::string strOldPw;
    std::string strCurDate;
    std::string strRelDate;
};

// "Salvora - " + company code + " " + company name + " " + system type, the caption of every
// working screen.
std::string screenCaption(const Session& session);

// True while the password effective date is blank: the login password must be changed first.
bool passwordChangeDue(const Session& session);

// The company lines of the inquiry reports' page header.
report::InquiryCompany inquiryCompany(const Session& session);

// The day the session works on (strCurDate), or today's date when it holds none: the month of the
// contribution ceilings and the day crediting dates are measured from.
Date sessionDay(const Session& session);

} // namespace salvora::session
