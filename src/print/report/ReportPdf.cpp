#include "report/ReportPdf.h"

#include "report/ReportRenderer.h"

#include <QGuiApplication>

namespace salvora::gui {

namespace {

void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 3;
    static char name[] = "salvora";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // Lives as long as the process: the batch front end runs one command and ends.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

} // namespace

void writeReportPdf(const report::Report& report, const std::filesystem::path& file) {
    ensureApplication();
    ReportRenderer(report).writePdf(QString::fromStdString(file.string()));
}

} // namespace salvora::gui
