// Draws an engine's scene with an SDL_Renderer: the world through the main camera, then the UI
// canvases on top, around the letterboxed 9:16 field.
//
// The field keeps its 9:16 shape and scale on any screen. A screen taller than that shows more
// of the world above and below the field, and the UI elements that fill the screen
// (RectTransform::fillsScreen) cover that margin too; a wider one has bars at its sides.
//
// What it draws, in order:
//   1. bars       the whole target in `barColour`, then the field's columns (the full height)
//                 in the camera's background
//   2. world      sprites (tinted, rotated, nine-sliced when the sprite has a border), particles,
//                 lights (additive glows) and strip meshes, by sortingOrder then scene order,
//                 seen by the object tagged "MainCamera" (orthographicSize = half the view height)
//   3. UI         UiSystem::CanvasesInOrder, each canvas's tree depth first: images (with their
//                 fills), text labels and strip meshes (in reference pixels; a canvas's particle
//                 systems are not drawn); a pressed button's subtree is drawn at 95 %, a button
//                 that is not interactable is greyed; scroll panels clip their content
// Everything goes through SDL_RenderGeometry, batched while the texture and blend mode stay. On
// SDL's software renderer, DirectDrawing.h draws most batches straight into the target's pixels
// instead, with SDL's own arithmetic (the same pixels, far fewer operations), and shows pictures
// at another size through copies scaled once ahead; ZORBLET_DRAW_THROUGH_SDL=1 (or
// DrawThroughSdlOnly) leaves everything to SDL.
//
// Text sits in its RectTransform: aligned left, centred or right, centred vertically; a text
// wider than the box wraps at its spaces, "\n" breaks a line. The font's pixel size is the
// label's fontSize times the screen scale, so text is rasterised at the pixels it is shown at,
// once while it stays the same (TextCache.h).
//
// The parts: this file walks the scene and batches its triangles; TextCache rasterises and keeps
// the texts; DirectDrawing and SoftTriangles draw batches straight into a software target. One
// texture per Image is made on first use (by pointer; call ForgetImages when pictures are freed).
//
// Not thread-safe: call from the thread that owns the SDL_Renderer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include <SDL.h>
#include "platform/Math.h"
#include "platform/sdl/DirectDrawing.h"
#include "platform/sdl/RenderStats.h"
#include "platform/sdl/TextCache.h"

class Engine;
class GameObject;
class Log;
class TextLabel;
class UIImage;
struct Image;
class Sprite;

class Renderer {
public:
    using Stats = RenderStats;

    Colour barColour = Colour::Hex(0x05050a);
    /// Shifts everything drawn, screen pixels (the desktop vibration's wobble).
    Vector2 screenOffset;

    explicit Renderer(SDL_Renderer* renderer, Log* log = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The surface a software renderer draws into (a window's is found by itself).
    void DrawsInto(SDL_Surface* surface) { m_direct.DrawsInto(surface); }
    /// Leaves every batch to SDL (see DirectDrawing); switch it before the first frame.
    void DrawThroughSdlOnly(bool on) { m_direct.DrawThroughSdlOnly(on); }
    /// Draws one whole frame into the renderer's current target; does not present.
    void Draw(Engine& engine);
    /// A frame that would draw exactly what the last drawn one did is then not drawn at all: the
    /// target keeps its pixels, and drewLastFrame() says so (the window then skips presenting).
    /// Off (the default), every frame is drawn.
    void SkipUnchangedFrames(bool on) { m_skipUnchanged = on; }
    /// The next frame is drawn whatever it shows (the target lost its pixels, or they are read).
    void RedrawNext() { m_redraw = true; }
    /// Whether the last Draw drew; false when its picture was the one on the target already.
    bool drewLastFrame() const { return m_drewLast; }
    const Stats& stats() const { return m_stats; }
    /// Drops every cached texture (call when content frees its pictures).
    void ForgetImages();

    /// Whether labels can be drawn (a font was found and opened).
    bool hasFonts() const { return m_text.hasFonts(); }

private:
    struct Vertex { float x, y, u, v; Colour c; };
    struct Affine {   // screen = (a·x + b·y + tx, c·x + d·y + ty)
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
        Affine Then(const Affine& o) const;   // this first, then o
    };
    struct UiState {
        Affine toScreen;              // canvas reference px → screen px
        bool greyed = false;
        Colour tint = Colour::White();
    };

    // The frame's drawing, recorded by the scene walk and then played into the batches: a frame
    // whose record, header and all, equals the last drawn one's draws the same bytes.
    enum class OpKind : int32_t { Use, Triangle, Quad, PushClip, PopClip };
    struct Op {
        SDL_Texture* texture = nullptr;   // Use
        OpKind kind = OpKind::Use;
        int32_t additive = 0;             // Use
        SDL_Rect clip{};                  // PushClip
        bool operator==(const Op& o) const;
    };
    struct FrameHeader {
        int width = 0, height = 0;
        SDL_Rect play{};
        Colour playColour, bar;
        bool operator==(const FrameHeader& o) const;
    };
    struct Recording {
        FrameHeader header;
        std::vector<Op> ops;
        std::vector<Vertex> vertices;     // 3 for each Triangle, 4 for each Quad, in order
        bool operator==(const Recording& o) const;
        void Clear() { ops.clear(); vertices.clear(); }
    };
    /// Plays the recording into the batches (the frame's drawing).
    void Play(const Recording& r);

    // Recorded by the walk.
    /// The texture and blend the next triangles draw with (the batch changes when they come).
    void Use(SDL_Texture* texture, bool additive);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void QuadPoints(const Vector2 p[4], const Vector2 uv[4], Colour colour);
    void PushClip(const SDL_Rect& rect);
    void PopClip();

    // Batching.
    void PlayUse(SDL_Texture* texture, bool additive);
    void Bind(SDL_Texture* texture, bool additive);
    void Flush();
    /// The bars' and the field's colours, put off until the first drawing.
    void Clear();
    /// Whether the pending batch is one opaque copy over the whole target.
    bool CoversTarget() const;
    void PlayTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Emit(const Vertex& a, const Vertex& b, const Vertex& c);   // into the bound batch
    /// A triangle whose texture coordinates may leave 0…1: cut where they cross whole numbers,
    /// each piece drawn with its own shift, so the picture repeats (SDL refuses such coordinates).
    void RepeatedTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void PlayQuad(const Vertex corners[4]);
    /// An upright quad of the used texture drawn through its scaled copy; false: draw it as is.
    bool DrawScaledAhead(const Vertex v[4]);
    void PlayPushClip(const SDL_Rect& rect);
    void PlayPopClip();

    // World.
    /// The object's own space to world units (scale, rotation or 3D turn, position).
    static Affine ObjectToWorld(const GameObject& o);
    void DrawWorld(Engine& e);
    void DrawSprite(const GameObject& o, const class SpriteRenderer& s);
    void DrawParticles(const class ParticleSystem& ps);
    void DrawLight(const GameObject& o, const class Light2D& l);
    /// `view`: the strip's space (world units, or a canvas's reference pixels) to the screen.
    void DrawStrip(const GameObject& o, const class StripMesh& m, const Affine& view);
    /// A rectangle of `size` around the pivot, through `toScreen`, with the sprite's nine-slice.
    void DrawSpriteRect(const Affine& toScreen, Vector2 min, Vector2 max, const Sprite* sprite, Colour colour,
                        bool additive, float borderUnitsPerPixel);

    // UI.
    void DrawCanvas(Engine& e, GameObject& root);
    void DrawUiObject(GameObject& o, UiState state);
    void DrawImage(const GameObject& o, const UIImage& image, const UiState& state);
    void DrawText(const GameObject& o, const TextLabel& label, const UiState& state);

    SDL_Texture* TextureFor(const Image* image);
    SDL_Texture* Dot();               // a disc with a soft edge (particles without a sprite)
    SDL_Texture* Glow();              // a radial falloff (lights)

    SDL_Renderer* m_renderer;
    Log* m_log;
    Stats m_stats;
    uint64_t m_frame = 0;
    int m_width = 0, m_height = 0;    // target pixels
    float m_fieldScale = 1;           // reference px → screen px
    SDL_Rect m_field{};
    SDL_Rect m_play{};                // the field's columns, the target's full height
    Affine m_world;                   // world units → screen px
    Colour m_playColour;              // the camera's background, in the field's columns
    bool m_clearPending = false;
    std::vector<SDL_Rect> m_clips;            // while playing
    std::vector<SDL_Rect> m_walkClips;        // while walking: the clips the walk has pushed
    Recording m_record, m_drawn;              // this frame's, and the last drawn frame's
    bool m_skipUnchanged = false;
    bool m_redraw = true;
    bool m_drewLast = false;
    uint64_t m_framesDrawn = 0;

    SDL_Texture* m_batchTexture = nullptr;   // what the pending vertices draw with
    bool m_batchAdditive = false;
    SDL_Texture* m_useTexture = nullptr;     // what the next triangles ask for
    bool m_useAdditive = false;
    std::vector<SDL_Vertex> m_vertices;

    std::unordered_map<const Image*, SDL_Texture*> m_textures;
    std::unique_ptr<Image> m_dot, m_glow;
    // Last, so they go first: before the pictures whose pixels they read.
    DirectDrawing m_direct;
    TextCache m_text;
};
