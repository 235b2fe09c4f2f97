#include "ListingPdfs.h"

#include "common/Error.h"
#include "entry/Listings.h"
#include "report/ReportRenderer.h"

#include <QGuiApplication>

namespace salvora::cli {

namespace {

// Reports are drawn with the desktop's renderer, which needs a GUI application object; the batch front
// end has no display, so it draws off screen.
void ensureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 3;
    static char name[] = "salvora";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QGuiApplication application(argc, argv);
}

void writePdf(std::optional<report::Report> listing, const std::filesystem::path& file,
              std::vector<std::filesystem::path>& written) {
    if (!listing)
        return;
    gui::ReportRenderer(std::move(*listing)).writePdf(QString::fromStdString(file.string()));
    written.push_back(file);
}

} // namespace

std::vector<std::filesystem::path> writeListingPdfs(const data::AppFiles& files,
                                                    const session::Session& session,
                                                    const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder))
        throw Error(76, "Path not found: " + folder.string(), "File system");
    ensureGuiApplication();
    const data::ClsSalvora db(files);
    entry::RecordBrowser list(db);
    entry::Listings listings =
        entry::printListings(list, db, session, report::PrintStamp::now(session.strCurDate));
    std::vector<std::filesystem::path> written;
    writePdf(std::move(listings.salary), folder / kSalaryListingFile, written);
    writePdf(std::move(listings.loans), folder / kLoanListingFile, written);
    return written;
}

} // namespace salvora::cli
