#include "platform/sdl/TextCache.h"
#include <algorithm>
#include <cstdio>
#include <vector>
#include "platform/Log.h"
#include "platform/sdl/DirectDrawing.h"
#include "platform/sdl/FontFinder.h"

namespace {
uint8_t Byte(float v) {
    if (!(v > 0)) return 0;   // NaN too
    if (v >= 1) return 255;
    return uint8_t(v * 255.f + 0.5f);
}

// Breaks a text into lines no wider than `width` at its spaces (the space goes, so no line
// starts with one); a word wider than the box gets a line of its own.
std::string WrapWords(TTF_Font* font, const std::string& text, int width) {
    std::string out, line;
    auto widthOf = [&](const std::string& s) { int w = 0, h = 0; TTF_SizeUTF8(font, s.c_str(), &w, &h); return w; };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(" \n", start);
        std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && widthOf(candidate) > width) {
            out += line + "\n";
            line = word;
        } else {
            line = candidate;
        }
        if (end == std::string::npos) break;
        if (text[end] == '\n') { out += line + "\n"; line.clear(); }
        start = end + 1;
    }
    return out + line;
}

constexpr uint64_t kTextKeepFrames = 300;   // about five seconds at 60 frames per second
constexpr uint64_t kTextIdleFrames = 60;    // past the budget, texts not drawn for this long go first
}  // namespace

TextCache::TextCache(DirectDrawing& textures, Log* log) : m_textures(textures) {
    // Looked up once per process: reading the system's font configuration takes milliseconds.
    static const FontFiles files = FindFonts();
    if (TTF_Init() == 0) {
        m_ttfStarted = true;
        // Opened at a nominal size; each text sets its own pixel size before rendering.
        if (!files.regular.empty()) m_fonts[0] = TTF_OpenFont(files.regular.c_str(), 32);
        if (!files.bold.empty()) m_fonts[1] = TTF_OpenFont(files.bold.c_str(), 32);
        for (TTF_Font* f : m_fonts) if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    if (m_fonts[0] || m_fonts[1]) return;
    // Said on the terminal too: without any font the game shows no text at all.
    std::string why = !files.any() ? std::string("fontconfig knows no scalable font")
                                   : "the font " + files.regular + " could not be opened (" + TTF_GetError() + ")";
    std::string message = "No font for the game's labels: " + why +
                          ". Install a TrueType or OpenType font (on Debian: apt-get install fonts-dejavu-core).";
    std::fprintf(stderr, "zorblet: %s\n", message.c_str());
    if (log) log->Error(message);
}

TextCache::~TextCache() {
    for (auto& [key, t] : m_texts) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.shadow) SDL_DestroyTexture(t.shadow);
    }
    for (TTF_Font* f : m_fonts) if (f) TTF_CloseFont(f);
    if (m_ttfStarted) TTF_Quit();
}

TextCache::Entry* TextCache::Find(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align, uint64_t frame) {
    std::string key;
    key.reserve(text.size() + 24);
    key += std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += std::to_string(wrapWidth);
    key += char('0' + align);
    key += '|';
    key += text;
    auto it = m_texts.find(key);
    if (it != m_texts.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    Trim(frame);

    TTF_Font* font = Font(bold);
    Entry entry;
    entry.lastUsed = frame;
    TTF_SetFontSize(font, pixelSize);
    const SDL_Color white{255, 255, 255, 255};
    int tw = 0, th = 0;
    bool multiLine = text.find('\n') != std::string::npos;
    TTF_SizeUTF8(font, text.c_str(), &tw, &th);
    SDL_Surface* surface = nullptr;
    if (multiLine || (wrapWidth > 0 && tw > wrapWidth)) {
        TTF_SetFontWrappedAlign(font, align);
        std::string lines = wrapWidth > 0 ? WrapWords(font, text, wrapWidth) : text;
        surface = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    ++m_renders;
    if (!surface) {
        // Remember the failure so a bad string is not retried every frame.
        return &(m_texts[key] = entry);
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return &(m_texts[key] = entry);
    entry.width = argb->w;
    entry.height = argb->h;
    entry.texture = m_textures.SurfaceTexture(argb);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }

    // The soft shadow: the glyphs' coverage, blurred twice with a box (close to a Gaussian).
    const int radius = std::max(1, pixelSize / 14);
    const int pad = radius * 2;
    const int w = argb->w + 2 * pad, h = argb->h + 2 * pad;
    std::vector<float> a(size_t(w) * size_t(h), 0.f), tmp(a.size(), 0.f);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
        for (int x = 0; x < argb->w; ++x) a[size_t(y + pad) * size_t(w) + size_t(x + pad)] = float(row[x] >> 24) / 255.f;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    auto blur = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        const float k = 1.f / float(2 * radius + 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int d = -radius; d <= radius; ++d) {
                    int sx = horizontal ? x + d : x, sy = horizontal ? y : y + d;
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h) sum += src[size_t(sy) * size_t(w) + size_t(sx)];
                }
                dst[size_t(y) * size_t(w) + size_t(x)] = sum * k;
            }
    };
    for (int pass = 0; pass < 2; ++pass) {
        blur(a, tmp, true);
        blur(tmp, a, false);
    }
    SDL_Surface* sh = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sh) {
        SDL_LockSurface(sh);
        for (int y = 0; y < h; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sh->pixels) + size_t(y) * size_t(sh->pitch));
            for (int x = 0; x < w; ++x) row[x] = uint32_t(Byte(a[size_t(y) * size_t(w) + size_t(x)])) << 24;
        }
        SDL_UnlockSurface(sh);
        entry.shadow = m_textures.SurfaceTexture(sh);
        if (entry.shadow) SDL_SetTextureBlendMode(entry.shadow, SDL_BLENDMODE_BLEND);
        entry.shadowPad = pad;
        SDL_FreeSurface(sh);
    }
    entry.bytes = 4L * (long(entry.width) * long(entry.height) + long(w) * long(h));
    m_bytes += entry.bytes;
    return &(m_texts[key] = entry);
}

void TextCache::Drop(std::unordered_map<std::string, Entry>::iterator it) {
    for (SDL_Texture* t : {it->second.texture, it->second.shadow}) {
        if (!t) continue;
        m_textures.Forget(t);
        SDL_DestroyTexture(t);
    }
    m_bytes -= it->second.bytes;
    m_texts.erase(it);
}

void TextCache::Trim(uint64_t frame) {
    long current = 0;
    for (const auto& [key, t] : m_texts)
        if (t.lastUsed == frame) current += t.bytes;
    // Texts not drawn for a second go first, the least lately drawn first. Then the one drawn
    // last: a pulse that comes round again needs it the latest, and dropping the least lately
    // drawn would drop each size just before it is wanted again.
    while (m_bytes - current > m_budget) {
        auto pick = m_texts.end();
        bool old = false;
        for (auto it = m_texts.begin(); it != m_texts.end(); ++it) {
            const uint64_t used = it->second.lastUsed;
            if (used == frame) continue;
            const bool isOld = used + kTextIdleFrames < frame;
            if (pick == m_texts.end() || (isOld && !old) ||
                (isOld == old && (old ? used < pick->second.lastUsed : used > pick->second.lastUsed))) {
                pick = it;
                old = isOld;
            }
        }
        if (pick == m_texts.end()) return;
        Drop(pick);
    }
}

void TextCache::Evict(uint64_t frame) {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it->second.lastUsed + kTextKeepFrames < frame) {
            auto gone = it++;
            Drop(gone);
        } else {
            ++it;
        }
    }
}
