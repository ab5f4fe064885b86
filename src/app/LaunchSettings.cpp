#include "app/LaunchSettings.h"
#include <cstdlib>
#include <ostream>

#ifndef ZORBLET_DATA_DIR
#define ZORBLET_DATA_DIR "data"
#endif

std::string GameDataFolder() {
    const char* env = std::getenv("ZORBLET_DATA_DIR");
    return env && env[0] ? env : ZORBLET_DATA_DIR;
}

Settings LoadLaunchSettings(const std::string& timeUrl, std::ostream& err, const std::string& dataFolder,
                            const std::string& userFile) {
    Settings s;
    std::string problem = s.Read(dataFolder + "/settings.toml", false);
    if (!problem.empty()) err << "zorblet: " << problem << "; playing with the built-in settings\n";
    problem = s.Read(userFile.empty() ? Settings::UserPath() : userFile, true);
    if (!problem.empty()) err << "zorblet: " << problem << "; playing with the default settings\n";
    if (!timeUrl.empty()) s.timeServiceUrl = timeUrl;
    return s;
}
