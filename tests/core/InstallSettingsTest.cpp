/*
 * Checks how InstallSettings takes its values from TOML text and from files on disk, what it
 * refuses, and how it splits and classifies addresses. Parse works on text it is handed and Read
 * on a path; both return an empty string on success and a single error line otherwise, which is
 * why so many expectations compare with "". A refused input must leave the object as it was, so
 * those tests set a recognisable value first and look for it afterwards. Tests that need real
 * files build them in a folder under the system's temporary directory and remove it at the end.
 */
#include "core/InstallSettings.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Compares the settings field by field. A field added to InstallSettings must be added here too,
// or the tests that rely on this would not notice it changing.
bool Same(const InstallSettings& a, const InstallSettings& b) {
    return a.timeServiceUrl == b.timeServiceUrl && a.videoGameId == b.videoGameId && a.facebookPage == b.facebookPage &&
           a.instagramPage == b.instagramPage && a.legalHost == b.legalHost && a.developerTools == b.developerTools;
}
}  // namespace

TEST(InstallSettings, TheShippedFileSetsEveryKeyToTheBuiltInDefaults) {
    InstallSettings s;
    // Every field is moved off its default first, so a key absent from the shipped file keeps the
    // changed value and fails the comparison below.
    s.timeServiceUrl = s.videoGameId = s.facebookPage = s.instagramPage = s.legalHost = "https://changed.example/";
    s.developerTools = true;
    // Passing false makes the file required: if it were missing, Read would return an error line
    // instead of "".
    ASSERT_EQ(s.Read(std::string(ZORBLET_SOURCE_DIR) + "/data/settings.toml", false), "");
    EXPECT_TRUE(Same(s, InstallSettings{})) << s.timeServiceUrl << " " << s.videoGameId;
}

TEST(InstallSettings, APlayersFileReplacesOnlyTheKeysItSets) {
    InstallSettings s;
    // Parse gets the text itself; the second argument is the name its error lines begin with.
    EXPECT_EQ(s.Parse("[time_service]\nurl = \"https://time.example.org/zorblet/getdate.php\"\n", "mine.toml"), "");
    EXPECT_EQ(s.timeServiceUrl, "https://time.example.org/zorblet/getdate.php");
    InstallSettings d;
    EXPECT_EQ(s.videoGameId, d.videoGameId);
    EXPECT_EQ(s.legalHost, d.legalHost);
    EXPECT_EQ(s.Parse("", "empty.toml"), "") << "an empty file changes nothing";
    // Parsing adds to what the object already holds: the empty text neither clears the earlier
    // value nor brings the default back.
    EXPECT_EQ(s.timeServiceUrl, "https://time.example.org/zorblet/getdate.php");
}

TEST(InstallSettings, AFileWithAMistakeIsOneLineNamingFileLineAndKeyAndChangesNothing) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"[time_service]\nurl = \"http://a.example/getdate.php\n", "f.toml:2: time_service.url: "},
        {"# comment\n[video]\ngame_id = 42\n", "f.toml:3: video.game_id: wants a text in double quotes, found an integer"},
        {"[time_service]\nurl = \"http://127.0.0.1:8642/x\"\nulr = \"http://x.example/\"\n", "f.toml:3: time_service.ulr: unknown key"},
        {"[legal]\nhost = \"ftp://legal.example\"\n", "f.toml:2: legal.host: not an http:// or https:// address"},
        {"[social]\nfacebook_page = \"https://:99/\"\n", "f.toml:2: social.facebook_page: the address has no host"},
        {"[time_service]\nurl = \"http://127.0.0.1:99999/getdate.php\"\n", "f.toml:2: time_service.url: the port is not a number"},
        {"[video]\ngame_id = \"\"\n", "f.toml:2: video.game_id: is empty"},
        {"game_id = \"x\"\n", "f.toml:1: game_id: not a setting"},
        {"[video\ngame_id = \"x\"\n", "f.toml:1: video: "},
        {"[developer]\ntools = 1\n", "f.toml:2: developer.tools: wants true or false, found an integer"},
        {"[developer]\ntools = \"yes\"\n", "f.toml:2: developer.tools: wants true or false, found a text"},
    };
    for (const Case& c : cases) {
        InstallSettings s;
        // A value other than the default lets the check below tell "left alone" from "reset to
        // defaults".
        s.videoGameId = "before";
        std::string error = s.Parse(c.text, "f.toml");
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // "starts with" test.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n-> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        InstallSettings expected;
        expected.videoGameId = "before";
        EXPECT_TRUE(Same(s, expected)) << c.text;
    }
    // A good key before the mistake is not taken either: the file is left out as a whole.
    InstallSettings s;
    EXPECT_NE(s.Parse("[video]\ngame_id = \"new\"\n[legal]\nhost = 3\n", "f.toml"), "");
    EXPECT_EQ(s.videoGameId, InstallSettings{}.videoGameId);
}

TEST(InstallSettings, TheDeveloperToolsAreASwitchOffByDefault) {
    EXPECT_FALSE(InstallSettings{}.developerTools);
    // The quoted word "true" is accepted as well as the bare one, whereas "yes" is refused in the
    // mistakes table above.
    for (const char* text : {"[developer]\ntools = true\n", "[developer]\ntools = \"true\"\n"}) {
        InstallSettings s;
        EXPECT_EQ(s.Parse(text, "mine.toml"), "") << text;
        EXPECT_TRUE(s.developerTools) << text;
        // Switching off on the same object shows that false is really applied, not merely left
        // over from the default.
        EXPECT_EQ(s.Parse("[developer]\ntools = false\n", "mine.toml"), "");
        EXPECT_FALSE(s.developerTools);
    }
}

TEST(InstallSettings, AMissingPlayersFileIsFineAndAMissingShippedFileIsReported) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("zorblet-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    std::string missing = (dir / "none.toml").string();
    InstallSettings s;
    EXPECT_EQ(s.Read(missing, true), "");
    // The line keeps the usual file, line and key layout; 0 and "(no key)" fill the places that
    // have no value when nothing could be opened.
    EXPECT_EQ(s.Read(missing, false), missing + ":0: (no key): cannot be read");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it.
    std::ofstream(dir / "mine.toml") << "[video]\ngame_id = \"from-file\"\n";
    EXPECT_EQ(s.Read((dir / "mine.toml").string(), true), "");
    EXPECT_EQ(s.videoGameId, "from-file");
    fs::remove_all(dir);
}

TEST(InstallSettings, ReadsAddressesAndKnowsWhichHostsAreThisMachine) {
    struct Case { const char* url; bool ok; const char* host; int port; const char* path; bool loopback; };
    // Without a port the scheme decides: 80 for http, 443 for https. A missing path becomes "/",
    // the brackets around an IPv6 host are dropped, and the host keeps its letter case. In refused
    // rows only the url and ok columns count.
    const Case cases[] = {
        {"http://127.0.0.1:8642/getdate.php", true, "127.0.0.1", 8642, "/getdate.php", true},
        {"HTTP://LocalHost/getdate.php", true, "LocalHost", 80, "/getdate.php", true},
        {"https://time.example.org", true, "time.example.org", 443, "/", false},
        {"http://[::1]:9000/t/getdate.php?x=1", true, "::1", 9000, "/t/getdate.php?x=1", true},
        {"http://127.9.8.7/", true, "127.9.8.7", 80, "/", true},
        {"http://10.0.0.1/", true, "10.0.0.1", 80, "/", false},
        {"http://127.0.0.1.example.org/", true, "127.0.0.1.example.org", 80, "/", false},
        {"http://1270.0.0.1/", true, "1270.0.0.1", 80, "/", false},
        {"http://user:pw@127.0.0.1/", false, "", 0, "", false},
        {"http://127.0.0.1:/", false, "", 0, "", false},
        {"http://127.0.0.1:0/", false, "", 0, "", false},
        {"http://[::1/", false, "", 0, "", false},
        {"http://a b/", false, "", 0, "", false},
        {"file:///etc/passwd", false, "", 0, "", false},
        {"127.0.0.1:8642", false, "", 0, "", false},
    };
    for (const Case& c : cases) {
        std::string why;
        auto a = InstallSettings::ParseAddress(c.url, &why);
        ASSERT_EQ(bool(a), c.ok) << c.url << " " << why;
        // A refused address must come with a reason, and the loop moves on here because there is
        // no result to dereference.
        if (!a) { EXPECT_FALSE(why.empty()); continue; }
        EXPECT_EQ(a->host, c.host) << c.url;
        EXPECT_EQ(a->port, c.port) << c.url;
        EXPECT_EQ(a->path, c.path) << c.url;
        EXPECT_EQ(InstallSettings::IsLoopback(a->host), c.loopback) << c.url;
    }
}

// Files no settings file is: each is refused in one line naming it and why, before anything
// reads its content, and the settings stay as they were. Before, the dotted key overflowed the
// TOML parser's stack, /dev/zero ran it out of memory, the FIFO waited for ever and the folder
// passed for an empty file.
TEST(InstallSettings, RefusesHostileFilesInOneLineAndKeepsWhatItHad) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("zorblet-hostile-" + std::to_string(getpid()));
    // Clears anything left under the same process id; an existing link or FIFO would make the
    // creation calls below fail.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Writes a file and returns its path. Binary mode keeps newlines as they are, so the size on
    // disk equals the length of the content.
    auto text = [&](const char* name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    };
    // 50,000 parts are past the size limit as a file: the text alone meets the key's limit.
    auto dottedKey = [](int parts) {
        std::string text = "[video]\n";
        for (int i = 0; i < parts; ++i) text += i ? ".a" : "a";
        return text + " = \"x\"\n";
    };
    // 20,000 parts make 39,999 characters of key and 40,014 bytes in all, under the 65,536 limit,
    // so the key check answers and not the size check. The nested text, with 40,000 brackets,
    // stays below it for the same reason.
    const std::string dotted = dottedKey(20'000);
    std::string nested = "[video]\ngame_id = ";
    nested += std::string(20'000, '[') + std::string(20'000, ']') + "\n";
    // The filler alone is as long as the limit, so the text around it takes the file over.
    const std::string big = text("big.toml", "[video]\ngame_id = \"" + std::string(InstallSettings::kMostFileBytes, 'g') + "\"\n");
    // The link is expected to be reported as a character device, so the kind is judged on the
    // link's target.
    fs::create_symlink("/dev/zero", dir / "zero.toml");
    ASSERT_EQ(mkfifo((dir / "fifo.toml").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.toml");

    struct Case {
        std::string path;
        std::string error;   ///< what the line says after the file's name
    };
    const Case cases[] = {
        {text("dotted.toml", dotted), ":2: a dotted key of 20000 parts, more than any setting has (8 at most); the file was not read"},
        {text("nested.toml", nested), ":2: tables or arrays nested more than 8 deep, deeper than any settings file needs; the file was not read"},
        {(dir / "zero.toml").string(), ": is a character device, not a settings file"},
        {(dir / "fifo.toml").string(), ": is a FIFO, not a settings file"},
        {(dir / "folder.toml").string(), ": is a directory, not a settings file"},
        {big, ": is " + std::to_string(fs::file_size(big)) + " bytes or more, larger than a settings file may be (65536)"},
    };
    for (const Case& c : cases) {
        // Optional excuses only a file that does not exist; one that is there but refused is
        // reported either way.
        for (const bool optional : {true, false}) {
            InstallSettings s;
            s.videoGameId = "before";
            EXPECT_EQ(s.Read(c.path, optional), c.path + c.error);
            EXPECT_EQ(s.videoGameId, "before");
        }
    }
    InstallSettings s;
    // The limit on key parts holds in Parse as well, for text that never passed through Read.
    EXPECT_EQ(s.Parse(dottedKey(50'000), "f.toml"),
              "f.toml:2: a dotted key of 50000 parts, more than any setting has (8 at most); the file was not read");
    // Just under each limit is an ordinary file: the parser has the last word.
    EXPECT_EQ(s.Parse("a.b.c.d.e.f.g.h = 1\n", "f.toml"), "f.toml:1: a.b: unknown key");
    // Nine parts, one more than allowed. The eight-part key above gets past this check and fails
    // later as an unknown key.
    EXPECT_EQ(s.Parse("a.b.c.d.e.f.g.h.i = 1\n", "f.toml"), "f.toml:1: a dotted key of 9 parts, more than any setting has (8 at most); the file was not read");
    // Eight brackets are still within the depth limit. The key x may be refused for other reasons,
    // so only the word "nested" must be absent.
    EXPECT_EQ(s.Parse("x = [[[[[[[[1]]]]]]]]\n", "f.toml").find("nested"), std::string::npos);
    // Dots and brackets in strings and comments are text, and a value's dots are not a key's.
    EXPECT_EQ(s.Parse("[video] # a.b.c.d.e.f.g.h.i [[[[[[[[[\n"
                      "game_id = \"a.b.c.d.e.f.g.h.i.j [[[[[[[[[\"\n"
                      "[social]\nfacebook_page = '''https://a.b.c.d.e.f.g.h.i.example/[[[[[[[[['''\n",
                      "f.toml"),
              "");
    // The string arrives whole, and the refused calls before it on the same object did not hinder
    // it.
    EXPECT_EQ(s.videoGameId, "a.b.c.d.e.f.g.h.i.j [[[[[[[[[");
    fs::remove_all(dir);
}
