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
// a software target whose pixels can be reached (a screenshot's surface, a software window's),
// a batch of a picture's, a scaled copy's or a text's triangles is drawn straight into them
// instead, whether SDL would draw it as triangles or as copies, with SDL's own arithmetic
// (SoftTriangles.h): the same pixels, far fewer operations. Left to SDL: what it would refuse,
// quads it would copy at another size, and untinted quads it would add.
//
// Text sits in its RectTransform: aligned left, centred or right, centred vertically; a text
// wider than the box wraps at its spaces, "\n" breaks a line. The font's pixel size is the
// label's fontSize times the screen scale, so text is rasterised at the pixels it is shown at.
//
// Caches: one texture per Image (by pointer, made on first use; call ForgetImages when pictures
// are freed), one text texture (and its soft shadow) per text, pixel size and face, kept while it
// is drawn and dropped a few seconds after its last use. On SDL's software renderer, which
// rescales a picture through a temporary surface on every draw, an upright quad that shows a
// picture at another size than its own draws a copy scaled once to that size (the same linear
// filter, so the same pixels), made the second time that size is asked for and dropped a couple
// of seconds after its last use. Text is rendered white and tinted at
// draw time, so a fading label costs nothing. Fonts are the sans-serif faces fontconfig finds
// (DejaVu Sans when it is there, bold or book); without any, text is skipped and the renderer
// says so once, on the log and the terminal.
//
// Not thread-safe: call from the thread that owns the SDL_Renderer.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <SDL.h>
#include <SDL_ttf.h>
#include "platform/Math.h"
#include "platform/sdl/SoftTriangles.h"

class Engine;
class GameObject;
class Log;
class TextLabel;
class UIImage;
struct Image;
class Sprite;

class Renderer {
public:
    struct Stats {
        int drawCalls = 0;            ///< SDL_RenderGeometry calls in the last frame
        int triangles = 0;            ///< in the last frame
        long textRenders = 0;         ///< texts rasterised since creation
        long texturesMade = 0;        ///< Image textures created since creation
        long scaledMade = 0;          ///< pictures scaled ahead to a drawn size, since creation
    };

    Colour barColour = Colour::Hex(0x05050a);
    /// Shifts everything drawn, screen pixels (the desktop vibration's wobble).
    Vector2 screenOffset;

    explicit Renderer(SDL_Renderer* renderer, Log* log = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The surface a software renderer draws into (a window's is found by itself).
    void DrawsInto(SDL_Surface* surface) { m_surface = surface; }
    /// Draws one whole frame into the renderer's current target; does not present.
    void Draw(Engine& engine);
    const Stats& stats() const { return m_stats; }
    /// Drops every cached texture (call when content frees its pictures).
    void ForgetImages();

    /// Whether labels can be drawn (a font was found and opened).
    bool hasFonts() const { return m_fonts[0] || m_fonts[1]; }

private:
    struct Vertex { float x, y, u, v; Colour c; };
    struct Affine {   // screen = (a·x + b·y + tx, c·x + d·y + ty)
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
        Affine Then(const Affine& o) const;   // this first, then o
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* shadow = nullptr;
        int width = 0, height = 0;    // texture pixels
        int shadowPad = 0;            // the shadow texture is this much larger on every side
        uint64_t lastUsed = 0;
    };
    struct UiState {
        Affine toScreen;              // canvas reference px → screen px
        bool greyed = false;
        Colour tint = Colour::White();
    };

    // Batching.
    /// The texture and blend the next triangles draw with (the batch changes when they come).
    void Use(SDL_Texture* texture, bool additive);
    void Bind(SDL_Texture* texture, bool additive);
    void Flush();
    /// The bars' and the field's colours, put off until the first drawing.
    void Clear();
    /// Whether the pending batch is one opaque copy over the whole target.
    bool CoversTarget() const;
    /// The batch's triangles drawn into the target's pixels as SDL would; false: leave them to SDL.
    bool DrawTrianglesDirectly(bool additive);
    bool CopyOpaqueDirectly();
    SoftTriangles::Target DirectTarget() const;
    SoftTriangles::Source BatchPixels() const;   // no pixels: SDL draws the batch
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Emit(const Vertex& a, const Vertex& b, const Vertex& c);   // into the bound batch
    /// A triangle whose texture coordinates may leave 0…1: cut where they cross whole numbers,
    /// each piece drawn with its own shift, so the picture repeats (SDL refuses such coordinates).
    void RepeatedTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void QuadPoints(const Vector2 p[4], const Vector2 uv[4], Colour colour);
    /// `source`'s pixels `from` scaled to w × h, the way SDL's software renderer scales them;
    /// null the first time a size is asked for (one-off sizes are not worth a copy).
    /// An upright quad of the used texture drawn through its scaled copy; false: draw it as is.
    bool DrawScaledAhead(const Vertex v[4]);
    SDL_Texture* Scaled(SDL_Texture* source, const SDL_Rect& from, int w, int h);
    void ForgetScaled(SDL_Texture* source);   // every scaled copy of `source`; null: all
    void EvictScaled();
    void PushClip(const SDL_Rect& rect);
    void PopClip();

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
    /// A streaming ARGB texture filled by `fill` while locked; the software renderer keeps its
    /// pixels where the lock found them, so batches of it are drawn straight from there. Null
    /// when it cannot be made or filled.
    SDL_Texture* StreamingTexture(int w, int h, const std::function<bool(void* pixels, int pitch)>& fill);
    /// An ARGB surface as a texture: a streaming one on the software renderer.
    SDL_Texture* SurfaceTexture(SDL_Surface* s);
    TextEntry* TextFor(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);
    void EvictText();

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
    std::vector<SDL_Rect> m_clips;

    SDL_Texture* m_batchTexture = nullptr;   // what the pending vertices draw with
    bool m_batchAdditive = false;
    SDL_Texture* m_useTexture = nullptr;     // what the next triangles ask for
    bool m_useAdditive = false;
    std::vector<SDL_Vertex> m_vertices;

    std::unordered_map<const Image*, SDL_Texture*> m_textures;
    std::unique_ptr<Image> m_dot, m_glow;
    std::unordered_map<std::string, TextEntry> m_texts;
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
    bool m_software = false;          // SDL's software renderer: pictures are scaled ahead
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> m_scaled;
    long m_scaledPixels = 0;          // held by the scaled copies
    std::unordered_set<SDL_Texture*> m_opaqueSources, m_opaqueCopies;   // pictures with no transparency
    // On the software renderer, the pixels each texture is drawn from straight into the target: a
    // picture's own, a scaled copy's or a text's where its streaming texture keeps them.
    std::unordered_map<SDL_Texture*, SoftTriangles::Source> m_pixelsOf;
    SDL_Surface* m_surface = nullptr; // given by the owner of a software target
    SDL_Surface* m_target = nullptr;  // this frame's, when its pixels can be written
    TTF_Font* m_fonts[2] = {nullptr, nullptr};   // regular, bold
    bool m_ttfStarted = false;
};
