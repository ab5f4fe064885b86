// Every picture of the game, drawn procedurally once at start-up and kept for the whole run.
//
// Names are stable and grouped by prefix: "ball/upgrade/0…18", "ball/collect/0…19", "saw/0…9",
// "saw/frozen", "bar/…", "wall", "gauge/…", "icon/…", "bird", "perfect-zone", "particle/…",
// "glow", "ring", "ribbon", "button/…", "panel", "white", "background/1…5". Names() lists them
// all in drawing order. Sizes are in pixels; balls and saws fill their 128 × 128 square.
//
// Lifecycle: construct once (draws everything), then only read. The families of pictures are
// independent, so construction can spread them over a few threads; the result is the same
// picture for picture, in the same order, whatever the thread count. Get on an unknown name
// writes an error line and returns a magenta placeholder, so a typo shows on screen instead of
// crashing. Reading from several threads is safe; nothing is drawn after construction. Taken
// from the start-up cache, a picture is read from it the first time it is asked for.
//
// The drawing toolkit behind it: ArtCanvas.h (anti-aliased fills, shadows, glows, strokes),
// Shapes.h (signed-distance shapes and their combinations), Paints.h (gradients),
// ArtStyle.h (the outlined sticker look), AdaptiveShade.h (per-pixel shading), Palette.h.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "platform/Image.h"

class Log;

class ArtLibrary {
public:
    static constexpr int kUpgradeBalls = 19;
    static constexpr int kCollectBalls = 20;
    static constexpr int kSaws = 10;
    static constexpr int kBackgrounds = 5;
    /// A background is a 9:16 picture of 270 × 480 pixels with its ground running on below it
    /// for kBackgroundGround rows, so a screen taller than 9:16 sees ground there, not the dark
    /// behind the world. Its sprite's pivot is the 9:16 part's centre.
    static constexpr int kBackgroundWidth = 270, kBackgroundHeight = 480, kBackgroundGround = 60;
    /// The whole picture's height over its 9:16 part's, and that part's centre up from the
    /// picture's bottom (0…1).
    static constexpr float kBackgroundTallness = float(kBackgroundHeight + kBackgroundGround) / kBackgroundHeight;
    static constexpr float kBackgroundPivotY = (kBackgroundGround + kBackgroundHeight / 2.f) / (kBackgroundHeight + kBackgroundGround);

    /// Takes pictures drawn earlier, in Names() order.
    ArtLibrary(std::vector<std::pair<std::string, Image>> images, Log* log);
    /// Takes pictures drawn earlier that `source` decodes on first use (the start-up cache):
    /// picture i of the source is names[i], in Names() order.
    ArtLibrary(std::shared_ptr<const ImageSource> source, std::vector<std::string> names, Log* log);

    /// Draws every picture. `log`, when given, receives the unknown-name errors of Get.
    /// `threads`: 1 draws on the calling thread only; 0 uses the machine's cores (up to 7, one
    /// per family of pictures). If a thread cannot be started the rest is drawn here.
    explicit ArtLibrary(Log* log = nullptr, int threads = 0);

    /// The picture, decoded now if it comes from a source that had not decoded it yet.
    const Image& Get(std::string_view name) const;
    /// The picture as a sprite holds it: decoded only when something reads it.
    ImageRef Ref(std::string_view name) const;
    bool Has(std::string_view name) const;
    /// How many pictures hold their pixels in memory: all when drawn here, those read so far
    /// when taken from a source.
    size_t PicturesInMemory() const { return m_source ? m_source->DecodedCount() : m_images.size(); }
    std::vector<std::string> Names() const;
    /// The picture returned for unknown names: magenta and black squares.
    const Image& Placeholder() const { return m_placeholder; }
    /// Wall-clock time the constructor spent drawing, milliseconds.
    double BuildMilliseconds() const { return m_buildMs; }

private:
    const Image* Find(std::string_view name, size_t& index) const;

    Log* m_log = nullptr;
    std::shared_ptr<const ImageSource> m_source;   // when set, m_images holds names only
    std::vector<std::pair<std::string, Image>> m_images;
    std::map<std::string, size_t, std::less<>> m_index;
    Image m_placeholder;
    double m_buildMs = 0;
};
