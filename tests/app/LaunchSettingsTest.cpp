/*
 * Checks how launch settings are put together from the shipped file, the player's file and the
 * command line, and what is said when a file is broken. Most tests write a small settings.toml
 * into a temporary folder, load it with LoadLaunchSettings and compare both the result and the
 * exact text on the error stream. The last two look for the data folder itself, first in a made-up
 * installation and then in the real build.
 */
#include "app/LaunchSettings.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {
// A folder for one test, removed with its contents at the end. Its name contains the running
// test's name, so it can only be constructed inside a test.
struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("zorblet-launch-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string Write(const char* name, const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the path is returned.
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
};
const std::string kShipped = std::string(ZORBLET_SOURCE_DIR) + "/data";
}  // namespace

TEST(LaunchSettings, APlayersFileOverTheShippedOneAndTheCommandLineOverBoth) {
    Folder f;
    std::string mine = f.Write("settings.toml", "[time_service]\nurl = \"http://localhost:9000/getdate.php\"\n[video]\ngame_id = \"g\"\n");
    std::ostringstream err;
    // The empty first argument stands for no address on the command line. legalHost, which the
    // player's file does not mention, must keep its usual value.
    InstallSettings s = LoadLaunchSettings("", err, kShipped, mine);
    EXPECT_EQ(s.timeServiceUrl, "http://localhost:9000/getdate.php");
    EXPECT_EQ(s.videoGameId, "g");
    EXPECT_EQ(s.legalHost, InstallSettings{}.legalHost);
    // The command line replaces the address only; the player's game_id stays.
    s = LoadLaunchSettings("https://time.example.org/getdate.php", err, kShipped, mine);
    EXPECT_EQ(s.timeServiceUrl, "https://time.example.org/getdate.php");
    EXPECT_EQ(s.videoGameId, "g");
    EXPECT_EQ(err.str(), "");
    s = LoadLaunchSettings("", err, kShipped, (f.path / "none.toml").string());
    EXPECT_EQ(s.timeServiceUrl, InstallSettings{}.timeServiceUrl) << "no file of one's own: the shipped settings";
    EXPECT_EQ(err.str(), "");
}

TEST(LaunchSettings, ABrokenFileIsOneLineAndTheGamePlaysWithTheDefaults) {
    Folder f;
    std::string mine = f.Write("settings.toml", "[video]\ngame_id = \"g\"\n[time_service]\nurl = 8642\n");
    std::ostringstream err;
    InstallSettings s = LoadLaunchSettings("", err, kShipped, mine);
    // The number 4 is the line of url in the text above: section, game_id, section, url.
    EXPECT_EQ(err.str(), "zorblet: " + mine + ":4: time_service.url: wants a text in double quotes, found an integer; playing with the default settings\n");
    EXPECT_EQ(s.timeServiceUrl, InstallSettings{}.timeServiceUrl);
    EXPECT_EQ(s.videoGameId, InstallSettings{}.videoGameId);

    std::ostringstream err2;
    // The folder with the broken file now plays the shipped one and there is no player's file, so
    // only the built-in settings remain.
    s = LoadLaunchSettings("", err2, f.path.string(), (f.path / "none.toml").string());
    EXPECT_EQ(err2.str(), "zorblet: " + f.path.string() +
                              "/settings.toml:4: time_service.url: wants a text in double quotes, found an integer; playing with "
                              "the built-in settings\n")
        << "a broken shipped file is said too";
}

// The file's own bytes in a problem line (here a key holding a terminal escape sequence and a
// line break, and a key of 5,000 bytes) are escaped and cut: one line, no control byte.
TEST(LaunchSettings, AProblemLineEscapesAndCutsTheBytesItQuotesFromTheFile) {
    Folder f;
    std::string mine = f.Write("settings.toml", "[video]\n\"\x1b[2J\\u000a\x07\" = \"g\"\n");
    std::ostringstream err;
    LoadLaunchSettings("", err, kShipped, mine);
    std::string line = err.str();
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.find_first_of("\x1b\x07"), std::string::npos) << line;
    // The only line break is the one that ends the message.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    // The file's own backslash comes out as \x5c, so its text cannot be confused with an escape
    // added by the message.
    EXPECT_NE(line.find(":2: video.\"\\x1b[2J\\x5cu000a\\x07\": "), std::string::npos) << line;

    // A key TOML takes, with a line break and an escape sequence written as escapes.
    mine = f.Write("settings.toml", "[video]\n\"a\\u000a\\u001b[2Jb\" = \"g\"\n");
    std::ostringstream err1;
    LoadLaunchSettings("", err1, kShipped, mine);
    // TOML has decoded this key, so it contains a real line break and escape character, and both
    // must be escaped again for printing.
    EXPECT_EQ(err1.str(), "zorblet: " + mine + ":2: video.a\\x0a\\x1b[2Jb: unknown key; playing with the default settings\n");

    mine = f.Write("settings.toml", "[video]\n" + std::string(5000, 'k') + " = \"g\"\n");
    std::ostringstream err2;
    LoadLaunchSettings("", err2, kShipped, mine);
    // The 5,000-byte key must be cut, with a note of how many bytes were left out.
    EXPECT_LT(err2.str().size(), 1200u) << err2.str().substr(0, 200);
    EXPECT_NE(err2.str().find(" more bytes); playing with the default settings\n"), std::string::npos);
}

TEST(LaunchSettings, AnInstalledProgramFindsItsDataFolderBesideItsBinFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time apart; a leftover from an
    // earlier run is removed first.
    fs::path prefix = fs::temp_directory_path() / ("zorblet-prefix-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "zorblet");
    std::ofstream(prefix / "bin" / "zorblet") << "";
    // The share folder already exists here, but only a settings.toml inside makes it count.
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
