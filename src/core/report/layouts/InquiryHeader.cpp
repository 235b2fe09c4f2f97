/*
 * Builds the page header shared by the inquiry reports and fills its run-time captions.
 * inquiryHeaderItems lays out the labels with empty captions for the company, date and contact;
 * fillInquiryHeader later sets those captions by name in Section2 and titles the document. The two
 * must agree on the label names, or setCaption throws. PrintStamp supplies the date and the
 * 12-hour time shown.
 */
#include "report/layouts/InquiryHeader.h"

#include <ctime>

namespace salvora::report {

namespace {

constexpr const char* kPageHeader = "Section2";

// Pads 0 to 9 with a leading zero: 7 gives "07", 14 stays "14".
std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

PrintStamp PrintStamp::now(const std::string& curDate) {
    const std::time_t now = std::time(nullptr);
    // Only the hour and minute are taken from the local clock; the date comes from the caller.
    const std::tm* local = std::localtime(&now);
    return {curDate, local->tm_hour, local->tm_min};
}

std::string PrintStamp::text() const {
    // Hour 0 shows as 12 AM, 12 as 12 PM and 14 as 02 PM.
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return date + " " + twoDigits(twelve) + ":" + twoDigits(minute) + (hour < 12 ? " AM" : " PM");
}

PageSetup inquiryPage() {
    return fullWidthPage(Orientation::Landscape);
}

std::vector<Item> inquiryHeaderItems(const std::string& title, const InquiryCaptions& captions) {
    // The landscape report width, 15398 twips, so the page number sits at 12398 and the date fills
    // 12850 to the right edge.
    const int width = inquiryPage().reportWidth;
    const int right = 10800; // the date and the contact number
    const Style name{11, true};
    const Style heading{11, true};
    const Style caption{8, true, Align::Left, false, true};
    const Style text{8};
    const Style pageNumber{8, false, Align::Right};
    return {
        label("lblSysName", {0, 0, 9000, 300}, "ORVANE  SALVORA PAYROLL SERVICES 4.2", name),
        label("lblPage", {width - 3000, 0, 3000, 260}, "Page : %p of %P", pageNumber),
        label("lblRptTitle", {0, 330, 9000, 300}, title, heading),
        label("lblCoNoCap", {0, 750, 2000, 260}, captions.coCode, caption),
        label("lblCoNo", {2150, 750, 900, 260}, "", text),
        label("lblCoName", {3200, 750, 7300, 260}, "", text),
        label("lblDtCap", {right, 750, 1900, 260}, captions.date, caption),
        label("lblDt", {right + 2050, 750, width - right - 2050, 260}, "", text),
        label("lblPICCap", {0, 1000, 2000, 260}, "Contact Person  :", caption),
        label("lblPIC", {2150, 1000, 8350, 260}, "", text),
        label("lblTelNoCap", {right, 1000, 1900, 260}, captions.contactNumber, caption),
        label("lblTelNo", {right + 2050, 1000, width - right - 2050, 260}, "", text),
    };
}

void fillInquiryHeader(Report& report, const InquiryCompany& company, const PrintStamp& stamp) {
    // Each call throws if the layout's page header has no label of that name.
    report.setCaption(kPageHeader, "lblCoNo", company.coCode);
    report.setCaption(kPageHeader, "lblCoName", company.coName);
    report.setCaption(kPageHeader, "lblDt", stamp.text());
    report.setCaption(kPageHeader, "lblPIC", company.coPIC);
    report.setCaption(kPageHeader, "lblTelNo", company.coTel);
    // Reads the title label's current caption, so a title changed on this report before the call
    // is the one used.
    report.setTitle(documentTitle(report.caption(kPageHeader, "lblRptTitle"), company.coCode, stamp.date));
}

} // namespace salvora::report
