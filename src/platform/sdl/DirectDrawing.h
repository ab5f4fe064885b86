// The renderer's shortcut on SDL's software renderer: batches drawn straight into the target's
// pixels with SDL's own arithmetic (SoftTriangles.h), and pictures scaled once ahead to the size
// they are drawn at. The same bytes as SDL draws, several times faster: the game's field at
// 540 × 960 takes 0.40 ms a frame at the median against 3.2 ms through SDL alone
// (zorblet_bench --benchmark_filter=Render/GameEffects, the second with ZORBLET_DRAW_THROUGH_SDL=1).
//
// Which SDL: the arithmetic is SDL 2.26's (Debian 12 ships 2.26.5, the SDL the game is built
// and tested against): its software triangles (SDL_triangle.c), its blits and its linear scaling.
// Nothing promises another SDL draws alike, so RendererTest draws whole frames of the game both
// ways and compares them byte for byte: an SDL that draws otherwise fails it at once, and
// ZORBLET_DRAW_THROUGH_SDL=1 (or DrawThroughSdlOnly) keeps the game right meanwhile.
//
// What it takes: a batch of a picture's, a scaled copy's or a text's triangles, drawn straight
// whether SDL would draw it as triangles or as one-to-one copies. What it leaves to SDL: what SDL
// would refuse, quads SDL would copy at another size, and untinted quads it would add.
//
// On any other renderer (a GPU window) it does nothing: every call answers "left to SDL".
// Not thread-safe: call from the thread that owns the SDL_Renderer.
#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <SDL.h>
#include "platform/sdl/SoftTriangles.h"

class DirectDrawing {
public:
    /// `flush` draws the renderer's pending batch (before a scaled copy is made on the target).
    DirectDrawing(SDL_Renderer* renderer, std::function<void()> flush);
    ~DirectDrawing();
    DirectDrawing(const DirectDrawing&) = delete;
    DirectDrawing& operator=(const DirectDrawing&) = delete;

    /// SDL's software renderer, and not switched to drawing through SDL alone.
    bool active() const { return m_software && !m_sdlOnly; }
    /// Everything through SDL: no drawing into the pixels and no scaled copies (the same bytes,
    /// slower). Takes effect for textures made afterwards; switch it before the first frame.
    void DrawThroughSdlOnly(bool on) { m_sdlOnly = on; }
    /// The surface a software renderer draws into (a window's is found by itself).
    void DrawsInto(SDL_Surface* surface) { m_surface = surface; }

    /// Start of frame `frame`, of `width` × `height` target pixels: finds the pixels it may write.
    void BeginFrame(uint64_t frame, int width, int height);
    /// End of a frame: drops the scaled copies not drawn for a while (call every 60 frames).
    void EndFrame();

    // Textures.
    /// A picture's texture, with the picture's pixels (which must outlive it).
    void Add(SDL_Texture* texture, const uint32_t* pixels, int width, int height);
    /// A texture about to be destroyed: its pixels and its scaled copies go.
    void Forget(SDL_Texture* texture);
    /// Every scaled copy (their pictures are freed).
    void ForgetScaledCopies();
    /// An ARGB texture filled by `fill` while locked: on the software renderer a streaming one,
    /// whose pixels stay where the lock found them, so batches of it are drawn straight from
    /// there. Null when it cannot be made or filled.
    SDL_Texture* StreamingTexture(int w, int h, const std::function<bool(void* pixels, int pitch)>& fill);
    /// An ARGB surface as a texture: a streaming one on the software renderer.
    SDL_Texture* SurfaceTexture(SDL_Surface* s);

    // Batches.
    /// Whether `texture` is a scaled copy of a picture with no transparency.
    bool IsOpaqueCopy(SDL_Texture* texture) const { return m_opaqueCopies.count(texture) > 0; }
    /// Draws the batch into the target's pixels as SDL would, under `clip` (null: none); false,
    /// drawing nothing: leave it to SDL. `mode` is SDL_BLENDMODE_BLEND, _ADD or _NONE.
    bool DrawBatch(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, SDL_BlendMode mode, const SDL_Rect* clip);
    /// An upright quad of `texture`, from texture coordinates `s` to the target rectangle `d`,
    /// shown at another size than its own: a copy scaled once to that size, the way SDL scales
    /// it; null when it is not worth one (the first time a size is asked for, too large, clipped
    /// in a way SDL would scale otherwise). `clip`: the renderer's, restored after making one.
    SDL_Texture* ScaledAhead(SDL_Texture* texture, const SDL_Rect& s, const SDL_Rect& d, const SDL_Rect* clip);
    long scaledMade() const { return m_scaledMade; }

private:
    struct ScaledKey {
        SDL_Texture* source;
        int x, y, w, h;               // the source's pixels
        int width, height;            // drawn at
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash { size_t operator()(const ScaledKey& k) const; };
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;   // null until the size is asked for again
        uint64_t lastUsed = 0;
    };

    SDL_Texture* Scaled(SDL_Texture* source, const SDL_Rect& from, int w, int h, const SDL_Rect* clip);
    void ForgetScaled(SDL_Texture* source);   // every scaled copy of `source`; null: all
    void DropScaled(const std::function<bool(const ScaledKey&, const ScaledEntry&)>& drop);
    SoftTriangles::Target TargetFor(const SDL_Rect* clip) const;
    SoftTriangles::Source PixelsOf(SDL_Texture* texture) const;   // no pixels: SDL draws the batch

    SDL_Renderer* m_renderer;
    std::function<void()> m_flush;
    bool m_software = false;          // SDL's software renderer
    bool m_sdlOnly = false;
    uint64_t m_frame = 0;
    int m_width = 0, m_height = 0;    // target pixels
    SDL_Surface* m_surface = nullptr; // given by the owner of a software target
    SDL_Surface* m_target = nullptr;  // this frame's, when its pixels can be written
    // The pixels each texture is drawn from straight into the target: a picture's own, a scaled
    // copy's or a text's where its streaming texture keeps them.
    std::unordered_map<SDL_Texture*, SoftTriangles::Source> m_pixelsOf;
    std::unordered_set<SDL_Texture*> m_opaqueSources, m_opaqueCopies;   // pictures with no transparency
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> m_scaled;
    long m_scaledPixels = 0;          // held by the scaled copies
    long m_scaledMade = 0;
};
