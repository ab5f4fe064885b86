#include "platform/sdl/Renderer.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Coordinates.h"
#include "platform/Log.h"
#include "platform/Particles.h"
#include "platform/Ui.h"
#include "platform/sdl/FillGeometry.h"

// [SECTION] colours and pictures
// [SECTION] construction and caches
// [SECTION] batching
// [SECTION] the frame
// [SECTION] world
// [SECTION] UI
// [SECTION] text
// The text cache is TextCache.cpp; the drawing straight into a software target, DirectDrawing.cpp.

namespace {
// [SECTION] colours and pictures ---------------------------------------------------------------------------

uint8_t Byte(float v) {
    if (!(v > 0)) return 0;   // NaN too
    if (v >= 1) return 255;
    // Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    return uint8_t(v * 255.f + 0.5f);
}

Colour Multiply(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A button that cannot be pressed: mostly grey and a little darker, alpha kept.
Colour Greyed(Colour c) {
    // The usual luma weights. Each channel goes 70% of the way to this grey and is then dimmed to
    // three quarters: pure red has l = 0.3 and ends as 0.51 * 0.75 = 0.3825 in red and 0.21 * 0.75
    // = 0.1575 in green and blue.
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {Lerp(c.r, l, 0.7f) * 0.75f, Lerp(c.g, l, 0.7f) * 0.75f, Lerp(c.b, l, 0.7f) * 0.75f, c.a};
}

bool HasBorder(const Sprite* s) {
    return s && (s->border[0] > 0 || s->border[1] > 0 || s->border[2] > 0 || s->border[3] > 0);
}

// The pixel buffer is later read by width and height alone, so an image whose buffer does not
// match them counts as no image at all.
bool Usable(const Image* i) {
    return i && !i->Empty() && i->pixels.size() == size_t(i->width) * size_t(i->height);
}

// White everywhere with only the alpha shaped, so that the vertex colour alone tints it. The
// radius is measured at pixel centres, 0 in the middle and 1 at the middle of a side; it passes 1
// towards the corners, so alphaAt has to cope with values up to about 1.41.
std::unique_ptr<Image> RadialImage(int side, float (*alphaAt)(float r)) {
    auto img = std::make_unique<Image>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float dx = (float(x) + 0.5f) / float(side) * 2 - 1, dy = (float(y) + 0.5f) / float(side) * 2 - 1;
            float a = alphaAt(std::sqrt(dx * dx + dy * dy));
            img->At(x, y) = (uint32_t(Byte(a)) << 24) | 0x00FFFFFFu;
        }
    return img;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    // SDL_IntersectRect returns false when the two do not overlap; the result is then an empty
    // rectangle at a's corner.
    if (!SDL_IntersectRect(&a, &b, &r)) r = {a.x, a.y, 0, 0};
    return r;
}

}  // namespace

// Applies this transform first and `o` second. The translation runs through o's matrix too: an x
// of 2 followed by a scale of 50 and an offset of 300 ends at 50 * 2 + 300 = 400. Swapping the two
// would scale the offset instead.
Renderer::Affine Renderer::Affine::Then(const Affine& o) const {
    Affine r;
    r.a = o.a * a + o.b * c;
    r.b = o.a * b + o.b * d;
    r.c = o.c * a + o.d * c;
    r.d = o.c * b + o.d * d;
    r.tx = o.a * tx + o.b * ty + o.tx;
    r.ty = o.c * tx + o.d * ty + o.ty;
    return r;
}

// [SECTION] construction and caches -----------------------------------------------------------

Renderer::Renderer(SDL_Renderer* renderer, Log* log)
    : m_renderer(renderer), m_log(log), m_direct(renderer, [this] { Flush(); }), m_text(m_direct, log) {
    // A switch for checking the direct drawing against SDL, or for an SDL that draws otherwise.
    const char* sdlOnly = std::getenv("ZORBLET_DRAW_THROUGH_SDL");
    if (sdlOnly && *sdlOnly && std::string(sdlOnly) != "0") m_direct.DrawThroughSdlOnly(true);
}

Renderer::~Renderer() { ForgetImages(); }

void Renderer::ForgetImages() {
    Flush();
    // The last frame's record names textures that go now.
    m_drawn.Clear();
    m_redraw = true;
    m_batchTexture = nullptr;
    m_direct.ForgetScaledCopies();
    for (auto& [img, tex] : m_textures) {
        if (!tex) continue;
        m_direct.Forget(tex);
        SDL_DestroyTexture(tex);
    }
    m_textures.clear();
}

SDL_Texture* Renderer::TextureFor(const Image* image) {
    if (!Usable(image)) return nullptr;
    auto it = m_textures.find(image);
    if (it != m_textures.end()) return it->second;
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (t) {
        // 0xAARRGGBB words are exactly SDL's packed ARGB8888.
        SDL_UpdateTexture(t, nullptr, image->pixels.data(), image->width * 4);
        m_direct.Add(t, image->pixels.data(), image->width, image->height);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        ++m_stats.texturesMade;
    } else if (m_log) {
        m_log->Warning(std::string("A picture could not become a texture: ") + SDL_GetError());
    }
    m_textures[image] = t;
    return t;
}

SDL_Texture* Renderer::Dot() {
    // Solid up to r = 0.75, then a short ramp to nothing at the rim, which smooths the edge: r =
    // 0.875 gives 0.5.
    if (!m_dot) m_dot = RadialImage(32, [](float r) { return Clamp01((1 - r) / 0.25f); });
    return TextureFor(m_dot.get());
}

SDL_Texture* Renderer::Glow() {
    // Fades all the way from the centre and flattens out at the rim, so no edge shows: r = 0.5
    // gives k = 0.75 and an alpha of 0.5625.
    if (!m_glow) m_glow = RadialImage(64, [](float r) { float k = Clamp01(1 - r * r); return k * k; });
    return TextureFor(m_glow.get());
}

// [SECTION] batching --------------------------------------------------------------------------

void Renderer::PlayUse(SDL_Texture* texture, bool additive) {
    m_useTexture = texture;
    m_useAdditive = additive;
}

// Neighbouring shapes with the same texture and blending share one draw call. On a change the old
// batch is drawn before the new values are set, because Flush reads them from these members.
void Renderer::Bind(SDL_Texture* texture, bool additive) {
    if (texture == m_batchTexture && additive == m_batchAdditive) return;
    Flush();
    m_batchTexture = texture;
    m_batchAdditive = additive;
}

// Fills the whole target with the bar colour and then the field's columns with the background. It
// can run from inside Flush, in the middle of a frame, so it puts back the current clip at the
// end.
void Renderer::Clear() {
    m_clearPending = false;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, Byte(barColour.r), Byte(barColour.g), Byte(barColour.b), 255);
    SDL_RenderClear(m_renderer);
    // An opaque fill, not geometry: the software renderer fills rectangles far faster.
    SDL_RenderSetClipRect(m_renderer, &m_play);
    SDL_SetRenderDrawColor(m_renderer, Byte(m_playColour.r), Byte(m_playColour.g), Byte(m_playColour.b), 255);
    SDL_RenderFillRect(m_renderer, &m_play);
    SDL_RenderSetClipRect(m_renderer, m_clips.empty() ? nullptr : &m_clips.back());
}

// Looks only at the box around the six vertices. That is enough because Flush asks just for opaque
// scaled copies, and those are emitted by DrawScaledAhead alone, as upright quads that fill their
// box.
bool Renderer::CoversTarget() const {
    // One upright quad (SDL copies it as a rectangle) over every pixel, the field's columns
    // being the whole target and the clip theirs.
    const SDL_Rect whole{0, 0, m_width, m_height};
    if (m_vertices.size() != 6 || !SDL_RectEquals(&m_play, &whole) || m_clips.empty() || !SDL_RectEquals(&m_clips.back(), &whole))
        return false;
    float x0 = m_vertices[0].position.x, x1 = x0, y0 = m_vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : m_vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return x0 <= 0 && y0 <= 0 && x1 >= float(m_width) && y1 >= float(m_height);
}

void Renderer::Flush() {
    if (m_vertices.empty()) return;
    SDL_BlendMode mode = m_batchAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // An opaque scaled copy drawn untinted (the background) covers what is under it: a plain
    // copy of its rows shows the same as blending them.
    if (mode == SDL_BLENDMODE_BLEND && m_direct.IsOpaqueCopy(m_batchTexture) &&
        std::all_of(m_vertices.begin(), m_vertices.end(), [](const SDL_Vertex& v) {
            return v.color.r == 255 && v.color.g == 255 && v.color.b == 255 && v.color.a == 255;
        }))
        mode = SDL_BLENDMODE_NONE;
    if (m_clearPending) {
        if (mode == SDL_BLENDMODE_NONE && CoversTarget()) m_clearPending = false;
        else Clear();
    }
    if (m_direct.DrawBatch(m_batchTexture, m_vertices, mode, m_clips.empty() ? nullptr : &m_clips.back())) {
        ++m_stats.drawCalls;
        ++m_stats.directBatches;
        m_stats.triangles += int(m_vertices.size() / 3);
        m_vertices.clear();
        return;
    }
    if (m_batchTexture) SDL_SetTextureBlendMode(m_batchTexture, mode);
    else SDL_SetRenderDrawBlendMode(m_renderer, mode);
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(), int(m_vertices.size()), nullptr, 0);
    ++m_stats.drawCalls;
    m_stats.triangles += int(m_vertices.size() / 3);
    m_vertices.clear();
}

void Renderer::PlayTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    Bind(m_useTexture, m_useAdditive);
    Emit(a, b, c);
}

// Appends to the batch without binding. DrawScaledAhead relies on this, having bound its copy
// rather than m_useTexture.
void Renderer::Emit(const Vertex& a, const Vertex& b, const Vertex& c) {
    for (const Vertex* v : {&a, &b, &c}) {
        SDL_Vertex s;
        s.position = {v->x, v->y};
        s.color = {Byte(v->c.r), Byte(v->c.g), Byte(v->c.b), Byte(v->c.a)};
        s.tex_coord = {v->u, v->v};
        m_vertices.push_back(s);
    }
}

namespace {
constexpr int kMostRepeats = 256;   // tiles one triangle is cut into, along each direction

// False for NaN, so such a triangle misses the quick path in RepeatedTriangle and is dropped by
// the test for finite values.
bool InUnit(float t) { return t >= 0 && t <= 1; }

// The part of a convex polygon on one side of a line u = k (or v = k), attributes interpolated.
template <class V, class Key>
void ClipAt(std::vector<V>& poly, float k, bool keepAbove, Key key) {
    std::vector<V> out;
    out.reserve(poly.size() + 2);
    // Walks the edges in turn: a corner on the kept side is copied, and an edge that crosses the
    // line adds the crossing point. For a convex polygon one cut adds at most one corner, so a
    // triangle becomes four corners at most.
    for (size_t i = 0; i < poly.size(); ++i) {
        const V& a = poly[i];
        const V& b = poly[(i + 1) % poly.size()];
        float da = key(a) - k, db = key(b) - k;
        bool ina = keepAbove ? da >= 0 : da <= 0, inb = keepAbove ? db >= 0 : db <= 0;
        if (ina) out.push_back(a);
        if (ina != inb) {
            // The two ends lie on different sides here, so the divisor is not zero. With da = 0.5
            // and db = -1.5 the crossing is at t = 0.25.
            float t = da / (da - db);
            V m;
            m.x = Lerp(a.x, b.x, t);
            m.y = Lerp(a.y, b.y, t);
            m.u = Lerp(a.u, b.u, t);
            m.v = Lerp(a.v, b.v, t);
            m.c = {Lerp(a.c.r, b.c.r, t), Lerp(a.c.g, b.c.g, t), Lerp(a.c.b, b.c.b, t), Lerp(a.c.a, b.c.a, t)};
            out.push_back(m);
        }
    }
    poly.swap(out);
}
}  // namespace

// Draws a triangle whose texture coordinates may leave 0…1 as if the picture repeated without end.
// It is cut at the whole numbers of u into columns, each column at those of v into tiles, and each
// piece has its coordinates shifted back into 0…1. A u from 0.5 to 2.5 gives the columns 0, 1 and
// 2, and 2.5 becomes 0.5 in the last.
void Renderer::RepeatedTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    const Vertex* v[3] = {&a, &b, &c};
    bool inside = true, finite = true;
    for (const Vertex* p : v) {
        inside = inside && InUnit(p->u) && InUnit(p->v);
        finite = finite && std::isfinite(p->u) && std::isfinite(p->v);
    }
    if (inside) { Triangle(a, b, c); return; }
    if (!finite) return;
    const float u0 = std::floor(std::min({a.u, b.u, c.u})), u1 = std::ceil(std::max({a.u, b.u, c.u}));
    const float v0 = std::floor(std::min({a.v, b.v, c.v})), v1 = std::ceil(std::max({a.v, b.v, c.v}));
    if (u1 - u0 > kMostRepeats || v1 - v0 > kMostRepeats) return;   // a picture too fine to see
    auto byU = [](const Vertex& p) { return p.u; };
    auto byV = [](const Vertex& p) { return p.v; };
    // The lower bound of one column matters when all corners share a whole number: with u = 2
    // throughout, floor and ceil are both 2, and the loop would not run at all.
    for (float ku = u0; ku < std::max(u1, u0 + 1); ++ku) {
        std::vector<Vertex> column{a, b, c};
        ClipAt(column, ku, true, byU);
        ClipAt(column, ku + 1, false, byU);
        if (column.size() < 3) continue;
        for (float kv = v0; kv < std::max(v1, v0 + 1); ++kv) {
            std::vector<Vertex> piece = column;
            ClipAt(piece, kv, true, byV);
            ClipAt(piece, kv + 1, false, byV);
            if (piece.size() < 3) continue;
            for (Vertex& p : piece) {
                // Interpolation can leave a coordinate a hair outside its tile; the clamp brings
                // it back to the edge.
                p.u = Clamp01(p.u - ku);
                p.v = Clamp01(p.v - kv);
            }
            // Three corners and four cuts make at most seven, and the piece stays convex, so a fan
            // from its first corner covers it exactly.
            for (size_t i = 1; i + 1 < piece.size(); ++i) Triangle(piece[0], piece[i], piece[i + 1]);
        }
    }
}

void Renderer::PlayQuad(const Vertex corners[4]) {
    Vertex v[4] = {corners[0], corners[1], corners[2], corners[3]};
    // An upright quad goes on whole pixels: its edges stay sharp, and the software renderer,
    // which blits such quads as rectangles, leaves no gap between neighbouring slices.
    if (v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x) {
        for (Vertex& q : v) { q.x = std::round(q.x); q.y = std::round(q.y); }
        if (m_direct.active() && m_useTexture && DrawScaledAhead(v)) return;
    }
    PlayTriangle(v[0], v[1], v[2]);
    PlayTriangle(v[0], v[2], v[3]);
}

bool Renderer::DrawScaledAhead(const Vertex v[4]) {
    // The rectangle SDL's software renderer makes of the two triangles: its top-left and
    // bottom-right corners, and the picture's pixels between their texture coordinates.
    int A = 0, B = 0;
    for (int i = 1; i < 4; ++i) {
        if (v[i].x <= v[A].x && v[i].y <= v[A].y) A = i;
        if (v[i].x >= v[B].x && v[i].y >= v[B].y) B = i;
    }
    int tw = 0, th = 0;
    if (SDL_QueryTexture(m_useTexture, nullptr, nullptr, &tw, &th) != 0) return false;
    SDL_Rect s;
    s.x = int(v[A].u * float(tw));
    s.y = int(v[A].v * float(th));
    s.w = int(v[B].u * float(tw) - float(s.x));
    s.h = int(v[B].v * float(th) - float(s.y));
    const SDL_Rect d{int(v[A].x), int(v[A].y), int(v[B].x - v[A].x), int(v[B].y - v[A].y)};
    SDL_Texture* t = m_direct.ScaledAhead(m_useTexture, s, d, m_clips.empty() ? nullptr : &m_clips.back());
    if (!t) return false;
    Bind(t, m_useAdditive);
    Vertex q[4];
    for (int i = 0; i < 4; ++i) {
        q[i] = v[i];
        q[i].u = v[i].x == v[A].x ? 0.f : 1.f;
        q[i].v = v[i].y == v[A].y ? 0.f : 1.f;
    }
    Emit(q[0], q[1], q[2]);
    Emit(q[0], q[2], q[3]);
    return true;
}

// What is batched is drawn before the clip changes, under the clip it was made under.
void Renderer::PlayPushClip(const SDL_Rect& rect) {
    Flush();
    m_clips.push_back(rect);
    SDL_RenderSetClipRect(m_renderer, &m_clips.back());
}

void Renderer::PlayPopClip() {
    Flush();
    m_clips.pop_back();
    SDL_RenderSetClipRect(m_renderer, m_clips.empty() ? nullptr : &m_clips.back());
}

// [SECTION] recording -------------------------------------------------------------------------

bool Renderer::Op::operator==(const Op& o) const {
    return texture == o.texture && kind == o.kind && additive == o.additive && SDL_RectEquals(&clip, &o.clip);
}

bool Renderer::FrameHeader::operator==(const FrameHeader& o) const {
    return width == o.width && height == o.height && SDL_RectEquals(&play, &o.play) && playColour == o.playColour && bar == o.bar;
}

bool Renderer::Recording::operator==(const Recording& o) const {
    // Vertices compare bit for bit (no padding in them): equal bits draw equal pixels.
    static_assert(sizeof(Vertex) == 8 * sizeof(float));
    return header == o.header && ops == o.ops && vertices.size() == o.vertices.size() &&
           (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex)) == 0);
}

void Renderer::Use(SDL_Texture* texture, bool additive) {
    Op op;
    op.kind = OpKind::Use;
    op.texture = texture;
    op.additive = additive ? 1 : 0;
    m_record.ops.push_back(op);
}

void Renderer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    Op op;
    op.kind = OpKind::Triangle;
    m_record.ops.push_back(op);
    m_record.vertices.insert(m_record.vertices.end(), {a, b, c});
}

void Renderer::QuadPoints(const Vector2 p[4], const Vector2 uv[4], Colour colour) {
    if (!(colour.a > 0)) return;
    Op op;
    op.kind = OpKind::Quad;
    m_record.ops.push_back(op);
    for (int i = 0; i < 4; ++i) m_record.vertices.push_back({p[i].x, p[i].y, uv[i].x, uv[i].y, colour});
}

void Renderer::PushClip(const SDL_Rect& rect) {
    Op op;
    op.kind = OpKind::PushClip;
    op.clip = rect;
    m_record.ops.push_back(op);
    m_walkClips.push_back(rect);
}

void Renderer::PopClip() {
    Op op;
    op.kind = OpKind::PopClip;
    m_record.ops.push_back(op);
    m_walkClips.pop_back();
}

void Renderer::Play(const Recording& r) {
    const Vertex* v = r.vertices.data();
    for (const Op& op : r.ops) {
        switch (op.kind) {
        case OpKind::Use: PlayUse(op.texture, op.additive != 0); break;
        case OpKind::Triangle: PlayTriangle(v[0], v[1], v[2]); v += 3; break;
        case OpKind::Quad: PlayQuad(v); v += 4; break;
        case OpKind::PushClip: PlayPushClip(op.clip); break;
        case OpKind::PopClip: PlayPopClip(); break;
        }
    }
}

// [SECTION] the frame -------------------------------------------------------------------------

void Renderer::Draw(Engine& e) {
    ++m_frame;
    m_stats.drawCalls = 0;
    m_stats.directBatches = 0;
    m_stats.triangles = 0;
    m_drewLast = false;
    m_record.Clear();
    m_walkClips.clear();

    if (SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height) != 0 || m_width <= 0 || m_height <= 0) return;
    Letterbox lb = Letterbox::For(m_width, m_height);
    m_fieldScale = lb.scale;
    m_field = {int(std::lround(lb.offsetX)), int(std::lround(lb.offsetY)),
               int(std::lround(kReferenceWidth * lb.scale)), int(std::lround(kReferenceHeight * lb.scale))};

    const Camera* camera = nullptr;
    if (GameObject* cam = e.mainCamera()) camera = cam->GetComponent<Camera>();
    Colour bg = camera ? camera->background : Colour::Hex(0x101020);

    // The target's pixels are screen pixels upside down (SDL draws from the top left); the field
    // is centred, so the screen's centre is the reference screen's centre, and the camera view
    // is the one taps go through.
    const CameraView view = CameraView::Main(e);
    const float cx = float(m_width) * 0.5f + screenOffset.x, cy = float(m_height) * 0.5f + screenOffset.y;
    const float ppu = lb.scale * view.pixelsPerUnit;
    // The camera moves the world by whole pixels: a shaken view keeps every picture's size on
    // screen, so no picture is scaled again for the shake.
    m_world = {ppu, 0, 0, -ppu, cx - std::round(view.centre.x * ppu), cy + std::round(view.centre.y * ppu)};

    // The field's columns, all the way up and down: a screen taller than 9:16 shows more of the
    // world above and below the field (and the full-screen shades cover that too); a wider
    // one keeps bars at its sides.
    m_play = {m_field.x, 0, m_field.w, m_height};
    m_playColour = bg;
    m_record.header = {m_width, m_height, m_play, m_playColour, barColour};
    PushClip(m_play);

    // The walk records what the frame draws; only a frame that differs from the picture on the
    // target is drawn.
    DrawWorld(e);
    for (Canvas* canvas : e.ui().CanvasesInOrder(e)) DrawCanvas(e, canvas->gameObject());
    const bool unchanged = m_skipUnchanged && !m_redraw && m_record == m_drawn;
    if (unchanged) {
        ++m_stats.framesUnchanged;
    } else {
        m_redraw = false;
        // Scaled copies age by the frames drawn: a still screen keeps those it shows.
        ++m_framesDrawn;
        m_batchTexture = m_useTexture = nullptr;
        m_batchAdditive = m_useAdditive = false;
        m_vertices.clear();
        m_clips.clear();
        m_direct.BeginFrame(m_framesDrawn, m_width, m_height);
        // The bars and the field's colour go down with the first drawing, unless that covers it all.
        m_clearPending = true;
        Play(m_record);
        Flush();
        if (m_clearPending) Clear();
        SDL_RenderSetClipRect(m_renderer, nullptr);
        m_clips.clear();
        std::swap(m_record, m_drawn);
        m_drewLast = true;
        ++m_stats.framesDrawn;
        if (m_framesDrawn % 60 == 0) m_direct.EndFrame();
    }
    m_stats.textRenders = m_text.renders();
    m_stats.textBytes = m_text.bytes();
    m_stats.scaledMade = m_direct.scaledMade();
    if (m_frame % 60 == 0) m_text.Evict(m_frame);
    // Texts not shown in this frame may hold eight times the target's bytes: the sizes the
    // screens' pulsing labels pass through fit (fewer and they are rasterised again as they come
    // round), the sizes of a popup that grew in and of counters gone by do not pile up.
    m_text.SetBudget(8L * 4L * long(m_width) * long(m_height));
}

// [SECTION] world -----------------------------------------------------------------------------

namespace {
enum class Kind { Sprite, Particles, Light, Strip };
// The kind is noted when the component's type is found out, so that the drawing loop can do with a
// static_cast.
struct WorldItem {
    int sortingOrder;
    uint64_t sceneOrder;
    int index;          // position among the object's components
    Kind kind;
    const Component* component;
};

// Positive angles turn anticlockwise with y upwards: (1, 0) by 90° gives (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// The matrix columns are the object's x and y axes in the world, scale included. Turned by 90°
// with a scale of (2, 1), the matrix is (0, -1; 2, 0), and the local point (1, 0) lands 2 above
// the object's position.
Renderer::Affine Renderer::ObjectToWorld(const GameObject& o) {
    Vector3 pos = o.position();
    Vector2 scale = o.lossyScale();
    if (o.tilted()) {
        // Seen from the front: the object's own axes, turned in 3D, flattened onto the screen.
        Quaternion q = o.orientation();
        // Dropping the z of the turned axes is the flattening: an object turned 60° about the
        // vertical keeps half its width, as cos 60° = 0.5.
        Vector3 x = q.Rotate({scale.x, 0, 0}), y = q.Rotate({0, scale.y, 0});
        return Affine{x.x, y.x, x.y, y.y, pos.x, pos.y};
    }
    float a = o.rotation() * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    return Affine{cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, pos.x, pos.y};
}

namespace {
// Strips and particle systems inside a canvas live in its reference pixels: the canvas draws the
// strips in its own order, and its particle systems are data only (a ribbon's points).
bool InCanvas(const GameObject& o) {
    // Starts at the object itself, so a component beside the Canvas counts as inside it.
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}
}  // namespace

// Collects the enabled drawable components of active objects and paints them from back to front.
// Lights take part in the same order, so a sprite sorted after a light covers its glow.
void Renderer::DrawWorld(Engine& e) {
    std::vector<WorldItem> items;
    for (GameObject* o : e.objects()) {
        if (!o->activeInHierarchy()) continue;
        int index = 0;
        for (auto& up : o->components()) {
            const Component* c = up.get();
            ++index;
            if (!c->enabled()) continue;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) items.push_back({s->sortingOrder, o->order(), index, Kind::Sprite, c});
            else if (auto* p = dynamic_cast<const ParticleSystem*>(c)) {
                if (!InCanvas(*o)) items.push_back({p->sortingOrder, o->order(), index, Kind::Particles, c});
            } else if (auto* l = dynamic_cast<const Light2D*>(c)) {
                items.push_back({l->sortingOrder, o->order(), index, Kind::Light, c});
            } else if (auto* m = dynamic_cast<const StripMesh*>(c)) {
                if (!InCanvas(*o)) items.push_back({m->sortingOrder, o->order(), index, Kind::Strip, c});
            }
        }
    }
    // What comes first is painted first and lies underneath. A sorting order of 1 covers 0
    // wherever the objects stand in the scene; equal numbers fall back to the scene's order and
    // then to the place within the object, so overlaps do not flicker between frames.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.sceneOrder != b.sceneOrder) return a.sceneOrder < b.sceneOrder;
        return a.index < b.index;
    });
    for (const WorldItem& it : items) {
        const GameObject& o = it.component->gameObject();
        switch (it.kind) {
        case Kind::Sprite: DrawSprite(o, *static_cast<const SpriteRenderer*>(it.component)); break;
        case Kind::Particles: DrawParticles(*static_cast<const ParticleSystem*>(it.component)); break;
        case Kind::Light: DrawLight(o, *static_cast<const Light2D*>(it.component)); break;
        case Kind::Strip: DrawStrip(o, *static_cast<const StripMesh*>(it.component), m_world); break;
        }
    }
}

// Draws the local rectangle from mn to mx, as one quad or, for a sprite with borders, as nine
// slices: the corners keep their size, the edges stretch one way and the middle both. `upp` is the
// local length of one picture pixel and turns borders into local units. Without a texture the
// rectangle is plain colour.
void Renderer::DrawSpriteRect(const Affine& toScreen, Vector2 mn, Vector2 mx, const Sprite* sprite, Colour colour,
                              bool additive, float upp) {
    const Image* image = sprite ? sprite->image : nullptr;
    SDL_Texture* tex = TextureFor(image);
    Use(tex, additive);
    auto quad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        // Local y grows upwards; texture v grows downwards from the picture's top row.
        Vector2 p[4] = {toScreen.Apply({x0, y1}), toScreen.Apply({x1, y1}), toScreen.Apply({x1, y0}), toScreen.Apply({x0, y0})};
        Vector2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        QuadPoints(p, uv, colour);
    };
    if (!tex || !HasBorder(sprite)) {
        quad(mn.x, mn.y, mx.x, mx.y, 0, 1, 1, 0);
        return;
    }
    const float iw = float(image->width), ih = float(image->height);
    // A border of 12 pixels at 100 pixels per unit is 12 * 0.01 = 0.12 units wide.
    float l = sprite->border[0] * upp, b = sprite->border[1] * upp, r = sprite->border[2] * upp, t = sprite->border[3] * upp;
    float w = std::abs(mx.x - mn.x), h = std::abs(mx.y - mn.y);
    // Corners never overlap: a slice smaller than its borders shrinks them alike.
    if (l + r > w && l + r > 0) { float k = w / (l + r); l *= k; r *= k; }
    // Two borders of 30 in a height of 40 give k = 40 / 60, so both become 20 and nothing is left
    // for the middle row.
    if (b + t > h && b + t > 0) { float k = h / (b + t); b *= k; t *= k; }
    float xs[4] = {mn.x, mn.x + l, mx.x - r, mx.x};
    float ys[4] = {mn.y, mn.y + b, mx.y - t, mx.y};
    // Taken from the full borders even when the slices were shrunk, so a small corner still shows
    // its whole part of the picture. In `vs` the first row is the bottom one, which is v = 1.
    float us[4] = {0, Clamp01(sprite->border[0] / iw), Clamp01(1 - sprite->border[2] / iw), 1};
    float vs[4] = {1, Clamp01(1 - sprite->border[1] / ih), Clamp01(sprite->border[3] / ih), 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
        }
}

void Renderer::DrawSprite(const GameObject& o, const SpriteRenderer& s) {
    const Sprite* sprite = s.sprite;
    float ppu = sprite && sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
    Vector2 size = s.size;
    // A size of zero both ways stands for the picture's own: 256 × 128 pixels at 100 per unit make
    // 2.56 × 1.28 units. Without a usable picture it is a square of one unit.
    if (size.x == 0 && size.y == 0) {
        if (sprite && Usable(sprite->image)) size = {float(sprite->image->width) / ppu, float(sprite->image->height) / ppu};
        else size = {1, 1};
    }
    Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
    Affine local = ObjectToWorld(o);
    // The pivot is the point of the rectangle that sits on the object's position. A pivot of (0.5,
    // 0) and a size of (2, 3) span -1…1 across and 0…3 up, so the sprite stands on it.
    Vector2 mn{-pivot.x * size.x, -pivot.y * size.y};
    Vector2 mx{(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
    DrawSpriteRect(local.Then(m_world), mn, mx, sprite, s.color, s.additive, 1.f / ppu);
}

void Renderer::DrawParticles(const ParticleSystem& ps) {
    const auto& list = ps.particles();
    if (list.empty()) return;
    SDL_Texture* tex = ps.sprite ? TextureFor(ps.sprite->image) : nullptr;
    if (!tex) tex = Dot();
    Use(tex, ps.additive);
    // World-space particles already hold world positions. Others follow their object by position
    // alone; its rotation and scale are not applied.
    Vector2 origin = ps.def.worldSpace ? Vector2{} : ps.gameObject().position().xy();
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : list) {
        float h = p.size * 0.5f;
        if (!(h > 0)) continue;
        Vector2 c = origin + p.position;
        Vector2 corners[4] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
        Vector2 pts[4];
        // Turned in world units, before m_world flips y; turning after it would make the particles
        // spin the other way.
        for (int i = 0; i < 4; ++i) pts[i] = m_world.Apply(c + Rotate(corners[i], p.rotation));
        QuadPoints(pts, uv, p.colour);
    }
}

void Renderer::DrawLight(const GameObject& o, const Light2D& l) {
    Vector2 s = o.lossyScale();
    // The larger scale sets the radius, so the glow stays round on an unevenly scaled object.
    float r = l.radius * std::max(std::abs(s.x), std::abs(s.y));
    if (!(r > 0) || !(l.intensity > 0)) return;
    Use(Glow(), true);
    Vector2 c = o.position().xy();
    Vector2 pts[4] = {m_world.Apply({c.x - r, c.y + r}), m_world.Apply({c.x + r, c.y + r}), m_world.Apply({c.x + r, c.y - r}),
                      m_world.Apply({c.x - r, c.y - r})};
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Intensity works through the alpha, which ends at 1: a colour alpha of 0.5 looks the same at
    // intensity 3 as at 2.
    QuadPoints(pts, uv, {l.color.r, l.color.g, l.color.b, std::min(1.f, l.color.a * l.intensity)});
}

// Serves the world, with m_world as the view, and canvases, with their own transform. A
// world-space mesh skips its object's transform. Triangles go through RepeatedTriangle because
// tiling and offset can carry the coordinates beyond 0…1.
void Renderer::DrawStrip(const GameObject& o, const StripMesh& m, const Affine& view) {
    const size_t n = m.vertices.size();
    if (n < 3) return;
    const Material* mat = m.sharedMaterial.get();
    // A material decides even when it has no texture: the strip is then plain colour and the
    // mesh's own texture is not used.
    const Sprite* texture = mat ? mat->texture : m.texture;
    Use(texture ? TextureFor(texture->image) : nullptr, mat ? mat->additive : m.additive);
    Vector2 tiling = mat ? mat->textureScale : Vector2{1, 1}, offset = mat ? mat->textureOffset : Vector2{};
    Affine toScreen = m.worldSpace ? view : ObjectToWorld(o).Then(view);
    // Orthographic: a vertex's depth does not move it on screen.
    auto vertex = [&](size_t i) {
        const StripMesh::Vertex& v = m.vertices[i];
        Vector2 p = toScreen.Apply(v.position.xy());
        return Vertex{p.x, p.y, v.uv.x * tiling.x + offset.x, v.uv.y * tiling.y + offset.y, v.colour};
    };
    // Without indices each three vertices in a row are one triangle; one or two left over are
    // ignored.
    if (m.indices.empty()) {
        for (size_t i = 0; i + 2 < n; i += 3) RepeatedTriangle(vertex(i), vertex(i + 1), vertex(i + 2));
        return;
    }
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        int a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // A bad index from an effect drops its triangle, never reads past the vertices; a
        // triangle on a repeated index (a strip's unused tail) has no area to draw.
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= n || size_t(b) >= n || size_t(c) >= n) continue;
        if (a == b || b == c || a == c) continue;
        RepeatedTriangle(vertex(size_t(a)), vertex(size_t(b)), vertex(size_t(c)));
    }
}

// [SECTION] UI --------------------------------------------------------------------------------

void Renderer::DrawCanvas(Engine&, GameObject& root) {
    UiState state;
    const float s = m_fieldScale;
    // Canvas points are reference pixels with the origin in the middle and y upwards. At a scale
    // of 0.5 on a 360 × 640 target, (100, 200) lands at (180 + 50, 320 - 100) = (230, 220).
    state.toScreen = {s, 0, 0, -s, float(m_width) * 0.5f + screenOffset.x, float(m_height) * 0.5f + screenOffset.y};
    DrawUiObject(root, state);
}

void Renderer::DrawUiObject(GameObject& o, UiState state) {
    if (!o.activeInHierarchy()) return;
    const UIImage* image = nullptr;
    const TextLabel* label = nullptr;
    const Button* button = nullptr;
    const ScrollPanel* panel = nullptr;
    const RectTransform* rect = nullptr;
    const StripMesh* strip = nullptr;
    for (auto& up : o.components()) {
        const Component* c = up.get();
        if (auto* i = dynamic_cast<const UIImage*>(c)) image = i;
        else if (auto* t = dynamic_cast<const TextLabel*>(c)) label = t;
        else if (auto* b = dynamic_cast<const Button*>(c)) button = b;
        else if (auto* p = dynamic_cast<const ScrollPanel*>(c)) panel = p;
        else if (auto* r = dynamic_cast<const RectTransform*>(c)) rect = r;
        else if (auto* m = dynamic_cast<const StripMesh*>(c)) strip = m;
    }
    if (button && button->isActiveAndEnabled()) {
        if (!button->interactable) state.greyed = true;
        else if (button->pressed()) {
            Vector2 c = state.toScreen.Apply(o.position().xy());
            constexpr float k = 0.95f;
            state.toScreen = state.toScreen.Then(Affine{k, 0, 0, k, c.x * (1 - k), c.y * (1 - k)});
        }
    }
    if (image && image->enabled()) DrawImage(o, *image, state);
    if (label && label->enabled()) DrawText(o, *label, state);
    if (strip && strip->enabled()) DrawStrip(o, *strip, state.toScreen);

    bool clipped = false;
    if (panel && panel->enabled() && rect && !m_walkClips.empty()) {
        Vector2 c = o.position().xy(), s = o.lossyScale();
        float hw = std::abs(rect->size.x * s.x) * 0.5f, hh = std::abs(rect->size.y * s.y) * 0.5f;
        Vector2 p0 = state.toScreen.Apply({c.x - hw, c.y + hh}), p1 = state.toScreen.Apply({c.x + hw, c.y - hh});
        SDL_Rect r{int(std::floor(std::min(p0.x, p1.x))), int(std::floor(std::min(p0.y, p1.y))), 0, 0};
        r.w = int(std::ceil(std::max(p0.x, p1.x))) - r.x;
        r.h = int(std::ceil(std::max(p0.y, p1.y))) - r.y;
        PushClip(Intersect(r, m_walkClips.back()));
        clipped = true;
    }
    // Children may be added by a click handler while we draw: index loop over a stable size.
    const auto& children = o.children();
    for (size_t i = 0; i < children.size(); ++i) DrawUiObject(*children[i], state);
    if (clipped) {
        PopClip();
    }
}

void Renderer::DrawImage(const GameObject& o, const UIImage& image, const UiState& state) {
    auto* rt = o.GetComponent<RectTransform>();
    Vector2 size = rt ? rt->size : Vector2{100, 100};
    Vector2 scale = o.lossyScale();
    size = {size.x * scale.x, size.y * scale.y};
    const Sprite* sprite = image.sprite;
    const Image* pic = sprite ? sprite->image : nullptr;
    if (image.preserveAspect && Usable(pic) && size.y != 0 && size.x != 0) {
        float aspect = float(pic->width) / float(pic->height);
        // Cuts down the side that is too long and does not enlarge the other: a square picture in
        // a 200 × 100 box is drawn at 100 × 100. copysign keeps the mirroring that a negative
        // scale asks for.
        if (std::abs(size.x / size.y) > aspect) size.x = std::copysign(std::abs(size.y) * aspect, size.x);
        else size.y = std::copysign(std::abs(size.x) / aspect, size.y);
    }
    Vector3 pos = o.position();
    float a = o.rotation() * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    // Rotation and position only: the scale is already in `size`, and putting it in here would
    // apply it twice.
    Affine toScreen = Affine{cs, -sn, sn, cs, pos.x, pos.y}.Then(state.toScreen);
    Colour colour = state.greyed ? Greyed(image.color) : image.color;
    colour = Multiply(colour, state.tint);
    Vector2 half = size * 0.5f;
    // Position, rotation, borders, fill amount and the screen offset are all passed over here, so
    // a shade keeps covering the columns while the scene is shifted.
    if (rt && rt->fillsScreen) {
        // Straight to the target's pixels: everything the field's columns show.
        float x0 = float(m_play.x), y0 = float(m_play.y), x1 = x0 + float(m_play.w), y1 = y0 + float(m_play.h);
        Vector2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Use(TextureFor(pic), image.additive);
        QuadPoints(p, uv, colour);
        return;
    }

    if (image.fillMethod == FillMethod::None) {
        float ppu = sprite && sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
        // In a canvas, 100 pixels per unit means one reference pixel for each border pixel; at 200
        // a border of 20 pixels is 10 wide.
        DrawSpriteRect(toScreen, -half, half, sprite, colour, image.additive, 100.f / ppu);
        return;
    }
    SDL_Texture* tex = TextureFor(pic);
    Use(tex, image.additive);
    std::vector<Vector2> tris = FillGeometry::Triangles(image.fillMethod, image.fillAmount());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vertex v[3];
        for (int k = 0; k < 3; ++k) {
            // The unit square is moved to lie around the origin and scaled to the element, with v
            // turned over: (0, 0) becomes the bottom-left corner and takes v = 1, the picture's
            // bottom row. Borders play no part in a partial fill.
            Vector2 u = tris[i + size_t(k)];
            Vector2 p = toScreen.Apply({(u.x - 0.5f) * size.x, (u.y - 0.5f) * size.y});
            v[k] = {p.x, p.y, u.x, 1 - u.y, colour};
        }
        if (colour.a > 0) Triangle(v[0], v[1], v[2]);
    }
}

// [SECTION] text ------------------------------------------------------------------------------

void Renderer::DrawText(const GameObject& o, const TextLabel& label, const UiState& state) {
    const std::string& text = label.text();
    if (text.empty()) return;
    if (!m_text.hasFonts()) return;
    Vector2 scale = o.lossyScale();
    // The screen size of one reference pixel, pressed buttons included.
    float unit = std::sqrt(std::abs(state.toScreen.a * state.toScreen.d - state.toScreen.b * state.toScreen.c));
    float px = label.fontSize * std::abs(scale.y) * unit;
    if (!(px >= 3)) return;   // unreadable anyway
    int pixelSize = int(std::lround(std::min(px, 512.f)));
    auto* rt = o.GetComponent<RectTransform>();
    float boxWidth = rt ? std::abs(rt->size.x * scale.x) * unit : 0;
    int wrap = int(std::lround(std::min(boxWidth, 8192.f)));
    int align = label.align == TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
              : label.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
    TextCache::Entry* t = m_text.Find(text, pixelSize, label.bold, wrap, align, m_frame);
    if (!t || !t->texture) return;

    Vector2 c = state.toScreen.Apply(o.position().xy());
    float x0 = c.x - float(t->width) * 0.5f;
    if (label.align == TextAlign::Left && boxWidth > 0) x0 = c.x - boxWidth * 0.5f;
    else if (label.align == TextAlign::Right && boxWidth > 0) x0 = c.x + boxWidth * 0.5f - float(t->width);
    float y0 = c.y - float(t->height) * 0.5f;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    x0 = std::round(x0);
    y0 = std::round(y0);

    Colour colour = Multiply(state.greyed ? Greyed(label.color) : label.color, state.tint);
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (label.shadow && t->shadow) {
        float off = std::max(1.f, std::round(float(pixelSize) * 0.06f));
        float sx = x0 - float(t->shadowPad) + off, sy = y0 - float(t->shadowPad) + off;
        float sw = float(t->width + 2 * t->shadowPad), sh = float(t->height + 2 * t->shadowPad);
        Vector2 p[4] = {{sx, sy}, {sx + sw, sy}, {sx + sw, sy + sh}, {sx, sy + sh}};
        Use(t->shadow, false);
        QuadPoints(p, uv, {0, 0, 0, 0.6f * colour.a});
    }
    float w = float(t->width), h = float(t->height);
    Vector2 p[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
    Use(t->texture, false);
    QuadPoints(p, uv, colour);
}
