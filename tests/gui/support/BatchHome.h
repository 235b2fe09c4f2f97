#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace salvora::testing {

// An application folder driven through the batch front end, in this process, as the tests of paper
// drive it: `init`, the first password change, then commands with the login password "Pay202".
class BatchHome {
public:
    explicit BatchHome(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const std::filesystem::path& folder() const { return m_folder; }

    // Creates the delivered database and changes its first password; false when either fails.
    bool prepare();

    // Runs one command; its standard output goes to `out` when given. What a failed command wrote is
    // shown as a warning.
    int run(const std::vector<std::string>& args, std::string* out = nullptr) const;

    // The stamp line `salvora verify` prints for a crediting file; empty when it does not verify.
    QString verifyLine(const std::filesystem::path& file) const;

    // The other-payment listing, which has no batch command, written as the screen's Print shows it for
    // the folder's company, dated 25/12/2026; false when there is nothing to list.
    bool writeOtherPaymentListing(const std::filesystem::path& file) const;

private:
    std::filesystem::path m_folder;
};

// What a program prints on its standard output; empty when it fails.
QString programOutput(const QString& program, const QStringList& arguments);

} // namespace salvora::testing
