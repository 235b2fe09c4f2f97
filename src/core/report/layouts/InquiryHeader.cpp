#include "report/layouts/InquiryHeader.h"

#include <ctime>

namespace salvora::report {

namespace {

constexpr const char* kPageHeader = "Section2";

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

PrintStamp PrintStamp::now(const std::string& curDate) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return {curDate, local->tm_hour, local->tm_min};
}

std::string PrintStamp::text() const {
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return date + " " + twoDigits(twelve) + ":" + twoDigits(minute) + (hour < 12 ? " AM" : " PM");
}

PageSetup inquiryPage() {
    PageSetup page;
    page.orientation = Orientation::Landscape;
    page.reportWidth = 11520;
    const int side = (page.paperWidth() - page.reportWidth) / 2;
    page.margins = {side, 720, side, 720};
    return page;
}

std::vector<Item> inquiryHeaderItems(const std::string& title, const InquiryCaptions& captions) {
    const Style name{10, true};
    const Style heading{9, true};
    const Style text{8};
    const Style right{8, false, Align::Right};
    return {
        label("lblSysName", {0, 0, 7000, 300}, "ORVANE  SALVORA PAYROLL SERVICES 4.2", name),
        label("lblPage", {8520, 0, 3000, 300}, "Page : %p of %P", right),
        label("lblRptTitle", {0, 320, 7000, 300}, title, heading),
        label("lblCoNoCap", {0, 700, 1700, 240}, captions.coCode, text),
        label("lblCoNo", {1700, 700, 1200, 240}, "", text),
        label("lblCoName", {3000, 700, 4800, 240}, "", text),
        label("lblDtCap", {7900, 700, 1700, 240}, captions.date, text),
        label("lblDt", {9600, 700, 1920, 240}, "", text),
        label("lblPICCap", {0, 950, 1700, 240}, "Contact Person  :", text),
        label("lblPIC", {1700, 950, 6100, 240}, "", text),
        label("lblTelNoCap", {7900, 950, 1700, 240}, captions.contactNumber, text),
        label("lblTelNo", {9600, 950, 1920, 240}, "", text),
    };
}

void fillInquiryHeader(Report& report, const InquiryCompany& company, const PrintStamp& stamp) {
    report.setCaption(kPageHeader, "lblCoNo", company.coCode);
    report.setCaption(kPageHeader, "lblCoName", company.coName);
    report.setCaption(kPageHeader, "lblDt", stamp.text());
    report.setCaption(kPageHeader, "lblPIC", company.coPIC);
    report.setCaption(kPageHeader, "lblTelNo", company.coTel);
}

} // namespace salvora::report
