#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>
#include <algorithm>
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
    std::string path = testing::TempDir() + "png_round_trip_" + std::to_string(::getpid()) + ".png";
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
    // A header asking for 16384 x 16384 pixels in a file of a few hundred bytes.
    auto huge = good;
    for (size_t at : {size_t(16), size_t(20)}) { huge[at] = 0; huge[at + 1] = 0; huge[at + 2] = 0x40; huge[at + 3] = 0; }
    uint32_t crc = uint32_t(crc32(0, huge.data() + 12, 17));
    for (int i = 0; i < 4; ++i) huge[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    cases.push_back({"huge header", huge});
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Png::Decode(c.bytes.data(), c.bytes.size(), out, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Written by another encoder (tests/data/make_dynamic_huffman_png.py): zlib's own dynamic
// Huffman blocks and all five row filters, as most tools write them.
TEST(Png, ReadsAPictureOfAnotherEncoderWithDynamicHuffmanBlocks) {
    std::string path = std::string(ZORBLET_SOURCE_DIR) + "/tests/data/dynamic_huffman.png";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    std::vector<uint8_t> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    // The fixture must stay what it is meant to be: its first block is a dynamic-Huffman one.
    auto idat = std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, bytes.end());
    ASSERT_EQ((idat[6] >> 1) & 3, 2) << "block type";

    Image img;
    std::string error;
    ASSERT_TRUE(Png::Read(path, img, &error)) << error;
    ASSERT_EQ(img.width, 23);
    ASSERT_EQ(img.height, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 23; ++x) {
            uint32_t r = uint32_t(x * 11), g = uint32_t(y * 16), b = uint32_t(x * y * 7 % 256), a = uint32_t(255 - 5 * (x + y));
            ASSERT_EQ(img.At(x, y), (a << 24) | (r << 16) | (g << 8) | b) << "pixel " << x << "," << y;
        }
}
