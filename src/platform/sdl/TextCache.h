// The renderer's texts: each rasterised once per pixel size, face, wrap width and alignment, in
// white (tinted when drawn, so a fading label costs nothing), with a soft shadow; kept while it is
// drawn and dropped a few seconds after its last use, or sooner while the texts not drawn in the
// current frame hold more than the budget's bytes (a label that grows or shrinks in an animation
// leaves a text at every pixel size it passed).
//
// Fonts are the sans-serif faces fontconfig finds (DejaVu Sans when it is there, bold or book);
// without any, no text is drawn and the cache says so once, on the log and the terminal.
// Not thread-safe: call from the thread that owns the SDL_Renderer.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <SDL.h>
#include <SDL_ttf.h>

class DirectDrawing;
class Log;

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* shadow = nullptr;
        int width = 0, height = 0;    // texture pixels
        int shadowPad = 0;            // the shadow texture is this much larger on every side
        uint64_t lastUsed = 0;
        long bytes = 0;               // both textures' pixels
    };

    /// Textures are made through `textures`, so the software renderer draws them straight.
    TextCache(DirectDrawing& textures, Log* log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFonts() const { return m_fonts[0] || m_fonts[1]; }
    /// The bold or regular face, the other one when it is missing; null without fonts.
    TTF_Font* Font(bool bold) const { return m_fonts[bold ? 1 : 0] ? m_fonts[bold ? 1 : 0] : m_fonts[bold ? 0 : 1]; }
    /// The text wrapped at `wrapWidth` pixels (0: no wrapping), `align` a TTF_WRAPPED_ALIGN_*
    /// value; rasterised now unless it was drawn lately. A text that fails keeps an entry
    /// without textures, so it is not tried every frame. Needs fonts.
    Entry* Find(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align, uint64_t frame);
    /// Drops the texts not drawn for about five seconds before `frame`.
    void Evict(uint64_t frame);
    /// The bytes the texts not drawn in the current frame may hold together.
    void SetBudget(long bytes) { m_budget = bytes; }
    /// Bytes of pixels held by every text's textures.
    long bytes() const { return m_bytes; }
    /// Texts rasterised since creation.
    long renders() const { return m_renders; }

private:
    DirectDrawing& m_textures;
    std::unordered_map<std::string, Entry> m_texts;
    TTF_Font* m_fonts[2] = {nullptr, nullptr};   // regular, bold
    bool m_ttfStarted = false;
    long m_renders = 0;
    long m_bytes = 0;
    long m_budget = 16L << 20;

    void Drop(std::unordered_map<std::string, Entry>::iterator it);
    /// While the texts not drawn in `frame` hold more than the budget, drops them: those not drawn
    /// for a second first, least lately drawn first, then the one drawn last.
    void Trim(uint64_t frame);
};
