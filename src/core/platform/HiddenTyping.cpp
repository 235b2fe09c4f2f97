/*
 * Turns off terminal echo of standard input for the object's lifetime. The constructor saves the
 * old mode only after changing it succeeded, and the destructor restores only that saved state.
 * When input is not a console or terminal, nothing is saved and nothing changes.
 */
#include "platform/HiddenTyping.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace salvora {

#ifdef _WIN32

struct HiddenTyping::Saved {
    HANDLE input;
    DWORD mode;
};

HiddenTyping::HiddenTyping() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode fails when standard input is a pipe or file, which leaves typing unchanged
    // and hidden() false.
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode))
        return;
    // Saving happens only on success, so the destructor never restores a mode it did not change.
    if (SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)))
        m_saved.reset(new Saved{input, mode});
}

HiddenTyping::~HiddenTyping() {
    if (m_saved)
        SetConsoleMode(m_saved->input, m_saved->mode);
}

#else

struct HiddenTyping::Saved {
    termios settings;
};

HiddenTyping::HiddenTyping() {
    termios settings{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &settings) != 0)
        return;
    termios quiet = settings;
    // Only ECHO is cleared. With ECHONL untouched, the newline from Enter is not echoed either.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // The original settings, not the quiet ones, are kept for the destructor to put back.
    if (tcsetattr(STDIN_FILENO, TCSANOW, &quiet) == 0)
        m_saved.reset(new Saved{settings});
}

HiddenTyping::~HiddenTyping() {
    if (m_saved)
        tcsetattr(STDIN_FILENO, TCSANOW, &m_saved->settings);
}

#endif

} // namespace salvora
