#include "platform/desktop/DesktopUrlOpener.h"
#include <cctype>
#include <cerrno>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/Log.h"

DesktopUrlOpener::DesktopUrlOpener(Log& log, Exec exec) : m_log(log), m_exec(exec ? std::move(exec) : Exec(&SpawnDetached)) {}

bool DesktopUrlOpener::IsOpenable(const std::string& url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    std::string lower;
    for (size_t i = 0; i < url.size() && i < 8; ++i) lower += char(std::tolower(static_cast<unsigned char>(url[i])));
    auto starts = [&](const char* p) { return lower.rfind(p, 0) == 0; };
    size_t rest = 0;
    if (starts("https://")) rest = 8;
    else if (starts("http://")) rest = 7;
    else if (starts("file://")) return url.size() > 7;
    else return false;
    // A web address names a host.
    return url.size() > rest && url[rest] != '/';
}

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        m_log.Warning("Refused to open an address that is not http(s):// or file://: " + url.substr(0, 200));
        return false;
    }
    bool started = m_exec({"xdg-open", url});
    if (!started) m_log.Warning("Could not start xdg-open for " + url);
    return started;
}

bool DesktopUrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // Everything the children need is built before fork: after it only exec and _exit run.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execvp(args[0], args.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
