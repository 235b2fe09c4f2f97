#pragma once

#include "common/Dialogs.h"

#include <iostream>
#include <string>

namespace salvora::cli {

// The batch front end's message boxes: each message printed verbatim on one line behind its kind
// ("error:", "warning:", "info:"); every confirmation counts as answered Yes, except a question whose
// default is No, which is answered No unless the command was told otherwise.
class PrintingDialogs : public Dialogs {
public:
    PrintingDialogs(std::ostream& out, std::ostream& err, std::istream& in = std::cin)
        : m_out(out), m_err(err), m_in(in) {}

    void show(Icon icon, const std::string& text, const std::string& title = kMessageTitle) override;
    bool ask(const std::string& text, const std::string& title = kMessageTitle) override;
    bool askDefaultNo(const std::string& text, const std::string& title = kMessageTitle) override;
    // The review printed line by line as warnings, then answered by its default: Continue, or Cancel
    // when its default is Cancel, unless the command was told otherwise.
    bool review(const std::vector<std::string>& lines, bool cancelByDefault,
                const std::string& title = kMessageTitle) override;

    // How questions whose default is No are answered (a command option such as --allow-duplicate).
    void answerDefaultNoWith(bool yes) { m_defaultNoAnswer = yes; }
    // How a review whose default is Cancel is answered (a command option such as --accept-changes).
    void answerCancelByDefaultWith(bool goOn) { m_cancelByDefaultAnswer = goOn; }

    // A command's own output (a listing), written as it stands.
    void print(const std::string& text) { m_out << text; }

    // A password the command needs: the environment variable when it is set, else one line typed after
    // the label (shown on the error stream, so that the output stays clean), not shown as it is typed
    // on a terminal; empty at the end of input.
    std::string prompt(const char* environmentVariable, const std::string& label);

private:
    std::ostream& m_out;
    std::ostream& m_err;
    std::istream& m_in;
    bool m_defaultNoAnswer = false;
    bool m_cancelByDefaultAnswer = false;
};

} // namespace salvora::cli
