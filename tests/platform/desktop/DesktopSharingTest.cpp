/*
 * Runs DesktopSharing against real files in a temporary folder, with the program launch and the
 * URL opener replaced by fakes, so nothing opens on the machine that runs the tests. A sharing
 * test makes its Scratch folder first, points a sharing object at it, shares, and then reads back
 * the folder, lastShare() or the log. The choice of the default folder is tested apart from this:
 * Env feeds DefaultFolder made-up variables in place of the process's own.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/desktop/DesktopSharing.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/UserFolders.h"

namespace fs = std::filesystem;

namespace {
// A folder of its own for each test, gone afterwards.
struct Scratch {
    fs::path root;
    explicit Scratch(const std::string& name)
        : root(fs::temp_directory_path() / ("zorblet-share-" + std::to_string(::getpid()) + "-" + name)) {
        // The process id keeps parallel runs apart, but ids are reused: whatever an interrupted
        // run left here must go, since the tests count files.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~Scratch() {
        // With an error_code a failed removal is ignored; an exception leaving a destructor would
        // end the whole test program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Sorted because directory_iterator promises no order, and callers index the result. A folder that
// cannot be opened gives an empty list.
std::vector<fs::path> Files(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Read(const fs::path& p) {
    // Binary, so the comparison is byte for byte. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Env {
    std::map<std::string, std::string> vars;
    // The function returned keeps a pointer to this Env, so it must not outlive it. As with
    // getenv, an unset name gives nullptr, and the text returned belongs to the map: it is good
    // only until that variable changes.
    UserFolders::Environment Get() const {
        return [this](const char* name) -> const char* {
            auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    }
};

class NoUrls : public UrlOpener {
public:
    bool Open(const std::string&) override { return false; }
};

int Warnings(const Log& log, const std::string& part) {
    int n = 0;
    // The condition adds 1 for a matching warning and 0 otherwise; lines of other levels do not
    // count even if they contain the text.
    for (auto& l : log.Lines()) n += l.level == LogLevel::Warning && l.text.find(part) != std::string::npos;
    return n;
}
}  // namespace

TEST(DesktopSharing, WritesTheTextAndThePictureThenShowsTheFolderWithAnArgumentVector) {
    Scratch scratch("writes");
    // A shell would split this name at the spaces and the semicolon and run the $(id). The folder
    // does not exist yet either, so Share has to create it.
    const std::string folder = (scratch.root / "Zorblet shares; $(id)").string();
    Log log;
    NoUrls urls;
    std::vector<std::vector<std::string>> started;
    DesktopSharing sharing(log, urls, folder, [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    Image picture(16, 8, 0xff112233u);
    // One half-transparent pixel with three different channels: swapped channels or a lost alpha
    // would show in the comparison of pixels below.
    picture.At(3, 2) = 0x80ffeeddu;
    const std::string text = "Hey! Download a new cool game Zorblet!     ";

    ASSERT_TRUE(sharing.Share(text, &picture));
    auto files = Files(folder);
    ASSERT_EQ(files.size(), 2u);
    // The two names differ only in their extension, so sorting puts the picture first.
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(files[1].extension(), ".txt");
    EXPECT_EQ(files[0].stem(), files[1].stem());
    // lastShare() is the path without an extension, from which both file names follow.
    EXPECT_EQ(sharing.lastShare(), (fs::path(folder) / files[0].stem()).string());
    EXPECT_EQ(Read(files[1]), text + "\n");
    Image back;
    ASSERT_TRUE(Png::Read(files[0].string(), back));
    EXPECT_EQ(back.width, 16);
    EXPECT_EQ(back.height, 8);
    EXPECT_EQ(back.pixels, picture.pixels);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", folder}));
}

TEST(DesktopSharing, SharesInTheSameSecondKeepTheirOwnFilesAndATextAloneIsAShare) {
    Scratch scratch("same-second");
    Log log;
    NoUrls urls;
    DesktopSharing sharing(log, urls, scratch.root.string(), [](const std::vector<std::string>&) { return true; });
    Image picture(4, 4, 0xffffffffu);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sharing.Share("share " + std::to_string(i), &picture));
    ASSERT_TRUE(sharing.Share("no picture", nullptr));
    auto files = Files(scratch.root);
    // Three shares of two files each and one of text alone: 3 * 2 + 1 = 7. A name used twice would
    // overwrite a file and lower the count.
    EXPECT_EQ(files.size(), 7u);
    EXPECT_EQ(Read(sharing.lastShare() + ".txt"), "no picture\n");
    EXPECT_FALSE(fs::exists(sharing.lastShare() + ".png"));
}

TEST(DesktopSharing, AShareThatCannotBeWrittenFailsLeavesNothingAndShowsNothing) {
    Scratch scratch("fails");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // first share. Being a file, it cannot hold a "shares" folder, whatever rights the user has.
    std::ofstream(scratch.root / "a-file") << "in the way";
    Log log;
    NoUrls urls;
    int started = 0;
    auto exec = [&](const std::vector<std::string>&) { ++started; return true; };
    Image picture(4, 4, 0xffffffffu);
    // A folder that cannot be made (a file stands in its path), and one that is not absolute.
    for (const std::string& folder : {(scratch.root / "a-file" / "shares").string(), std::string("relative/shares"),
                                      std::string()}) {
        SCOPED_TRACE(folder);
        DesktopSharing sharing(log, urls, folder, exec);
        EXPECT_FALSE(sharing.Share("text", &picture));
        EXPECT_EQ(sharing.lastShare(), "");
    }
    // A relative folder would have appeared in the directory the tests run from, outside the
    // scratch folder.
    EXPECT_FALSE(fs::exists("relative"));
    // Only "a-file" is left.
    EXPECT_EQ(Files(scratch.root).size(), 1u);
    EXPECT_EQ(started, 0);
    // The log outlives the three sharing objects, so it holds one warning for each folder tried.
    EXPECT_EQ(Warnings(log, "Share failed"), 3);
}

TEST(DesktopSharing, AFolderThatCannotBeShownStillCountsTheShare) {
    Scratch scratch("no-opener");
    Log log;
    NoUrls urls;
    DesktopSharing sharing(log, urls, scratch.root.string(), [](const std::vector<std::string>&) { return false; });
    // The launcher reports failure, yet the file is written by then: the result tells of the
    // writing, and the launch leaves only a warning.
    EXPECT_TRUE(sharing.Share("text", nullptr));
    EXPECT_EQ(Files(scratch.root).size(), 1u);
    EXPECT_EQ(Warnings(log, "Could not start xdg-open"), 1);
}

TEST(DesktopSharing, SharesGoToThePicturesFolderWhenThePlayerHasOneElseToTheDataFolder) {
    Scratch scratch("folders");
    const std::string home = (scratch.root / "home").string();
    // Not called "Pictures", so this folder can be found only by reading user-dirs.dirs.
    fs::create_directories(home + "/Bilder");
    fs::create_directories(home + "/.config");
    // Each call replaces the whole file, so one case never sees the line of another. The leading
    // comment line has to be skipped by the reader.
    auto userDirs = [&](const std::string& line) { std::ofstream(home + "/.config/user-dirs.dirs") << "# made by hand\n" << line << "\n"; };

    Env env;
    env.vars["HOME"] = home;
    // There is no user-dirs.dirs yet, so these first checks see only the data folder.
    EXPECT_EQ(DesktopSharing::DefaultFolder(env.Get()), home + "/.local/share/zorblet/shares");
    env.vars["XDG_DATA_HOME"] = "relative/data";   // not absolute: ignored
    EXPECT_EQ(DesktopSharing::DefaultFolder(env.Get()), home + "/.local/share/zorblet/shares");
    // The slash at the end must not be doubled in the result.
    env.vars["XDG_DATA_HOME"] = scratch.root.string() + "/data/";
    EXPECT_EQ(DesktopSharing::DefaultFolder(env.Get()), scratch.root.string() + "/data/zorblet/shares");

    struct Case { std::string line; std::string folder; };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", home + "/Bilder/Zorblet"},
        {"XDG_PICTURES_DIR=\"" + home + "/Bilder/\"", home + "/Bilder/Zorblet"},
        {"XDG_PICTURES_DIR=\"$HOME/\"", ""},            // the home folder itself means none
        {"XDG_PICTURES_DIR=\"$HOME/Missing\"", ""},     // a folder that is not there
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)/x\"", ""},     // not a path
        {"XDG_PICTURES_DIR=$HOME/Bilder", ""},          // not quoted as the format wants
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        userDirs(c.line);
        // An empty folder in the table means the fallback, which is under the XDG_DATA_HOME set
        // above.
        std::string want = c.folder.empty() ? scratch.root.string() + "/data/zorblet/shares" : c.folder;
        EXPECT_EQ(DesktopSharing::DefaultFolder(env.Get()), want);
    }
    // XDG_CONFIG_HOME says where user-dirs.dirs is.
    env.vars["XDG_CONFIG_HOME"] = scratch.root.string() + "/elsewhere";
    // This still writes under home/.config, while the variable now points to a folder without such
    // a file: the valid entry must go unseen.
    userDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"");
    EXPECT_EQ(DesktopSharing::DefaultFolder(env.Get()), scratch.root.string() + "/data/zorblet/shares");
}
