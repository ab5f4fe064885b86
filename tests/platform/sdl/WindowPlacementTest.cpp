#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include "platform/sdl/WindowPlacement.h"

namespace WP = WindowPlacement;

TEST(WindowPlacement, FirstWindowIsTheLargestPortraitThatFitsTheUsableAreaCentred) {
    struct Case { PixelRect usable; FrameBorders frame; int wantW, wantH; PixelRect expected; };
    const Case cases[] = {
        // A laptop's 1366 × 768 with a 32 px panel and a 30 px title bar: 704 px of height.
        {{0, 32, 1366, 736}, {30, 2, 2, 2}, 0, 0, {485, 62, 396, 704}},
        {{0, 0, 1920, 1080}, {}, 0, 0, {656, 0, 607, 1080}},
        // A second screen to the right, rotated to portrait.
        {{1920, 0, 1080, 1920}, {}, 0, 0, {1920, 0, 1080, 1920}},
        // A size asked for is kept when it fits, else scaled down keeping its shape.
        {{0, 0, 1920, 1080}, {}, 540, 960, {690, 60, 540, 960}},
        {{0, 0, 2560, 1400}, {}, 1080, 1920, {886, 0, 787, 1400}},
        // A tiny screen still gets the smallest window.
        {{0, 0, 80, 100}, {}, 0, 0, {-5, -30, 90, 160}},
    };
    for (const Case& c : cases) {
        PixelRect r = WP::First(c.usable, c.frame, c.wantW, c.wantH);
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(WindowPlacement, ARememberedWindowIsPulledBackOnScreenAndShrunkToFit) {
    const PixelRect usable{0, 32, 1366, 736};
    const FrameBorders frame{30, 2, 2, 2};
    // Inside: unchanged.
    EXPECT_EQ(WP::OnScreen({100, 100, 300, 500}, usable, frame), (PixelRect{100, 100, 300, 500}));
    // Off the bottom right (saved on a bigger screen): moved back, title bar on screen.
    EXPECT_EQ(WP::OnScreen({1300, 700, 300, 500}, usable, frame), (PixelRect{1064, 266, 300, 500}));
    // Above the panel: the title bar comes down below it.
    EXPECT_EQ(WP::OnScreen({100, -50, 300, 500}, usable, frame), (PixelRect{100, 62, 300, 500}));
    // Taller than the screen: shrunk to the room left.
    EXPECT_EQ(WP::OnScreen({0, 0, 1080, 1920}, usable, frame), (PixelRect{2, 62, 1080, 704}));
}

TEST(WindowPlacement, SavedStateRoundTripsAndDamagedFilesAreIgnored) {
    const SavedWindow s{{-1200, 40, 396, 704}, true};
    auto back = WP::Parse(WP::Format(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->area, s.area);
    EXPECT_TRUE(back->fullscreen);
    for (const char* bad : {"", "x 1\ny 2\nwidth 3\n", "x 1 y 2 width 0 height 5", "x 1 y 2 width 3 height five",
                            "x 1 y 2 width 3 height 99999999999"})
        EXPECT_FALSE(WP::Parse(bad)) << bad;

    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("placement-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string file = (dir / "zorblet" / "window.conf").string();
    EXPECT_FALSE(WP::Load(file));
    ASSERT_TRUE(WP::Save(file, s)) << "the folder is made";
    ASSERT_TRUE(WP::Load(file));
    EXPECT_EQ(WP::Load(file)->area, s.area);
    fs::remove_all(dir);
}
