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
};

// The screen a menu button opens; Screen::None for a button that is not a menu entry.
Screen menuTarget(Screen menu, std::string_view button);

} // namespace salvora::session
