#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include "platform/Image.h"
#include "platform/Png.h"

namespace {
// Smooth gradients, hard edges, every alpha: what screenshots and sprites hold.
Image Sample(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = uint32_t((x * 7 + y * 3) & 255);
            uint32_t r = uint32_t(x * 255 / std::max(1, w - 1)), g = uint32_t(y * 255 / std::max(1, h - 1));
            uint32_t b = (x / 8 + y / 8) % 2 ? 0xF0 : 0x10;
            img.At(x, y) = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return img;
}
}  // namespace

TEST(Png, ComputesTheStandardCheckValues) {
    const std::string nine = "123456789";
    EXPECT_EQ(Png::Crc32(reinterpret_cast<const uint8_t*>(nine.data()), nine.size()), 0xCBF43926u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(Png::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
    // Long input: the sums must be reduced before they overflow.
    std::vector<uint8_t> ff(100000, 0xFF);
    uint32_t a = 1, b = 0;
    for (uint8_t v : ff) { a = (a + v) % 65521; b = (b + a) % 65521; }
    EXPECT_EQ(Png::Adler32(ff.data(), ff.size()), (b << 16) | a);
}

TEST(Png, GivesBackEveryPixelItWroteWhateverTheSize) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {97, 61}, {300, 200}}) {
        Image in = Sample(w, h);
        std::vector<uint8_t> bytes = Png::Encode(in);
        Image out;
        std::string error;
        ASSERT_TRUE(Png::Decode(bytes.data(), bytes.size(), out, &error)) << w << "x" << h << ": " << error;
        ASSERT_EQ(out.width, w);
        ASSERT_EQ(out.height, h);
        EXPECT_EQ(out.pixels, in.pixels) << w << "x" << h;
    }
}

TEST(Png, RoundTripsThroughAFile) {
    Image in = Sample(40, 30);
    std::string path = testing::TempDir() + "png_round_trip.png";
    ASSERT_TRUE(Png::Write(path, in));
    Image out;
    ASSERT_TRUE(Png::Read(path, out));
    EXPECT_EQ(out.pixels, in.pixels);
    std::remove(path.c_str());
}

TEST(Png, KeepsAFlatScreenshotSmall) {
    // A plain 540 × 960 picture is 2 MB raw; matches must take it far below that.
    Image flat(540, 960, 0xFF202040);
    for (int x = 0; x < 540; ++x) flat.At(x, 480) = 0xFFFFFFFF;
    size_t size = Png::Encode(flat).size();
    EXPECT_LT(size, 40000u) << "encoded to " << size << " bytes";
}

TEST(Png, RefusesDamagedOrForeignData) {
    std::vector<uint8_t> good = Png::Encode(Sample(16, 16));
    Image out;
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))});
    auto flipped = good;
    flipped[good.size() / 2] ^= 0x40;   // inside the picture data: its chunk checksum fails
    cases.push_back({"flipped byte", flipped});
    auto notPng = good;
    notPng[1] = 'Q';
    cases.push_back({"bad signature", notPng});
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Png::Decode(c.bytes.data(), c.bytes.size(), out, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(Png, InflateStopsAtTheSizeItWasPromised) {
    std::vector<uint8_t> data(5000, 7);
    std::vector<uint8_t> z = Png::Deflate(data.data(), data.size()), out;
    EXPECT_TRUE(Png::Inflate(z.data(), z.size(), out, data.size()));
    EXPECT_EQ(out, data);
    std::string error;
    EXPECT_FALSE(Png::Inflate(z.data(), z.size(), out, 4999, &error));
    EXPECT_FALSE(error.empty());
    // A stored block written by another encoder reads too.
    std::vector<uint8_t> stored{0x78, 0x01, 0x01, 3, 0, 0xFC, 0xFF, 'a', 'b', 'c'};
    const uint8_t abc[] = {'a', 'b', 'c'};
    uint32_t ad = Png::Adler32(abc, 3);
    for (int s : {24, 16, 8, 0}) stored.push_back(uint8_t(ad >> s));
    ASSERT_TRUE(Png::Inflate(stored.data(), stored.size(), out, 100));
    EXPECT_EQ(std::string(out.begin(), out.end()), "abc");
}
