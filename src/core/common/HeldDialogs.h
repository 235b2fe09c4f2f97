#pragma once

#include "common/Dialogs.h"

#include <string>
#include <vector>

namespace salvora {

// Holds the messages shown to it until they can be shown through the user's dialogs: for work that
// runs before anything may be shown (the batch front end reads while the login password is checked).
// It asks nothing; a question put to it is a fault of the caller.
class HeldDialogs : public Dialogs {
public:
    void show(Icon icon, const std::string& text, const std::string& title = kMessageTitle) override;
    bool ask(const std::string& text, const std::string& title = kMessageTitle) override;

    // Shows the held messages through `dialogs`, in the order they came, and lets go of them.
    void showThrough(Dialogs& dialogs);

private:
    struct Held {
        Icon icon;
        std::string text;
        std::string title;
    };
    std::vector<Held> m_held;
};

} // namespace salvora
