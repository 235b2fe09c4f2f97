#pragma once

#include <string>
#include <vector>

namespace salvora {

inline constexpr const char* kMessageTitle = "Salvora System";

// The four message-box icons of the system: question (Yes/No), information (completions and prompts
// to complete a field), exclamation (warnings), critical (refusals and failures).
enum class Icon { Question, Information, Exclamation, Critical };

// Every message box goes through this interface: the desktop shows a QMessageBox, the tests and the
// batch front end answer from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void show(Icon icon, const std::string& text, const std::string& title = kMessageTitle) = 0;
    // A Yes/No question; true for Yes.
    virtual bool ask(const std::string& text, const std::string& title = kMessageTitle) = 0;
    // A Yes/No question about a risky step, No by default, that the batch front end answers No unless told
    // otherwise; true for Yes.
    virtual bool askDefaultNo(const std::string& text, const std::string& title = kMessageTitle) {
        return ask(text, title);
    }
    // A list the user reviews before going on: its first line is the heading. Continue or Cancel,
    // Cancel by default when cancelByDefault; true for Continue.
    virtual bool review(const std::vector<std::string>& lines, bool cancelByDefault,
                        const std::string& title = kMessageTitle) {
        std::string text;
        for (const auto& line : lines)
            text += (text.empty() ? "" : "\n") + line;
        return cancelByDefault ? askDefaultNo(text, title) : ask(text, title);
    }
    // A question whose Yes deletes, replaces or switches away the user's data: Enter answers No.
    virtual bool askDestructive(const std::string& text, const std::string& title = kMessageTitle) {
        return ask(text, title);
    }
};

// What a rule answers: whether the value passes and, if not, the message to show, its icon and the
// field that gets the focus back.
struct Outcome {
    bool ok = true;
    std::string message;
    Icon icon = Icon::Critical;
    std::string focusField;

    static Outcome pass() { return {}; }
    static Outcome fail(std::string message, Icon icon = Icon::Critical, std::string focusField = {}) {
        return {false, std::move(message), icon, std::move(focusField)};
    }
    explicit operator bool() const { return ok; }
};

} // namespace salvora
