#include "platform/sdl/DirectDrawing.h"
#include <algorithm>
#include <cstring>

namespace {
constexpr uint64_t kScaledKeepFrames = 120;
}  // namespace

DirectDrawing::DirectDrawing(SDL_Renderer* renderer, std::function<void()> flush)
    : m_renderer(renderer), m_flush(std::move(flush)) {
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                 (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

DirectDrawing::~DirectDrawing() { ForgetScaled(nullptr); }

void DirectDrawing::BeginFrame(uint64_t frame, int width, int height) {
    m_frame = frame;
    m_width = width;
    m_height = height;
    // Textured triangles go straight into the software target's pixels, when they can be reached.
    m_target = nullptr;
    if (!active()) return;
    SDL_Surface* target = m_surface;
    if (!target)
        if (SDL_Window* window = SDL_RenderGetWindow(m_renderer)) target = SDL_GetWindowSurface(window);
    if (target && !SDL_MUSTLOCK(target) && target->pixels && target->w == width && target->h == height &&
        (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888))
        m_target = target;
}

// [SECTION] textures ---------------------------------------------------------------------------

void DirectDrawing::Add(SDL_Texture* texture, const uint32_t* pixels, int width, int height) {
    if (!active() || !texture) return;
    m_pixelsOf[texture] = {pixels, width, height};
    if (std::all_of(pixels, pixels + size_t(width) * size_t(height), [](uint32_t p) { return p >> 24 == 0xFF; }))
        m_opaqueSources.insert(texture);
}

void DirectDrawing::Forget(SDL_Texture* texture) {
    ForgetScaled(texture);
    m_pixelsOf.erase(texture);
    m_opaqueSources.erase(texture);
}

void DirectDrawing::ForgetScaledCopies() { ForgetScaled(nullptr); }

SDL_Texture* DirectDrawing::StreamingTexture(int w, int h, const std::function<bool(void* pixels, int pitch)>& fill) {
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* at = nullptr;
    int pitch = 0;
    const bool ok = t && SDL_LockTexture(t, nullptr, &at, &pitch) == 0 && fill(at, pitch);
    if (t && at) SDL_UnlockTexture(t);
    if (!ok) {
        if (t) SDL_DestroyTexture(t);
        return nullptr;
    }
    if (active() && pitch == w * 4) m_pixelsOf[t] = {static_cast<const uint32_t*>(at), w, h};
    return t;
}

SDL_Texture* DirectDrawing::SurfaceTexture(SDL_Surface* s) {
    SDL_Texture* t = nullptr;
    if (active() && s->format->format == SDL_PIXELFORMAT_ARGB8888)
        t = StreamingTexture(s->w, s->h, [s](void* pixels, int pitch) {
            for (int y = 0; y < s->h; ++y)
                std::memcpy(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch),
                            static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4);
            return true;
        });
    return t ? t : SDL_CreateTextureFromSurface(m_renderer, s);
}

// [SECTION] batches ----------------------------------------------------------------------------

SoftTriangles::Target DirectDrawing::TargetFor(const SDL_Rect* clip) const {
    SoftTriangles::Target t;
    t.pixels = static_cast<uint32_t*>(m_target->pixels);
    t.pitch = m_target->pitch / 4;
    t.width = m_target->w;
    t.height = m_target->h;
    t.hasAlpha = m_target->format->format == SDL_PIXELFORMAT_ARGB8888;
    // The clip as SDL's software renderer applies it: inside the viewport, then the surface.
    const SDL_Rect whole{0, 0, m_width, m_height}, surface{0, 0, m_target->w, m_target->h};
    t.clip = surface;
    if (clip) {
        t.clip = *clip;
        SDL_IntersectRect(&whole, &t.clip, &t.clip);
        SDL_IntersectRect(&t.clip, &surface, &t.clip);
    }
    return t;
}

SoftTriangles::Source DirectDrawing::PixelsOf(SDL_Texture* texture) const {
    if (!m_target || !texture) return {};
    auto it = m_pixelsOf.find(texture);
    return it == m_pixelsOf.end() ? SoftTriangles::Source{} : it->second;
}

bool DirectDrawing::DrawBatch(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, SDL_BlendMode mode,
                              const SDL_Rect* clip) {
    const SDL_Vertex* v = vertices.data();
    const int n = int(vertices.size());
    if (!texture) {
        // Untextured upright quads (the shades) are rectangle fills to SDL.
        if (!m_target || mode == SDL_BLENDMODE_NONE) return false;
        SDL_RenderFlush(m_renderer);
        return SoftTriangles::DrawFills(TargetFor(clip), v, n);
    }
    const SoftTriangles::Source img = PixelsOf(texture);
    if (!img.pixels) return false;
    if (mode == SDL_BLENDMODE_NONE) {
        // SDL copies these rows with stores that bypass the cache, so everything blended over the
        // background afterwards read the target back from memory.
        SDL_RenderFlush(m_renderer);
        return SoftTriangles::DrawOpaqueCopies(TargetFor(clip), img, v, n);
    }
    // What SDL would refuse, or copy as rectangles other than tinted at their own size, it draws itself.
    if (!SoftTriangles::PositionsInRange(v, n) || !SoftTriangles::CoordinatesValid(v, n)) return false;
    const bool rectangles = SoftTriangles::HasRectangles(v, n);
    if (rectangles && n % 6 != 0) return false;
    SDL_RenderFlush(m_renderer);   // what is queued lands first
    const bool additive = mode == SDL_BLENDMODE_ADD;
    if (rectangles) return SoftTriangles::DrawCopies(TargetFor(clip), img, v, n, additive);
    SoftTriangles::Draw(TargetFor(clip), img, v, n, additive);
    return true;
}

// [SECTION] pictures scaled ahead ---------------------------------------------------------------

size_t DirectDrawing::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

SDL_Texture* DirectDrawing::ScaledAhead(SDL_Texture* texture, const SDL_Rect& s, const SDL_Rect& d, const SDL_Rect* clip) {
    // SDL's software renderer rescales a picture through a temporary surface on every draw.
    if (!active()) return nullptr;
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0 || (s.w == d.w && s.h == d.h)) return nullptr;
    if (d.w > 16384 || d.h > 16384 || long(d.w) * long(d.h) > 4L * long(m_width) * long(m_height)) return nullptr;
    // SDL scales a rectangle reaching past the target whole and cuts the result, and one inside
    // the clip as it is: both are the copy's pixels. One cut by the clip inside the target is
    // scaled from a cut source instead, so it stays as it was.
    const bool pastTarget = d.x < 0 || d.y < 0 || d.x + d.w > m_width || d.y + d.h > m_height;
    if (!pastTarget && clip) {
        const SDL_Rect& c = *clip;
        if (d.x < c.x || d.y < c.y || d.x + d.w > c.x + c.w || d.y + d.h > c.y + c.h) return nullptr;
    }
    return Scaled(texture, s, d.w, d.h, clip);
}

SDL_Texture* DirectDrawing::Scaled(SDL_Texture* source, const SDL_Rect& from, int w, int h, const SDL_Rect* clip) {
    // Twice the target: the background and the field's pictures at any size, and the sizes a
    // pulse passes through; past it, pictures are scaled on the fly as before (making room would
    // only make every copy again as a pulse comes round).
    const long most = 2L * long(m_width) * long(m_height);
    auto [it, fresh] = m_scaled.try_emplace(ScaledKey{source, from.x, from.y, from.w, from.h, w, h});
    ScaledEntry& entry = it->second;
    const bool askedBefore = !fresh;
    entry.lastUsed = m_frame;
    if (entry.texture || !askedBefore || m_scaledPixels + long(w) * long(h) > most) return entry.texture;
    SDL_Texture* scratch = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scratch) return nullptr;
    m_flush();
    // The renderer's own scaling pass (a straight copy, no tint), done once into a scratch target,
    // then read into a streaming texture: the software renderer keeps a streaming texture's pixels
    // in place, so the copy is drawn straight from them too, with no second copy held.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const SDL_Rect to{0, 0, w, h};
    SDL_Texture* t = nullptr;
    if (SDL_SetRenderTarget(m_renderer, scratch) == 0 && SDL_RenderCopy(m_renderer, source, &from, &to) == 0)
        t = StreamingTexture(w, h, [&](void* pixels, int pitch) {
            return SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        });
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_DestroyTexture(scratch);
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_RenderSetClipRect(m_renderer, clip);
    if (!t) return nullptr;
    entry.texture = t;
    if (m_opaqueSources.count(source)) m_opaqueCopies.insert(t);
    m_scaledPixels += long(w) * long(h);
    ++m_scaledMade;
    return t;
}

void DirectDrawing::DropScaled(const std::function<bool(const ScaledKey&, const ScaledEntry&)>& drop) {
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (!drop(it->first, it->second)) { ++it; continue; }
        if (it->second.texture) {
            m_opaqueCopies.erase(it->second.texture);
            m_pixelsOf.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            m_scaledPixels -= long(it->first.width) * long(it->first.height);
        }
        it = m_scaled.erase(it);
    }
}

void DirectDrawing::ForgetScaled(SDL_Texture* source) {
    DropScaled([source](const ScaledKey& k, const ScaledEntry&) { return !source || k.source == source; });
}

void DirectDrawing::EndFrame() {
    DropScaled([this](const ScaledKey&, const ScaledEntry& e) { return e.lastUsed + kScaledKeepFrames < m_frame; });
}
