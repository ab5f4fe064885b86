/*
 * Draws an engine's scene into a memory surface through SDL's software renderer and reads it back
 * as a picture or a PNG. If construction fails, the object has no Renderer, and its methods then
 * do nothing or return default results. Pixels reads whatever the last Draw left on the surface,
 * so Draw has to come first.
 */
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/sdl/Renderer.h"

OffscreenRenderer::OffscreenRenderer(int width, int height, Log* log) {
    if (width <= 0 || height <= 0 || width > Png::kMaxSide || height > Png::kMaxSide) {
        if (log) log->Error("A screenshot needs a size between 1 and 16384 pixels");
        return;
    }
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    // A failed surface ends up here too, since m_renderer is then still null.
    if (!m_renderer) {
        if (log) log->Error(std::string("No software renderer: ") + SDL_GetError());
        return;
    }
    m_draw = std::make_unique<Renderer>(m_renderer, log);
    m_draw->DrawsInto(m_surface);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Reverse order of creation: the Renderer works through m_renderer, which in turn draws into a
    // surface it does not own.
    m_draw.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void OffscreenRenderer::Draw(Engine& engine) {
    if (!ok()) return;
    m_draw->Draw(engine);
    // SDL queues its draw commands; flushing carries them out on the surface now.
    SDL_RenderFlush(m_renderer);
}

const RenderStats& OffscreenRenderer::stats() const {
    static const RenderStats none;
    return m_draw ? m_draw->stats() : none;
}

void OffscreenRenderer::SkipUnchangedFrames(bool on) {
    if (m_draw) m_draw->SkipUnchangedFrames(on);
}

void OffscreenRenderer::RedrawNext() {
    if (m_draw) m_draw->RedrawNext();
}

void OffscreenRenderer::DrawThroughSdlOnly(bool on) {
    if (m_draw) m_draw->DrawThroughSdlOnly(on);
}

Image OffscreenRenderer::Pixels() const {
    Image img;
    if (ok()) ReadRendererPixels(m_renderer, img);
    return img;
}

bool ReadRendererPixels(SDL_Renderer* renderer, Image& out) {
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    Image img(w, h);
    // The pitch is in bytes, four per pixel: a row 540 wide takes 2160.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), w * 4) != 0) return false;
    // The window's alpha is meaningless; a screenshot is opaque.
    for (uint32_t& p : img.pixels) p |= 0xFF000000u;
    // Assigned only on success, so a failed read leaves the caller's picture as it was.
    out = std::move(img);
    return true;
}

bool Screenshot(Engine& engine, int width, int height, const std::string& pngPath) {
    OffscreenRenderer off(width, height, &engine.log);
    if (!off.ok()) return false;
    Image img = off.Render(engine);
    std::string error;
    // An empty picture skips Write, so error stays empty and the log says "nothing drawn".
    if (img.Empty() || !Png::Write(pngPath, img, &error)) {
        engine.log.Error("Screenshot " + pngPath + " not written: " + (error.empty() ? "nothing drawn" : error));
        return false;
    }
    return true;
}
