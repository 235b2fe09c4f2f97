#include "CliFixture.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace salvora::cli {
namespace {

class PasswordPrompt : public CliFixture {
protected:
    struct Session {
        std::string shown; // what the terminal showed
        int status = -1;   // the program's exit status
        bool echoAfter = false;
    };

    // The real program run on a terminal of its own with `args`, the user typing `typed` once the
    // prompt is there.
    Session onTerminal(const std::vector<std::string>& args, const std::string& typed) {
        const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(terminal, 0);
        EXPECT_EQ(grantpt(terminal), 0);
        EXPECT_EQ(unlockpt(terminal), 0);
        const std::string device = ptsname(terminal);
        // Held open here too, so that the terminal's settings can be read once the program has ended.
        const int watcher = open(device.c_str(), O_RDWR | O_NOCTTY);
        std::vector<std::string> all{SALVORA_EXECUTABLE, "--home", m_home.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            setsid();
            const int side = open(device.c_str(), O_RDWR);
            dup2(side, 0);
            dup2(side, 1);
            dup2(side, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        Session session;
        std::string& shown = session.shown;
        bool answered = false;
        char buffer[4096];
        int wait = 0;
        bool ended = false;
        // Read until the program has ended and all it showed is read (a minute at the most).
        for (int idle = 0; idle < 600;) {
            pollfd wanted{terminal, POLLIN, 0};
            if (poll(&wanted, 1, 100) <= 0) {
                ended = waitpid(child, &wait, WNOHANG) == child;
                if (ended)
                    break;
                ++idle;
                continue;
            }
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got <= 0)
                break;
            shown.append(buffer, static_cast<std::size_t>(got));
            if (!answered && shown.find("Password: ") != std::string::npos) {
                EXPECT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
                answered = true;
            }
        }
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &wait, 0);
        }
        session.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
        termios settings{};
        session.echoAfter = tcgetattr(watcher, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
        close(watcher);
        close(terminal);
        return session;
    }
};

TEST_F(PasswordPrompt, WhatIsTypedIsNotShownOnATerminal) {
    salvora::test::unsetEnv("SALVORA_PASSWORD");
    const struct {
        const char* typed;
        int status;
        const char* then;
    } cases[] = {
        {"Pay202\n", Success, "Total Records : 0"},
        {"Pay203\n", Refused, "error: Invalid password! Please try again!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto session = onTerminal({"list"}, c.typed);
        EXPECT_EQ(session.status, c.status) << session.shown;
        EXPECT_NE(session.shown.find("Password: \r\n"), std::string::npos) << session.shown;
        EXPECT_EQ(session.shown.find(std::string(c.typed, 6)), std::string::npos) << session.shown;
        EXPECT_NE(session.shown.find(c.then), std::string::npos) << session.shown;
        EXPECT_TRUE(session.echoAfter);
    }
}

} // namespace
} // namespace salvora::cli

#endif
