// Reads and writes PNG pictures (8-bit RGBA) with a small zlib coder of our own, for screenshots
// and the reference images of the rendering tests.
//
// The writer emits one IDAT of a zlib stream made of fixed-Huffman blocks (LZ77 matches over a
// 32 KiB window), so flat screenshots stay small without a compression library. The reader takes
// what the writer writes and a little more: stored and fixed-Huffman blocks, colour types RGB
// and RGBA at 8 bits, every row filter. Dynamic-Huffman streams (most other encoders) are refused
// with a message, never misread. Not thread-safe only in the sense that nothing here is shared.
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

    static std::vector<uint8_t> Encode(const Image& image);
    static bool Decode(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr);
    static bool Write(const std::string& path, const Image& image, std::string* error = nullptr);
    static bool Read(const std::string& path, Image& out, std::string* error = nullptr);

    /// The zlib stream (header, blocks, Adler-32) of `size` bytes.
    static std::vector<uint8_t> Deflate(const uint8_t* data, size_t size);
    /// Decodes a zlib stream; fails on a bad checksum or when the output would pass `maxOut`.
    static bool Inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t maxOut,
                        std::string* error = nullptr);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
};
