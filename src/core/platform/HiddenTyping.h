#pragma once

#include <memory>

namespace salvora {

// While it lives, what is typed on the terminal that is standard input is not shown (a password being
// typed). Where standard input is no terminal (a pipe, a file) it changes nothing.
class HiddenTyping {
public:
    HiddenTyping();
    ~HiddenTyping();
    HiddenTyping(const HiddenTyping&) = delete;
    HiddenTyping& operator=(const HiddenTyping&) = delete;

    // Whether typing is hidden: the Enter that ends the line is not shown either.
    bool hidden() const { return m_saved != nullptr; }

private:
    struct Saved; // the terminal's settings before, put back at the end
    std::unique_ptr<Saved> m_saved;
};

} // namespace salvora
