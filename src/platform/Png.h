// Reads and writes PNG pictures for screenshots and the reference images of the rendering
// tests, through libpng.
//
// The reader takes any PNG (every colour type and bit depth, palettes, interlacing) and gives
// 8-bit straight RGBA. The writer favours speed over size: no row filters and a fast zlib
// level, so a 540 × 960 screenshot is written in a few milliseconds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/Image.h"

class Png {
public:
    /// Larger pictures are refused by the reader (a corrupt header must not ask for gigabytes).
    static constexpr int kMaxSide = 16384;

    /// The PNG file's bytes; empty when the picture is empty or cannot be coded.
    static std::vector<uint8_t> Encode(const Image& image);
    static bool Decode(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr);
    static bool Write(const std::string& path, const Image& image, std::string* error = nullptr);
    static bool Read(const std::string& path, Image& out, std::string* error = nullptr);
};
