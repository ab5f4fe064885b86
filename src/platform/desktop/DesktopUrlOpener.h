// Opens web and local-file addresses in the desktop's browser through xdg-open, started with
// an argument vector (the address is one argument, never read by a shell).
//
// Only http://, https:// and file:// addresses without control characters are opened; anything
// else is refused with a log line. The program is started detached (double fork), so no child
// is left to reap and the game never waits for the browser.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/Services.h"

class Log;

class DesktopUrlOpener final : public UrlOpener {
public:
    /// Starts argv[0] with these arguments; true when it was started.
    using Exec = std::function<bool(const std::vector<std::string>& argv)>;
    static constexpr size_t kMaxLength = 4096;

    explicit DesktopUrlOpener(Log& log, Exec exec = nullptr);
    bool Open(const std::string& url) override;

    static bool IsOpenable(const std::string& url);
    /// fork, fork again, execvp: the real starter.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    Log& m_log;
    Exec m_exec;
};
