#pragma once

#include "common/Dialogs.h"

#include <iosfwd>

namespace salvora::cli {

// The batch front end's message boxes: each message printed verbatim on one line behind its kind
// ("error:", "warning:", "info:"); every confirmation counts as answered Yes.
class PrintingDialogs : public Dialogs {
public:
    PrintingDialogs(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    void show(Icon icon, const std::string& text, const std::string& title = kMessageTitle) override;
    bool ask(const std::string& text, const std::string& title = kMessageTitle) override;

private:
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace salvora::cli
