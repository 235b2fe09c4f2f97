/*
 * Records every message and question in order, and answers questions from a queue of scripted
 * answers, so callers can check afterwards what was shown and asked.
 */
#include "common/ScriptedDialogs.h"

namespace salvora {

void ScriptedDialogs::show(Icon icon, const std::string& text, const std::string& title) {
    m_shown.push_back({icon, text, title});
}

bool ScriptedDialogs::ask(const std::string& text, const std::string& title) {
    m_shown.push_back({Icon::Question, text, title});
    // An exhausted script answers Yes, so questions nobody scripted let the flow go on.
    if (m_answers.empty())
        return true;
    const bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

bool ScriptedDialogs::askDestructive(const std::string& text, const std::string& title) {
    // A destructive question is logged on its own list and then also goes through ask, so it
    // appears in shown() and uses up a scripted answer.
    m_destructive.push_back(text);
    return ask(text, title);
}

std::vector<std::string> ScriptedDialogs::texts() const {
    std::vector<std::string> result;
    for (const auto& s : m_shown)
        result.push_back(s.text);
    return result;
}

} // namespace salvora
