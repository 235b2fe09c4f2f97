/*
 * Switches console output to UTF-8 for this object's lifetime, only when standard output is a
 * console, restoring the earlier code page at destruction.
 */
#include "Console.h"

#include <windows.h>

namespace salvora::app {

Utf8Console::Utf8Console() {
    DWORD mode = 0;
    if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode))
        return;
    m_previousCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
}

Utf8Console::~Utf8Console() {
    if (m_previousCodePage != 0)
        SetConsoleOutputCP(m_previousCodePage);
}

} // namespace salvora::app
