/*
 * Converts between Image and PNG bytes with libpng's simplified API, in memory, with the file
 * functions as thin layers around that. Write encodes first and then stores the bytes; Read
 * collects the whole file and hands it to Decode. Failures come back as an empty vector or false,
 * with a text if the caller passed an error string. Decode checks the header's size before it
 * allocates pixels, and fills the caller's image only when everything succeeded.
 */
#include "platform/Png.h"
#include <png.h>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Image pixels are 0xAARRGGBB words: in memory that is B, G, R, A on a little-endian machine.
constexpr png_uint_32 kPixelFormat = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// Deflate expands at most 1032 times, and a picture's data holds at least one bit per pixel:
// a header asking for more pixels than that cannot be honest.
constexpr uint64_t kMaxPixelsPerByte = 8 * 1032;

// Frees libpng's working state on every return path. It holds a reference, so it must be declared
// after the png_image it cleans.
struct ImageCleanup {
    png_image& image;
    ~ImageCleanup() { png_image_free(&image); }
};
}  // namespace

std::vector<uint8_t> Png::Encode(const Image& image) {
    // libpng gets a bare pointer and reads width × height pixels from it, so a shorter vector
    // would be read past its end.
    if (image.Empty() || image.pixels.size() != size_t(image.width) * size_t(image.height)) return {};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = kPixelFormat;
    // Speed over size: no row filters, zlib level 3.
    png.flags = PNG_IMAGE_FLAG_FAST;
    ImageCleanup cleanup{png};
    // This is the worst case for these dimensions. The write call takes size as the capacity and
    // replaces it with the bytes used, to which the vector is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::vector<uint8_t> out(size);
    // The zero after the pixels is the row stride, which tells libpng that rows follow each other
    // without gaps.
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

bool Png::Decode(const uint8_t* data, size_t size, Image& out, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    ImageCleanup cleanup{png};
    // Only the header is read here. Testing for zero size first keeps an empty buffer away from
    // libpng, and the message is copied before the cleanup runs.
    if (size == 0 || !png_image_begin_read_from_memory(&png, data, size)) {
        SetError(error, size == 0 ? "not a PNG file" : png.message);
        return false;
    }
    // The side limit alone would still allow 16384 × 16384 pixels, 1 GiB at four bytes each, so
    // the count is also tied to the input length: 100 bytes may claim at most 825,600 pixels, and
    // a 1000 × 1000 header is refused.
    if (png.width == 0 || png.height == 0 || png.width > png_uint_32(kMaxSide) || png.height > png_uint_32(kMaxSide) ||
        uint64_t(png.width) * png.height > uint64_t(size) * kMaxPixelsPerByte) {
        SetError(error, "unsupported picture size");
        return false;
    }
    // Set between the two read calls, this makes libpng convert whatever the file holds to the
    // layout of Image.
    png.format = kPixelFormat;
    Image img(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, img.pixels.data(), 0, nullptr)) {
        SetError(error, png.message);
        return false;
    }
    out = std::move(img);
    return true;
}

bool Png::Write(const std::string& path, const Image& image, std::string* error) {
    if (image.Empty() || image.pixels.size() != size_t(image.width) * size_t(image.height)) {
        SetError(error, "empty picture");
        return false;
    }
    // Encoding comes before the open, which truncates, so a picture that cannot be coded leaves an
    // existing file intact.
    std::vector<uint8_t> bytes = Encode(image);
    if (bytes.empty()) { SetError(error, "cannot code the picture"); return false; }
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f) { SetError(error, "cannot create the file"); return false; }
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) { SetError(error, "cannot write the file"); return false; }
    return true;
}

bool Png::Read(const std::string& path, Image& out, std::string* error) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) { SetError(error, "cannot open the file"); return false; }
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
        bytes.insert(bytes.end(), buf, buf + n);
        // Checked after each chunk, so the buffer passes 1 GiB by at most 64 KiB before the read
        // is given up.
        if (bytes.size() > (size_t(1) << 30)) { SetError(error, "file too large"); return false; }
    }
    return Decode(bytes.data(), bytes.size(), out, error);
}
