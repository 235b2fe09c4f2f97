/*
 * Queues messages instead of displaying them and replays them later, in arrival order, through
 * real dialogs. A question cannot wait in the queue, so ask throws.
 */
#include "common/HeldDialogs.h"

#include <stdexcept>

namespace salvora {

void HeldDialogs::show(Icon icon, const std::string& text, const std::string& title) {
    m_held.push_back({icon, text, title});
}

bool HeldDialogs::ask(const std::string& text, const std::string&) {
    throw std::logic_error("A question was put before it could be shown: " + text);
}

void HeldDialogs::showThrough(Dialogs& dialogs) {
    for (const Held& held : m_held)
        dialogs.show(held.icon, held.text, held.title);
    // Clearing after the replay means a second call shows nothing twice.
    m_held.clear();
}

} // namespace salvora
