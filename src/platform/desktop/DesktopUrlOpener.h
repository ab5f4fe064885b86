// Opens web addresses and the game's own local pages in the desktop's browser through
// xdg-open, started with an argument vector (the address is one argument, never read by a shell).
//
// Opened: http:// and https:// addresses that name a host, and file:// addresses of regular
// files inside the read-only data folder (after "..", links and percent escapes are resolved).
// Anything else, and any address with control characters, is refused with a log line. The
// program is started detached (double fork), so no child is left to reap and the game never
// waits for the browser.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "platform/Services.h"

class Log;

class DesktopUrlOpener final : public UrlOpener {
public:
    /// Starts argv[0] with these arguments; true when it was started.
    using Exec = std::function<bool(const std::vector<std::string>& argv)>;
    static constexpr size_t kMaxLength = 4096;

    /// `dataFolder`: the only folder whose files may be opened ("" opens no file).
    DesktopUrlOpener(Log& log, std::string dataFolder, Exec exec = nullptr);
    bool Open(const std::string& url) override;

    /// An http(s) address with a host, without control characters.
    static bool IsWebAddress(const std::string& url);
    /// The file a file:// address names, when it is a regular file inside `folder`.
    static std::optional<std::string> FileInFolder(const std::string& url, const std::string& folder);
    /// fork, fork again, execvp: the real starter.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    Log& m_log;
    std::string m_dataFolder;
    Exec m_exec;
};
