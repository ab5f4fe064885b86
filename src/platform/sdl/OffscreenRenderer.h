// Renders an engine's scene into memory with SDL's software renderer: screenshots with no
// display (CI, the console, reference-image tests) and the render benchmark.
//
// The pictures match the window's renderer closely but not bit for bit (no GPU filtering), so
// tests compare them with a tolerance. Creating one loads the fonts; keep it for repeated
// captures of the same size.
//
// Seen from outside the backend: no SDL header comes with it (the renderer stays inside).
#pragma once
#include <memory>
#include <string>
#include "platform/Image.h"
#include "platform/sdl/RenderStats.h"

class Engine;
class Log;
class Renderer;
struct SDL_Renderer;
struct SDL_Surface;

class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height, Log* log = nullptr);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return m_renderer != nullptr && m_draw != nullptr; }
    /// Draws the engine's current state (does not advance it).
    void Draw(Engine& engine);
    /// The last drawing, opaque.
    Image Pixels() const;
    Image Render(Engine& engine) { Draw(engine); return Pixels(); }
    /// The last frame's figures.
    const RenderStats& stats() const;
    /// Frames that would draw what the last drawn one did are not drawn (Renderer::SkipUnchangedFrames).
    void SkipUnchangedFrames(bool on);
    /// The next frame is drawn whatever it shows.
    void RedrawNext();
    /// Leaves every batch to SDL (see DirectDrawing.h); switch it before the first frame.
    void DrawThroughSdlOnly(bool on);

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<Renderer> m_draw;
};

/// Writes what the engine shows now as a `width` × `height` PNG; false (and a log line) on failure.
bool Screenshot(Engine& engine, int width, int height, const std::string& pngPath);
/// Reads the current drawing of any renderer (a window before it presents) into a picture.
bool ReadRendererPixels(SDL_Renderer* renderer, Image& out);
