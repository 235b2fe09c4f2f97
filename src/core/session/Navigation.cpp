/*
 * Maps a menu screen and the object name of a pressed button to the screen that button opens. It
 * scans a fixed table in order, and any pair missing from the table yields Screen::None.
 */
#include "session/Navigation.h"

#include <array>

namespace salvora::session {

namespace {

struct MenuEntry {
    Screen menu;
    std::string_view button;
    Screen target;
};

// Each (menu, button) pair appears only once, so the first match is the only one. For example,
// UtilMenu with "btnMainMenu" leads back to MainMenu.
constexpr std::array<MenuEntry, 7> kMenuEntries = {{
    {Screen::MainMenu, "btnMnuDM", Screen::DataMgmt},
    {Screen::MainMenu, "btnMnuUtil", Screen::UtilMenu},
    {Screen::UtilMenu, "btnMnuDat", Screen::Encrypt},
    {Screen::UtilMenu, "btnMnuType", Screen::ChangeType},
    {Screen::UtilMenu, "btnMnuPass", Screen::ChangePass},
    {Screen::UtilMenu, "btnMnuDBM", Screen::BackRest},
    {Screen::UtilMenu, "btnMainMenu", Screen::MainMenu},
}};

} // namespace

Screen menuTarget(Screen menu, std::string_view button) {
    for (const auto& entry : kMenuEntries)
        if (entry.menu == menu && entry.button == button)
            return entry.target;
    return Screen::None;
}

} // namespace salvora::session
