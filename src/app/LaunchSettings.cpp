/*
 * Chooses the data folder by trying candidates in turn, and fills a single settings object by
 * successive steps, so a step moved earlier loses its precedence. File problems come back as text
 * for the error stream rather than stopping the launch.
 */
#include "app/LaunchSettings.h"
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include "platform/Printable.h"

#ifndef ZORBLET_DATA_DIR
#define ZORBLET_DATA_DIR "data"
#endif
#ifndef ZORBLET_INSTALLED_DATA
#define ZORBLET_INSTALLED_DATA "share/zorblet"
#endif

namespace {
constexpr size_t kShownBytes = 1000;
}  // namespace

std::string InstalledDataFolder(const std::string& program) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (program.empty()) return "";
    // <prefix>/bin/zorblet finds <prefix>/share/zorblet.
    fs::path data = fs::path(program).parent_path().parent_path() / ZORBLET_INSTALLED_DATA;
    // The settings file is what marks a folder as installed data. The error code keeps a failed
    // lookup from throwing; it counts as no folder.
    return fs::is_regular_file(data / "settings.toml", ec) ? data.lexically_normal().string() : "";
}

std::string GameDataFolder() {
    const char* env = std::getenv("ZORBLET_DATA_DIR");
    // A variable set to nothing counts as unset.
    if (env && env[0]) return env;
    std::error_code ec;
    // An unreadable link gives an empty path, which finds no installed folder and so leads to the
    // build-time default.
    std::string installed = InstalledDataFolder(std::filesystem::read_symlink("/proc/self/exe", ec).string());
    return installed.empty() ? ZORBLET_DATA_DIR : installed;
}

InstallSettings LoadLaunchSettings(const std::string& timeUrl, std::ostream& err, const std::string& dataFolder,
                            const std::string& userFile) {
    InstallSettings s;
    // A problem line quotes the file's own bytes (a key, a table name): escaped and cut, so a
    // file cannot fake a line or send a terminal escape sequences.
    std::string problem = s.Read(dataFolder + "/settings.toml", false);
    if (!problem.empty()) err << "zorblet: " << Printable(problem, kShownBytes) << "; playing with the built-in settings\n";
    problem = s.Read(userFile.empty() ? InstallSettings::UserPath() : userFile, true);
    if (!problem.empty()) err << "zorblet: " << Printable(problem, kShownBytes) << "; playing with the default settings\n";
    // Comes after both reads so that neither file can replace the command line's address.
    if (!timeUrl.empty()) s.timeServiceUrl = timeUrl;
    return s;
}
