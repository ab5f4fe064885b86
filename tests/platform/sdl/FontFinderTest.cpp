/*
 * Checks that FindFonts gets a regular and a bold font file from fontconfig, with the system's
 * configuration or with one passed in as XML text. The XML names a temporary folder as the only
 * place to look, so the test decides which fonts exist.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include "platform/sdl/FontFinder.h"

namespace fs = std::filesystem;

namespace {
// A fontconfig configuration that knows only the fonts in `dir`, caching next to them.
std::string OnlyFontsIn(const fs::path& dir) {
    return "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig><dir>" + dir.string() +
           "</dir><cachedir>" + (dir / "cache").string() + "</cachedir></fontconfig>";
}

struct TempDir {
    fs::path path;
    explicit TempDir(const char* name) : path(fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))) {
        // Cleared first: a font left by an earlier run under the same process id would be found
        // too.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(FontFinder, FindsABoldAndARegularFaceThroughTheSystemsConfiguration) {
    FontFiles f = FindFonts();
    ASSERT_TRUE(f.any()) << "the machine that builds the game has fonts (tools/setup.sh installs them)";
    EXPECT_TRUE(fs::exists(f.regular)) << f.regular;
    EXPECT_TRUE(fs::exists(f.bold)) << f.bold;
}

// Whatever the font's file is called and wherever it is: the labels do not depend on one path.
TEST(FontFinder, FindsAFontWhereverTheConfigurationKeepsIt) {
    // Supplies a real font file to copy, so this test needs a font installed on the system.
    FontFiles system = FindFonts();
    ASSERT_TRUE(system.any());
    TempDir dir("zorblet-fonts");
    fs::copy_file(system.regular, dir.path / "OnlyFace.ttf");
    FontFiles f = FindFonts(OnlyFontsIn(dir.path));
    EXPECT_EQ(f.regular, (dir.path / "OnlyFace.ttf").string());
    EXPECT_EQ(f.bold, (dir.path / "OnlyFace.ttf").string()) << "a face without a bold weight serves for both";
}

TEST(FontFinder, FindsNothingWhenTheConfigurationKnowsNoFont) {
    TempDir dir("zorblet-nofonts");
    // The folder exists but is empty; the system's fonts must not step in.
    FontFiles f = FindFonts(OnlyFontsIn(dir.path));
    EXPECT_FALSE(f.any());
    EXPECT_EQ(f.regular, "");
    EXPECT_EQ(f.bold, "");
}
