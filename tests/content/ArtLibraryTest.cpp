/*
 * Holds the built-in pictures to a hand-written table of names and sizes, then looks at their
 * pixels: opaque bodies, soft ball edges, solid backgrounds and skins that can be told apart. Most
 * tests read one library, built on the first call to Library() and never changed afterwards. Two
 * tests build their own, one to compare a single-threaded drawing with the shared one and one to
 * catch what a failed lookup logs. The contact sheet test takes the shared library's name list as
 * its measure, so its expected size follows the number of pictures.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "content/art/ArtContactSheet.h"
#include "content/art/ArtLibrary.h"
#include "platform/Log.h"

namespace {

struct Expected { std::string name; int width, height; };

// The table is kept by hand on purpose: a picture that is added, dropped or resized in the library
// must be changed here too, or the first test fails. Numbered names start at 0, so the 19 upgrade
// balls end at "ball/upgrade/18".
std::vector<Expected> ExpectedPictures() {
    std::vector<Expected> e;
    for (int i = 0; i < 19; ++i) e.push_back({"ball/upgrade/" + std::to_string(i), 128, 128});
    for (int i = 0; i < 20; ++i) e.push_back({"ball/collect/" + std::to_string(i), 128, 128});
    for (int i = 0; i < 10; ++i) e.push_back({"saw/" + std::to_string(i), 128, 128});
    e.push_back({"saw/frozen", 128, 128});
    for (const char* n : {"bar/normal", "bar/frozen"}) e.push_back({n, 512, 48});
    for (const char* n : {"bar/top", "bar/top-frozen"}) e.push_back({n, 256, 48});
    e.push_back({"wall", 48, 512});
    for (const char* n : {"gauge/back", "gauge/fill"}) e.push_back({n, 256, 32});
    for (const char* n : {"gauge/round-back", "gauge/round-fill"}) e.push_back({n, 128, 128});
    for (const char* n : {"coin", "gem", "lightning", "snowflake", "force", "x2", "chest", "chest-open", "star",
                          "trophy", "play", "home", "settings", "music", "sound", "vibration", "close", "video",
                          "lock", "share", "gift", "calendar", "upgrade", "hand"})
        e.push_back({std::string("icon/") + n, 128, 128});
    e.push_back({"bird", 128, 128});
    e.push_back({"perfect-zone", 144, 62});
    e.push_back({"particle/dot", 32, 32});
    e.push_back({"particle/spark", 32, 32});
    e.push_back({"particle/chunk", 32, 32});
    e.push_back({"particle/shard", 32, 32});
    e.push_back({"ring", 128, 128});
    e.push_back({"glow", 128, 128});
    e.push_back({"ribbon", 64, 32});
    for (const char* n : {"button/green", "button/blue", "button/orange", "button/grey", "button/white"}) e.push_back({n, 320, 120});
    e.push_back({"panel", 512, 512});
    e.push_back({"white", 4, 4});
    // Backgrounds are the exception to counting from 0: they run from 1 to 5. Their height follows
    // the library's own ground constant, so changing that constant needs no edit here.
    for (int i = 1; i <= 5; ++i) e.push_back({"background/" + std::to_string(i), 270, 480 + ArtLibrary::kBackgroundGround});
    return e;
}

// Drawn once for the whole suite: the library is immutable after construction.
const ArtLibrary& Library() {
    // Made on the first call, so a test run alone through a filter gets it as well.
    static const ArtLibrary library;
    return library;
}

// Alpha is the top byte of a packed pixel: 0x80AABBCC gives 0x80, which is 128.
uint32_t Alpha(uint32_t p) { return p >> 24; }

}  // namespace

TEST(ArtLibrary, DrawsEveryNamedPictureAtItsSizeWithOpaquePixels) {
    const ArtLibrary& art = Library();
    for (const Expected& e : ExpectedPictures()) {
        SCOPED_TRACE(e.name);
        // An unknown name makes Get return the placeholder, so the test stops here instead of
        // reporting the placeholder's size as wrong.
        ASSERT_TRUE(art.Has(e.name));
        const Image& img = art.Get(e.name);
        EXPECT_EQ(img.width, e.width);
        EXPECT_EQ(img.height, e.height);
        ASSERT_EQ(img.pixels.size(), size_t(e.width) * size_t(e.height));
        size_t opaque = 0;
        for (uint32_t p : img.pixels) opaque += Alpha(p) == 255;
        EXPECT_GT(opaque, 0u) << "nothing fully opaque was drawn";
    }
    // The loop proves that each listed name exists; equal counts then prove that the library has
    // no further ones.
    EXPECT_EQ(art.Names().size(), ExpectedPictures().size()) << "a picture without an entry in this list";
}

TEST(ArtLibrary, BallsFillTheirSquareUpToAnAntiAliasedEdge) {
    const ArtLibrary& art = Library();
    for (const std::string& name : {std::string("ball/upgrade/0"), std::string("ball/upgrade/18"), std::string("ball/collect/0"),
                                    std::string("ball/collect/19")}) {
        SCOPED_TRACE(name);
        const Image& b = art.Get(name);
        // In a 128-pixel square, (64, 1) and (1, 64) lie one pixel inside the top and left edges,
        // so a ball drawn too small or off centre fails here.
        EXPECT_EQ(Alpha(b.At(64, 1)), 255u) << "top of the ball";
        EXPECT_EQ(Alpha(b.At(1, 64)), 255u) << "left of the ball";
        EXPECT_EQ(Alpha(b.At(0, 0)), 0u) << "corner outside the ball";
        const uint32_t edge = Alpha(b.At(64, 0));
        EXPECT_GT(edge, 0u);
        EXPECT_LT(edge, 255u) << "the outermost row is partial coverage, not a hard edge";
    }
}

// A background is the back of the world: a pixel that is not opaque shows the camera's dark
// clear colour through it (a sliver under the dusk's sun, once).
TEST(ArtLibrary, BackgroundsAreOpaqueEverywhere) {
    const ArtLibrary& art = Library();
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "background/" + std::to_string(i);
        const Image& b = art.Get(name);
        size_t seeThrough = 0;
        for (uint32_t p : b.pixels) seeThrough += Alpha(p) < 255;
        EXPECT_EQ(seeThrough, 0u) << name;
    }
}

TEST(ArtLibrary, EveryBallSkinLooksDifferentFromEveryOther) {
    const ArtLibrary& art = Library();
    std::vector<std::string> balls;
    for (int i = 0; i < 19; ++i) balls.push_back("ball/upgrade/" + std::to_string(i));
    for (int i = 0; i < 20; ++i) balls.push_back("ball/collect/" + std::to_string(i));
    for (size_t a = 0; a < balls.size(); ++a)
        for (size_t b = a + 1; b < balls.size(); ++b) {
            // One index serves both pictures because every ball is 128 by 128, which the size test
            // checks.
            const Image& x = art.Get(balls[a]);
            const Image& y = art.Get(balls[b]);
            // Count pixels whose colour differs clearly (more than 24 in some channel).
            size_t differ = 0;
            for (size_t i = 0; i < x.pixels.size(); ++i) {
                const uint32_t p = x.pixels[i], q = y.pixels[i];
                // Alpha, at shift 24, is left out: only colour counts. The break keeps a pixel
                // that differs in several channels from being counted more than once.
                for (int s : {0, 8, 16})
                    if (std::abs(int((p >> s) & 255) - int((q >> s) & 255)) > 24) { ++differ; break; }
            }
            // A ball has 16384 pixels, and 16384 / 20 is 819, so at least 820 must differ clearly.
            EXPECT_GT(differ, x.pixels.size() / 20) << balls[a] << " and " << balls[b] << " look alike";
        }
}

TEST(ArtLibrary, DrawsTheSamePicturesOnOneThreadAsOnMany) {
    const ArtLibrary& shared = Library();   // drawn with every core
    const ArtLibrary serial(nullptr, 1);
    // The order of the names is compared too, so it must not depend on which thread finishes
    // first.
    ASSERT_EQ(serial.Names(), shared.Names());
    for (const std::string& name : serial.Names()) EXPECT_EQ(serial.Get(name).pixels, shared.Get(name).pixels) << name;
}

TEST(ArtLibrary, UnknownNameLogsAndReturnsTheMagentaPlaceholder) {
    Log log;
    // Needs a library of its own that is given this log. The log is declared first and so outlives
    // the library that was handed its address.
    const ArtLibrary art(&log, 0);
    // One past the last upgrade ball, which is number 18.
    const Image& img = art.Get("ball/upgrade/19");
    // Compares addresses: the lookup hands out the placeholder itself, not a copy.
    EXPECT_EQ(&img, &art.Placeholder());
    ASSERT_FALSE(img.Empty());
    size_t magenta = 0;
    for (uint32_t p : img.pixels) magenta += p == 0xFFFF00FFu;
    EXPECT_GT(magenta, img.pixels.size() / 4);
    // Exactly one line also means that drawing the whole library logged nothing.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("ball/upgrade/19"), std::string::npos);
}

TEST(ArtContactSheet, LaysEveryPictureInAGridOfCells) {
    const ArtLibrary& art = Library();
    const Image sheet = ArtContactSheet(art);
    const size_t count = art.Names().size();
    EXPECT_EQ(sheet.width, 12 * 136);
    // Adding 11 before dividing rounds up to whole rows: 104 pictures need (104 + 11) / 12 = 9
    // rows, 1224 pixels.
    EXPECT_EQ(sheet.height, int((count + 11) / 12) * 136);
    // The centre of the first cell shows the first ball, not the checker backdrop.
    const uint32_t ball = art.Get(art.Names()[0]).At(64, 64);
    // A 128-pixel picture centred in a 136-pixel cell has a margin of 4, so its pixel (64, 64)
    // lands on (68, 68), unscaled.
    EXPECT_EQ(sheet.At(68, 68), ball);
}
