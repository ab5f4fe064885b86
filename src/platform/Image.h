// A CPU-side picture: straight (not premultiplied) RGBA8 pixels, row by row from the top.
// ImageRef: a picture that may still be on disk, decoded the first time it is read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;   ///< 0xAARRGGBB, width × height

    Image() = default;
    Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool Empty() const { return width == 0 || height == 0; }
};

/// Pictures kept out of memory until asked for (the start-up cache of the game's art).
class ImageSource {
public:
    /// Picture `index`, decoded on the first call and kept; safe to call from several threads.
    virtual const Image& Decoded(size_t index) const = 0;
    /// How many pictures have been decoded so far.
    virtual size_t DecodedCount() const = 0;

protected:
    ~ImageSource() = default;
};

/// What a sprite shows: a picture in memory, or one of an ImageSource that is decoded only when
/// something reads it (a renderer drawing it, a screenshot, the share sheet), so a run that never
/// draws a picture never holds its pixels. Reads as a `const Image*`.
class ImageRef {
public:
    ImageRef() = default;
    ImageRef(const Image* image) : m_image(image) {}   // NOLINT: a plain picture is a reference
    ImageRef(const ImageSource& source, size_t index) : m_source(&source), m_index(index) {}

    /// The picture, decoded now if it was not yet; null for no picture.
    const Image* get() const { return m_source ? &m_source->Decoded(m_index) : m_image; }
    operator const Image*() const { return get(); }   // NOLINT: reads like the pointer it replaces
    const Image* operator->() const { return get(); }

private:
    const Image* m_image = nullptr;
    const ImageSource* m_source = nullptr;
    size_t m_index = 0;
};
