#pragma once

#include "common/Dialogs.h"

#include <deque>
#include <vector>

namespace salvora {

// Dialogs answered from a script: questions take the next scripted answer (Yes when the script is
// empty), every message shown or asked is recorded in order.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        Icon icon;
        std::string text;
        std::string title;
    };

    void show(Icon icon, const std::string& text, const std::string& title = kMessageTitle) override;
    bool ask(const std::string& text, const std::string& title = kMessageTitle) override;
    bool askDestructive(const std::string& text, const std::string& title = kMessageTitle) override;

    void answer(bool yes) { m_answers.push_back(yes); }
    const std::vector<Shown>& shown() const { return m_shown; }
    // The questions asked as destructive, in order.
    const std::vector<std::string>& destructive() const { return m_destructive; }
    std::vector<std::string> texts() const;
    void clear() { m_shown.clear(); }

private:
    std::deque<bool> m_answers;
    std::vector<Shown> m_shown;
    std::vector<std::string> m_destructive;
};

} // namespace salvora
