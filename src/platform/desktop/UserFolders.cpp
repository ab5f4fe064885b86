/*
 * Works out the player's folders from environment variables, the password database and the
 * user-dirs.dirs file. Home is the base: the data and config folders fall back to places below it,
 * and Pictures reads its setting from the config folder. A missing or unusable source gives an
 * empty string, which callers must test before appending to it.
 */
#include "platform/desktop/UserFolders.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace UserFolders {
namespace {
// The root "/" keeps its slash; "/home/ann//" becomes "/home/ann".
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string AbsoluteOr(const char* value, const std::string& fallback) {
    if (value != nullptr && value[0] == '/') return Trimmed(value);
    return fallback;
}

// One value of user-dirs.dirs: "$HOME/Pictures" or "/absolute/path", in double quotes.
std::string UserDirValue(std::string value, const std::string& home) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return "";
    value = value.substr(1, value.size() - 2);
    // The five characters of "$HOME" are replaced: with home "/home/ann", "$HOME/Pictures" becomes
    // "/home/ann/Pictures". Without a home such a value is unusable.
    if (value.rfind("$HOME", 0) == 0) {
        if (home.empty()) return "";
        value = home + value.substr(5);
    }
    // Anything else that the shell would expand is not a path we can trust.
    if (value.empty() || value[0] != '/' || value.find_first_of("$`\\") != std::string::npos) return "";
    return Trimmed(value);
}
}  // namespace

Environment ProcessEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::string Home(const Environment& env) {
    const char* home = env("HOME");
    if (home != nullptr && home[0] == '/') return Trimmed(home);
    // getpwuid_r puts the entry's strings in buffer, so the path is copied out before returning.
    // It can return 0 with found still null when the user has no entry.
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return Trimmed(found->pw_dir);
    return "";
}

std::string DataHome(const Environment& env) {
    std::string home = Home(env);
    return AbsoluteOr(env("XDG_DATA_HOME"), home.empty() ? "" : home + "/.local/share");
}

std::string ConfigHome(const Environment& env) {
    std::string home = Home(env);
    return AbsoluteOr(env("XDG_CONFIG_HOME"), home.empty() ? "" : home + "/.config");
}

std::string Pictures(const Environment& env) {
    std::string config = ConfigHome(env);
    if (config.empty()) return "";
    std::ifstream dirs(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    std::string home = Home(env), line, found;
    // A later line replaces an earlier one, as it would in a shell script; an unreadable file
    // gives no lines and so no folder.
    while (std::getline(dirs, line))
        if (line.rfind(key, 0) == 0) found = UserDirValue(line.substr(key.size()), home);
    if (found.empty() || found == home) return "";
    std::error_code ec;
    // With the error code, a folder that cannot be examined counts as absent instead of throwing.
    return std::filesystem::is_directory(found, ec) ? found : "";
}

}  // namespace UserFolders
