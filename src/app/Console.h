#pragma once

namespace salvora::app {

// The batch commands print UTF-8. While one runs in a Windows console, the console shows UTF-8; the
// code page it had is given back when the command ends, so the window it leaves behind is unchanged.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    unsigned m_previousCodePage = 0;
};

} // namespace salvora::app
