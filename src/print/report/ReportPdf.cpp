#include "report/ReportPdf.h"

#include "platform/PathText.h"
#include "report/ReportRenderer.h"

#include <QGuiApplication>
#include <QStandardPaths>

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
#ifdef _WIN32
    // The offscreen platform of Qt for Windows looks for fonts in one folder only and warns on the
    // console when there is none. The reports bring their own fonts; the system's serve any other text.
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR",
                QStandardPaths::writableLocation(QStandardPaths::FontsLocation).toLocal8Bit());
#endif
    // Lives as long as the process: the batch front end runs one command and ends.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

} // namespace

void writeReportPdf(const report::Report& report, const std::filesystem::path& file) {
    ensureApplication();
    ReportRenderer(report).writePdf(QString::fromStdString(utf8Path(file)));
}

} // namespace salvora::gui
