/*
 * Writes the record list's salary and loan listings as PDF files into an existing folder.
 * writeListingPdfs opens the database, shows every record in the browser and lets printListings
 * build both listings. Each callback hands its listing to writeListing, which skips an absent
 * listing and records the path of each file it writes, so the returned list holds only files
 * actually created.
 */
#include "ListingPdfs.h"

#include "PdfOutput.h"
#include "common/Error.h"
#include "entry/Listings.h"

namespace salvora::cli {

namespace {

void writeListing(std::optional<report::Report> listing, const std::filesystem::path& file,
                  std::vector<std::filesystem::path>& written) {
    // An empty optional means the listing had no lines, so no file is written and no path is
    // added.
    if (!listing)
        return;
    writePdf(*listing, file);
    written.push_back(file);
}

} // namespace

std::vector<std::filesystem::path> writeListingPdfs(const data::AppFiles& files,
                                                    const session::Session& session,
                                                    const std::filesystem::path& folder) {
    // The folder is checked before the database is opened, so a missing folder fails with error 76
    // and nothing else runs.
    if (!std::filesystem::is_directory(folder))
        throw Error(76, "Path not found: " + folder.string(), "File system");
    const data::ClsSalvora db(files);
    entry::RecordBrowser list(db);
    // Every record is shown so that the listings cover all employees, not a filtered view.
    list.showAll();
    std::vector<std::filesystem::path> written;
    entry::printListings(
        list, db, session, report::PrintStamp::now(session.strCurDate),
        [&](std::optional<report::Report> salary) {
            writeListing(std::move(salary), folder / kSalaryListingFile, written);
        },
        [&](std::optional<report::Report> loans) {
            writeListing(std::move(loans), folder / kLoanListingFile, written);
        });
    return written;
}

} // namespace salvora::cli
