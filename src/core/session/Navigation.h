#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace salvora::session {

// The working screens, and the end of the application.
enum class Screen {
    None, // stay on the current screen
    Login,
    MainMenu,
    UtilMenu,
    CoProfile,
    ChangePass,
    ChangeType,
    DataMgmt,
    OtherMgmt,
    Encrypt,
    BackRest,
    End,
};

// What a screen does after one of its actions: the messages have already been shown through Dialogs;
// the screen clears the named fields, puts the focus where asked and moves to the next screen.
struct Step {
    bool ok = false;
    std::vector<std::string> clear;
    std::string focus;
    Screen next = Screen::None;

    // Done; the focus moves on or another screen follows.
    static Step done(Screen next = Screen::None, std::string focus = {}) {
        Step step;
        step.ok = true;
        step.next = next;
        step.focus = std::move(focus);
        return step;
    }
    // Not done: the named fields are cleared and one of them gets the focus back.
    static Step retry(std::vector<std::string> clear, std::string focus) {
        Step step;
        step.clear = std::move(clear);
        step.focus = std::move(focus);
        return step;
    }
    // Not done, yet the screen moves on.
    static Step leave(Screen next) {
        Step step;
        step.next = next;
        return step;
    }
};

// The screen a menu button opens; Screen::None for a button that is not a menu entry.
Screen menuTarget(Screen menu, std::string_view button);

} // namespace salvora::session
