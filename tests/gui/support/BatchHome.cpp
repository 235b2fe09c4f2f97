/*
 * Runs the application's batch commands in this process against one folder, for GUI tests that
 * need its files without driving the screens. prepare must come first: it initialises the folder,
 * makes the first password change and leaves the environment password set so later commands log
 * in. run is the one entry point, and verifyLine reads the output it captures.
 * writeOtherPaymentListing builds the listing with the screen-side classes instead. programOutput
 * runs an outside program and returns what it prints.
 */
#include "support/BatchHome.h"

#include "Cli.h"
#include "common/ScriptedDialogs.h"
#include "data/AppFiles.h"
#include "data/ClsSalvora.h"
#include "othpay/OtherMgmt.h"
#include "report/ReportPdf.h"
#include "session/LoadStep.h"

#include <QDebug>
#include <QProcess>

#include <cstdlib>
#include <sstream>

namespace salvora::testing {

bool BatchHome::prepare() {
    // Set before the first command, so `init` and every later command run in this process see it.
    qputenv("SALVORA_PASSWORDHASHCOST", "min");
    if (run({"init"}) != cli::Success)
        return false;
    qputenv("SALVORA_PASSWORD", "246135");
    qputenv("SALVORA_NEW_PASSWORD", "Pay202");
    const bool changed = run({"password"}) == cli::Success;
    // The variable is switched even when the change failed; the false result is what tells the
    // caller.
    qputenv("SALVORA_PASSWORD", "Pay202");
    return changed;
}

int BatchHome::run(const std::vector<std::string>& args, std::string* out) const {
    // An empty input stream, so a command that reads input finds end of stream at once.
    std::istringstream in;
    std::ostringstream output;
    std::ostringstream errors;
    const int code = cli::run(args, m_folder, in, output, errors);
    if (out)
        *out = output.str();
    // Only failures are logged, with both streams, so a passing test stays quiet.
    if (code != cli::Success)
        qWarning() << QString::fromStdString(errors.str()) << QString::fromStdString(output.str());
    return code;
}

QString BatchHome::verifyLine(const std::filesystem::path& file) const {
    std::string out;
    if (run({"verify", file.string()}, &out) != cli::Success)
        return {};
    // mid(6) drops the six characters of "info: " and keeps the file name and the fields; "info:
    // PAY.txt | A | B" gives "PAY.txt | A | B".
    const QString prefix = "info: " + QString::fromStdString(file.filename().string()) + " | ";
    for (const QString& line : QString::fromStdString(out).split('\n'))
        if (line.startsWith(prefix))
            return line.mid(6);
    // Empty when no output line belongs to this file.
    return {};
}

bool BatchHome::writeOtherPaymentListing(const std::filesystem::path& file) const {
    // Between commands the database rests under its protected name; the screens find it under its
    // working name.
    const data::AppFiles files(m_folder);
    // The file is renamed back on the next rename before the result is checked, so an empty
    // listing still leaves the folder as later commands expect it.
    std::filesystem::rename(files.protectedFile(), files.working());
    session::Session session;
    ScriptedDialogs dialogs;
    // Any message shown while the session loads is captured by the scripted dialogs and checked
    // below.
    getIdentityInfo(session, files, dialogs);
    const othpay::OtherMgmt other{data::ClsSalvora(files)};
    const auto listing = other.printListing(session, report::PrintStamp::now("25/12/2026"));
    std::filesystem::rename(files.working(), files.protectedFile());
    // A listing that showed any message counts as a failure, as does no listing at all.
    if (!listing || !dialogs.shown().empty())
        return false;
    gui::writeReportPdf(*listing, file);
    return true;
}

QString programOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A timeout after sixty seconds and a nonzero exit both give the same empty string as no
    // output.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace salvora::testing
