#pragma once

#include "report/Report.h"
#include "report/ReportLayout.h"

#include <string>
#include <vector>

namespace salvora::report {

// The moment a report is printed: the session's date and the clock's hour and minute.
struct PrintStamp {
    std::string date; // strCurDate, "DD/MM/YYYY"
    int hour = 0;
    int minute = 0;

    // The session's date with the local clock's time.
    static PrintStamp now(const std::string& curDate);
    // The date, a blank and the time as "hh:mm AM/PM" ("05/11/2019 02:07 PM").
    std::string text() const;
};

// The paper of every inquiry report: landscape, as wide as the paper allows.
PageSetup inquiryPage();

// The page header every inquiry report opens with, down to its column headings: the system's name,
// the report's title, the company code and name, the date, the contact person and number, and
// "Page : %p of %P". The column headings of each report start at kInquiryHeadingTop.
inline constexpr int kInquiryHeadingTop = 1300;

// The captions before the company code, the date and the contact number: the record listings end
// them with a blank, the other-payment listing does not.
struct InquiryCaptions {
    const char* coCode;
    const char* date;
    const char* contactNumber;
};
inline constexpr InquiryCaptions kRecordListingCaptions{"COMPANY CODE : ", "Date  : ", "Contact Number : "};
inline constexpr InquiryCaptions kOtherPaymentCaptions{"COMPANY CODE :", "Date  :", "Contact Number :"};

std::vector<Item> inquiryHeaderItems(const std::string& title, const InquiryCaptions& captions);

// The company as the inquiry header names it.
struct InquiryCompany {
    std::string coCode;
    std::string coName;
    std::string coPIC;
    std::string coTel;
};

// Fills the run-time captions of the inquiry header (lblCoNo, lblCoName, lblDt, lblPIC, lblTelNo) and
// titles the document by the report's title, the company code and the date.
void fillInquiryHeader(Report& report, const InquiryCompany& company, const PrintStamp& stamp);

} // namespace salvora::report
