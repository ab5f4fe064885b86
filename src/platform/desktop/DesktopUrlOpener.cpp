/*
 * Decides whether an address may be opened and hands the allowed ones to xdg-open. Open tries the
 * web check first, then the data-folder check, and passes exactly one checked string to the
 * starter the object was built with. Both checks begin with the same length and control-character
 * test on the raw text, and the file check repeats the control test on the decoded path. The
 * starter is replaceable, so the deciding part works without starting a process.
 */
#include "platform/desktop/DesktopUrlOpener.h"
#include <cctype>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/Log.h"

namespace {
bool HasControlCharacters(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// The prefix must be given in lower case, because only the characters of s are lowered before
// comparing.
bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes decoded; nullopt for a broken escape or one that hides a NUL or a control character.
std::optional<std::string> PercentDecoded(std::string_view s) {
    // Example: "a%20b" gives "a b"; "%4" stops at the length test, "%zz" at the digit test and
    // "%0A" at the control test.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') { out += s[i]; continue; }
        if (i + 2 >= s.size()) return std::nullopt;
        int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        char c = char(hi * 16 + lo);
        // The caller's control-character test saw only the escaped text, so the decoded byte is
        // tested again here.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
        out += c;
        i += 2;
    }
    return out;
}
}  // namespace

DesktopUrlOpener::DesktopUrlOpener(Log& log, std::string dataFolder, Exec exec)
    : m_log(log), m_dataFolder(std::move(dataFolder)), m_exec(exec ? std::move(exec) : Exec(&SpawnDetached)) {}

bool DesktopUrlOpener::IsWebAddress(const std::string& url) {
    if (url.empty() || url.size() > kMaxLength || HasControlCharacters(url)) return false;
    size_t rest = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    // A web address names a host.
    return rest > 0 && url.size() > rest && url[rest] != '/';
}

std::optional<std::string> DesktopUrlOpener::FileInFolder(const std::string& url, const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty() || url.size() > kMaxLength || HasControlCharacters(url) || !StartsWithNoCase(url, "file://"))
        return std::nullopt;
    std::string_view rest = std::string_view(url).substr(7);
    // "file://localhost/…" names this machine too; no other host is ours.
    if (StartsWithNoCase(std::string(rest.substr(0, 10)), "localhost/")) rest.remove_prefix(9);
    if (rest.empty() || rest[0] != '/') return std::nullopt;
    // The query and fragment are cut before decoding, so an escaped "%3F" or "%23" remains part of
    // the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::optional<std::string> path = PercentDecoded(rest);
    if (!path) return std::nullopt;
    std::error_code ec;
    // canonical resolves links and ".." and fails for a path that does not exist, so the folder
    // comparison below sees the real location.
    fs::path file = fs::canonical(*path, ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    fs::path root = fs::canonical(folder, ec);
    if (ec) return std::nullopt;
    // Inside the folder: every component of the folder leads the file's path.
    auto [end, unused] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    (void)unused;
    // Comparing whole components keeps "/data/webx/a" out of "/data/web", which a plain text
    // prefix would let in.
    if (end != root.end()) return std::nullopt;
    return file.string();
}

bool DesktopUrlOpener::Open(const std::string& url) {
    std::string what;
    if (IsWebAddress(url)) {
        what = url;
    } else if (auto file = FileInFolder(url, m_dataFolder)) {
        // The file that was checked is the one handed over, not a text to be decoded again.
        what = *file;
    } else {
        m_log.Warning("Refused to open an address that is neither a web page nor a page of the game's data folder: " +
                      url.substr(0, 200));
        return false;
    }
    bool started = m_exec({"xdg-open", what});
    if (!started) m_log.Warning("Could not start xdg-open for " + what.substr(0, 200));
    return started;
}

bool DesktopUrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // Everything the children need is built before fork: after it only exec and _exit run.
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which outlive this call; execvp wants a null
    // pointer at the end.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            // A session of its own separates the program from the game's terminal and process
            // group.
            setsid();
            execvp(args[0], args.data());
            _exit(127);
        }
        // The middle child ends at once, so the program is adopted by the system; its exit code
        // tells the parent whether the second fork worked.
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
