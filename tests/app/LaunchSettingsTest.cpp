#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "app/LaunchSettings.h"

TEST(LaunchSettings, AnInstalledProgramFindsItsDataFolderBesideItsBinFolder) {
    namespace fs = std::filesystem;
    fs::path prefix = fs::temp_directory_path() / ("zorblet-prefix-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "zorblet");
    std::ofstream(prefix / "bin" / "zorblet") << "";
    EXPECT_EQ(InstalledDataFolder((prefix / "bin" / "zorblet").string()), "") << "no settings file: not a data folder";
    std::ofstream(prefix / "share" / "zorblet" / "settings.toml") << "";
    EXPECT_EQ(InstalledDataFolder((prefix / "bin" / "zorblet").string()), (prefix / "share" / "zorblet").string());
    EXPECT_EQ(InstalledDataFolder(""), "");
    fs::remove_all(prefix);
}

TEST(LaunchSettings, TheBuildCopiesTheLegalPagesIntoItsDataFolder) {
    std::string folder = GameDataFolder();
    for (const char* page : {"PrivacyPolicy.html", "TermsOfUse.html", "settings.toml"})
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(folder) / page)) << folder << "/" << page;
}
