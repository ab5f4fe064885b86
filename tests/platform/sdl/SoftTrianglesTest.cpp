/*
 * Draws the same batch of triangles or quads onto copies of one background, once through SDL's
 * software renderer and then twice through SoftTriangles, and counts the pixels that differ. SDL's
 * result is the reference, so every byte-for-byte check expects a count of zero, and a second
 * count against the background shows that something was drawn at all. Random scenes and vertices
 * come from a generator with a fixed seed in each test, so adding or removing a draw from it
 * changes the data that follows. Other checks hand over batches that SoftTriangles has to refuse,
 * and require the pixels to be untouched afterwards.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>
#include <SDL.h>
#include "platform/sdl/SoftTriangles.h"

// The direct triangles against SDL's own software renderer: the same triangles on the same
// background must give the same bytes, four pixels at a time (SSE2) and one at a time (a CPU
// without it) alike.

namespace {
// The helpers copy whole pictures to and from an SDL surface as one block, which needs rows
// without padding: 160 pixels of 32 bits make exactly 640 bytes a row.
constexpr int kW = 160, kH = 120;

// Both pictures are packed as ARGB words, row after row: tw × th texels, and kW × kH background
// pixels. The drawing helpers work on copies of the background, so one scene serves several draws.
struct Scene {
    std::vector<uint32_t> texels;
    int tw = 0, th = 0;
    std::vector<uint32_t> background;
};

Scene MakeScene(std::mt19937& rnd, int tw, int th) {
    Scene s;
    s.tw = tw;
    s.th = th;
    // A picture with every kind of alpha: clear, soft and opaque texels.
    for (int i = 0; i < tw * th; ++i) {
        // The index forces both extremes into every picture, whatever the generator gives: texels
        // 0, 7 and 14 are clear, 5 and 10 opaque. The test for 7 comes first, so texel 35 is clear
        // although 5 divides it too.
        uint32_t a = (i % 7 == 0) ? 0 : (i % 5 == 0) ? 255 : rnd() & 255;
        s.texels.push_back((a << 24) | (rnd() & 0xFFFFFF));
    }
    // This background is opaque everywhere. The test of untextured fills makes its own, with
    // varied alpha, to exercise the target's alpha as well.
    for (int i = 0; i < kW * kH; ++i) s.background.push_back(0xFF000000u | (rnd() & 0xFFFFFF));
    return s;
}

// Draws through SDL's software renderer into a copy of the background.
std::vector<uint32_t> DrawnBySdl(const Scene& s, const std::vector<SDL_Vertex>& v, bool additive, const SDL_Rect* clip,
                                 Uint32 format, bool unblended = false) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    std::memcpy(target->pixels, s.background.data(), s.background.size() * 4);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.tw, s.th);
    // SDL wants the length of a row in bytes, hence the 4. The texture's ARGB8888 format matches
    // the way MakeScene packs its texels.
    SDL_UpdateTexture(t, nullptr, s.texels.data(), s.tw * 4);
    // `unblended` outranks `additive`: when it is set, the texels replace the pixels whatever the
    // other flag says.
    SDL_SetTextureBlendMode(t, unblended ? SDL_BLENDMODE_NONE : additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (clip) SDL_RenderSetClipRect(r, clip);
    // Without an index list, SDL takes the vertices three by three in their order, so the batch is
    // the same list of triangles that SoftTriangles gets.
    SDL_RenderGeometry(r, t, v.data(), int(v.size()), nullptr, 0);
    // SDL may keep draw commands in a queue. Without the flush, the pixels read next could still
    // be the bare background.
    SDL_RenderFlush(r);
    // The pixels belong to the surface, so they are copied out before it is freed. The texture
    // goes before its renderer, and the renderer before the surface it draws into.
    std::vector<uint32_t> out(static_cast<uint32_t*>(target->pixels), static_cast<uint32_t*>(target->pixels) + kW * kH);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return out;
}

// The target over `pixels` (kW × kH), clipped to `clip` (null: the whole of it).
SoftTriangles::Target TargetOver(std::vector<uint32_t>& pixels, bool hasAlpha, bool vectorised, const SDL_Rect* clip) {
    // The target only points into the caller's vector, which must outlive it and must not be
    // resized while it is in use. The clip is copied, so the SDL_Rect need not live as long.
    SoftTriangles::Target t;
    t.pixels = pixels.data();
    // Counted in pixels, unlike the byte pitch given to SDL_UpdateTexture: 160 here, not 640.
    t.pitch = kW;
    t.width = kW;
    t.height = kH;
    t.hasAlpha = hasAlpha;
    t.vectorised = vectorised;
    t.clip = clip ? *clip : SDL_Rect{0, 0, kW, kH};
    return t;
}

std::vector<uint32_t> DrawnDirectly(const Scene& s, const std::vector<SDL_Vertex>& v, bool additive, const SDL_Rect* clip,
                                    bool hasAlpha, bool vectorised) {
    // Draw writes in place, so each call starts from a fresh copy and the scene stays as it was
    // for the next one.
    std::vector<uint32_t> out = s.background;
    SoftTriangles::Draw(TargetOver(out, hasAlpha, vectorised, clip), {s.texels.data(), s.tw, s.th}, v.data(), int(v.size()),
                        additive);
    return out;
}

SDL_Vertex Vertex(float x, float y, float u, float v, SDL_Color c) { return SDL_Vertex{{x, y}, c, {u, v}}; }

// Counts pixels, not channels: a pixel wrong in three channels adds one. The mask picks the bits
// that matter, so 0xFF102030 and 0x00102030 are equal under 0x00FFFFFF and differ under
// 0xFFFFFFFF. `b` must be at least as long as `a`, whose size bounds the loop.
int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, uint32_t mask) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += ((a[i] ^ b[i]) & mask) != 0;
    return n;
}
}  // namespace

TEST(SoftTriangles, DrawsRandomTrianglesByteForByteAsSdlsSoftwareRendererDoes) {
    // The fixed seed makes a failure repeat on the same build. The numbers may differ between
    // standard libraries, since uniform_real_distribution is not specified bit for bit.
    std::mt19937 rnd(7);
    auto coord = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rnd); };
    auto colour = [&](bool white) {
        // White takes nothing from the generator, while a random colour takes four numbers, its
        // alpha among them.
        return white ? SDL_Color{255, 255, 255, 255} : SDL_Color{Uint8(rnd()), Uint8(rnd()), Uint8(rnd()), Uint8(rnd())};
    };
    // Covers x 23 to 119 and y 17 to 87. Its width is no multiple of four: a row that fills it
    // holds 24 groups of four pixels and one left over, so the vectorised path has to deal with a
    // remainder.
    const SDL_Rect clip{23, 17, 97, 71};
    // `uniform` gives the three corners of a triangle one colour. `white` reaches the random
    // triangles only together with `uniform`, because corners coloured one by one ask for a random
    // colour regardless. `oneRow` keeps the second texture coordinate constant over the whole
    // batch.
    struct Case { const char* what; bool additive, uniform, white, clipped, offScreen; Uint32 format; bool oneRow = false; };
    const Case cases[] = {
        {"blended, tinted", false, true, false, false, false, SDL_PIXELFORMAT_ARGB8888},
        {"added, tinted", true, true, false, false, false, SDL_PIXELFORMAT_ARGB8888},
        {"blended, untinted", false, true, true, false, false, SDL_PIXELFORMAT_ARGB8888},
        {"blended, a colour per corner", false, false, false, false, false, SDL_PIXELFORMAT_ARGB8888},
        {"added, a colour per corner", true, false, false, false, false, SDL_PIXELFORMAT_ARGB8888},
        {"blended, clipped", false, true, false, true, false, SDL_PIXELFORMAT_ARGB8888},
        {"added, reaching past the target", true, true, false, false, true, SDL_PIXELFORMAT_ARGB8888},
        {"blended onto a target without alpha", false, false, false, true, true, SDL_PIXELFORMAT_RGB888},
        {"blended in one colour onto a target without alpha", false, true, false, false, false, SDL_PIXELFORMAT_RGB888},
        {"added, untinted, onto a target without alpha", true, true, true, false, false, SDL_PIXELFORMAT_RGB888},
        {"added, one row of the picture stretched", true, true, false, false, false, SDL_PIXELFORMAT_ARGB8888, true},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 4; ++round) {
            // Each side is 8 to 67 texels long, so most pictures are not a power of two wide or
            // high.
            Scene s = MakeScene(rnd, 8 + int(rnd() % 60), 8 + int(rnd() % 60));
            std::vector<SDL_Vertex> v;
            // Drawn in every round, even where `oneRow` is off, so that switching the flag for a
            // case does not shift the random numbers after it.
            const float row = coord(0, 1);
            for (int t = 0; t < 40; ++t) {
                SDL_Color shared = colour(c.white);
                // Off-screen cases spread the corners 60 pixels beyond each side, from -60 to 220
                // across and -60 to 180 down. The others keep every corner within the target.
                const float lo = c.offScreen ? -60.f : 0.f, hiX = c.offScreen ? kW + 60.f : float(kW),
                            hiY = c.offScreen ? kH + 60.f : float(kH);
                // The corners come in no particular order, so triangles of either winding turn up
                // and both must be drawn alike.
                for (int k = 0; k < 3; ++k)
                    v.push_back(Vertex(coord(lo, hiX), coord(lo, hiY), coord(0, 1), c.oneRow ? row : coord(0, 1),
                                       c.uniform ? shared : colour(false)));
            }
            // Also thin slivers and the picture's edges (coordinates 0 and 1 exactly).
            v.push_back(Vertex(10.5f, 3, 0, 0, colour(c.white)));
            // Repeats the colour of the corner before, which gives the sliver one colour even in
            // the cases with a colour per corner. Together the three corners span only 1.5 pixels
            // across but 97 down.
            v.push_back(Vertex(11.2f, 100, 1, 1, v.back().color));
            v.push_back(Vertex(12, 50.5f, 1, 0, v.back().color));
            // SDL copies a pair of triangles that forms an upright rectangle instead of
            // rasterising it, so such a pair would make the comparison below one of different
            // methods. The batch must hold none before Draw is compared.
            ASSERT_FALSE(SoftTriangles::HasRectangles(v.data(), int(v.size()))) << c.what;
            const SDL_Rect* clipRect = c.clipped ? &clip : nullptr;
            const bool hasAlpha = c.format == SDL_PIXELFORMAT_ARGB8888;
            std::vector<uint32_t> sdl = DrawnBySdl(s, v, c.additive, clipRect, c.format);
            for (bool vectorised : {true, false}) {
                const char* how = vectorised ? "four at a time" : "one at a time";
                std::vector<uint32_t> mine = DrawnDirectly(s, v, c.additive, clipRect, hasAlpha, vectorised);
                // An RGB888 target has no alpha and its top byte means nothing, so only the 24
                // colour bits are compared there. ARGB8888 must match in all 32.
                EXPECT_EQ(Differences(sdl, mine, hasAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu), 0)
                    << c.what << ", " << how << ", round " << round;
                // Two blank results would also match each other. Requiring more than 500 of the
                // 19200 pixels to differ from the background rules that out.
                EXPECT_GT(Differences(s.background, mine, 0x00FFFFFFu), 500) << c.what << ": the triangles drew nothing";
            }
        }
    }
}

TEST(SoftTriangles, FindsTheRectanglesSdlCopiesInsteadOfDrawingTriangles) {
    const SDL_Color w{255, 255, 255, 255}, red{255, 0, 0, 255};
    // Two triangles of one upright rectangle, as the renderer emits a quad.
    std::vector<SDL_Vertex> upright{Vertex(10, 10, 0, 0, w), Vertex(50, 10, 1, 0, w), Vertex(50, 30, 1, 1, w),
                                    Vertex(10, 10, 0, 0, w), Vertex(50, 30, 1, 1, w), Vertex(10, 30, 0, 1, w)};
    EXPECT_TRUE(SoftTriangles::HasRectangles(upright.data(), int(upright.size())));
    // The same after a triangle of something else.
    std::vector<SDL_Vertex> after{Vertex(0, 0, 0, 0, w), Vertex(5, 1, 1, 0, w), Vertex(2, 7, 1, 1, w)};
    // The rectangle now starts at vertex 3, so a search that looked only at vertices 0, 6, 12 and
    // so on would pass over it.
    after.insert(after.end(), upright.begin(), upright.end());
    EXPECT_TRUE(SoftTriangles::HasRectangles(after.data(), int(after.size())));
    // Turned a little, two corners of another colour, or its halves apart: triangles.
    std::vector<SDL_Vertex> turned = upright;
    turned[1].position.y = 11;
    // Entries 2 and 4 are the same corner, once in each triangle. Both move, so the halves still
    // share their diagonal and only the upright shape is lost.
    turned[2].position.x = 49;
    turned[4].position.x = 49;
    EXPECT_FALSE(SoftTriangles::HasRectangles(turned.data(), int(turned.size())));
    std::vector<SDL_Vertex> shaded = upright;
    // Again one corner, changed in both triangles: the shape is still an upright rectangle, and
    // the colour alone has to rule it out.
    shaded[2].color = shaded[4].color = red;
    EXPECT_FALSE(SoftTriangles::HasRectangles(shaded.data(), int(shaded.size())));
    // Half of the rectangle without its partner. Three vertices cannot make a pair, however
    // upright their edges are.
    std::vector<SDL_Vertex> apart{upright[0], upright[1], upright[2]};
    EXPECT_FALSE(SoftTriangles::HasRectangles(apart.data(), int(apart.size())));
}

TEST(SoftTriangles, CopiesQuadsOneToOneByteForByteAsSdlsSoftwareRendererDoes) {
    std::mt19937 rnd(11);
    const SDL_Rect clip{23, 17, 97, 71};
    // Tinted copies blended or added, untinted ones blended, and untinted ones copied without
    // blending (an opaque picture).
    struct Case { const char* what; bool additive; SDL_Color colour; bool clipped; Uint32 format; bool unblended = false; };
    const Case cases[] = {
        {"blended, tinted", false, {200, 90, 30, 255}, false, SDL_PIXELFORMAT_ARGB8888},
        {"blended, see-through", false, {255, 255, 255, 120}, false, SDL_PIXELFORMAT_ARGB8888},
        {"blended, tinted and see-through, clipped", false, {40, 250, 170, 200}, true, SDL_PIXELFORMAT_ARGB8888},
        {"added, tinted", true, {120, 200, 255, 180}, false, SDL_PIXELFORMAT_ARGB8888},
        {"added onto a target without alpha, clipped", true, {255, 160, 60, 255}, true, SDL_PIXELFORMAT_RGB888},
        {"blended onto a target without alpha", false, {90, 90, 90, 230}, false, SDL_PIXELFORMAT_RGB888},
        {"blended, untinted", false, {255, 255, 255, 255}, false, SDL_PIXELFORMAT_ARGB8888},
        {"blended, untinted, clipped, onto a target without alpha", false, {255, 255, 255, 255}, true, SDL_PIXELFORMAT_RGB888},
        {"copied", false, {255, 255, 255, 255}, false, SDL_PIXELFORMAT_ARGB8888, true},
        {"copied, clipped", false, {255, 255, 255, 255}, true, SDL_PIXELFORMAT_ARGB8888, true},
        {"copied onto a target without alpha, clipped", false, {255, 255, 255, 255}, true, SDL_PIXELFORMAT_RGB888, true},
    };
    for (const Case& c : cases) {
        // Divided by 64, a texel position is exact in a float, but by 48 it mostly is not (1/48,
        // for example). The quads therefore also check that a slightly rounded coordinate still
        // leads to the right row of texels.
        Scene s = MakeScene(rnd, 64, 48);
        std::vector<SDL_Vertex> v;
        // Quads as the renderer sends them, some reaching past the target, of odd widths.
        for (int q = 0; q < 6; ++q) {
            const int w = 1 + int(rnd() % 63), h = 1 + int(rnd() % 47);
            // The offset leaves room for the size, so the source rectangle stays inside the
            // picture: a quad 63 wide can start only at 0 or 1.
            const int sx = int(rnd() % (64 - w + 1)), sy = int(rnd() % (48 - h + 1));
            // The first well inside the clip.
            const float x = q == 0 ? 30.f : float(int(rnd() % (kW + 40)) - 20), y = q == 0 ? 20.f : float(int(rnd() % (kH + 40)) - 20);
            const float u0 = float(sx) / 64, v0 = float(sy) / 48, u1 = float(sx + w) / 64, v1 = float(sy + h) / 48;
            const SDL_Vertex p0 = Vertex(x, y, u0, v0, c.colour), p1 = Vertex(x + float(w), y, u1, v0, c.colour),
                             p2 = Vertex(x + float(w), y + float(h), u1, v1, c.colour), p3 = Vertex(x, y + float(h), u0, v1, c.colour);
            // Two triangles that share the diagonal from p0 to p2, which is the six-vertex pattern
            // that HasRectangles is tested with above.
            for (const SDL_Vertex& p : {p0, p1, p2, p0, p2, p3}) v.push_back(p);
        }
        const SDL_Rect* clipRect = c.clipped ? &clip : nullptr;
        const bool hasAlpha = c.format == SDL_PIXELFORMAT_ARGB8888;
        std::vector<uint32_t> sdl = DrawnBySdl(s, v, c.additive, clipRect, c.format, c.unblended);
        for (bool vectorised : {true, false}) {
            const char* how = vectorised ? "four at a time" : "one at a time";
            std::vector<uint32_t> mine = s.background;
            const SoftTriangles::Target t = TargetOver(mine, hasAlpha, vectorised, clipRect);
            const SoftTriangles::Source source{s.texels.data(), s.tw, s.th};
            // True means that the whole batch was taken on. A refusal would leave `mine` equal to
            // the background, so the test stops here rather than report it as a difference in
            // pixels.
            ASSERT_TRUE(c.unblended ? SoftTriangles::DrawOpaqueCopies(t, source, v.data(), int(v.size()))
                                    : SoftTriangles::DrawCopies(t, source, v.data(), int(v.size()), c.additive))
                << c.what;
            EXPECT_EQ(Differences(sdl, mine, hasAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu), 0) << c.what << ", " << how;
            EXPECT_GT(Differences(s.background, mine, 0x00FFFFFFu), 300) << c.what << ": the copies drew nothing";
        }
    }
}

TEST(SoftTriangles, LeavesToSdlWhatItDoesNotCopyOneToOne) {
    // Half-clear white texels over opaque black: blending or adding them, even tinted, would
    // change the pixels, so a draw that should not happen shows.
    std::vector<uint32_t> texels(16 * 16, 0x80FFFFFFu), pixels(kW * kH, 0xFF000000u);
    SoftTriangles::Target t;
    t.pixels = pixels.data();
    t.pitch = kW;
    t.width = kW;
    t.height = kH;
    t.clip = {0, 0, kW, kH};
    const SoftTriangles::Source s{texels.data(), 16, 16};
    // The texture is 16 × 16, so a quad of that size with `u1` at 1 shows one texel per pixel. A
    // width of 32 shows half a texel per pixel, which is the scaled case.
    auto quad = [](float w, float h, float u1, SDL_Color c) {
        std::vector<SDL_Vertex> v;
        const SDL_Vertex p0 = Vertex(5, 5, 0, 0, c), p1 = Vertex(5 + w, 5, u1, 0, c), p2 = Vertex(5 + w, 5 + h, u1, 1, c),
                         p3 = Vertex(5, 5 + h, 0, 1, c);
        for (const SDL_Vertex& p : {p0, p1, p2, p0, p2, p3}) v.push_back(p);
        return v;
    };
    const SDL_Color tint{200, 100, 50, 255}, white{255, 255, 255, 255};
    struct Case { const char* what; std::vector<SDL_Vertex> v; bool additive = false; };
    // Each entry departs from an acceptable tinted quad in one respect, so a refusal points to
    // that respect. The first is the exception: untinted quads are accepted when blended, and here
    // it is the adding that is refused.
    const Case cases[] = {
        {"untinted, added", quad(16, 16, 1, white), true},
        {"scaled", quad(32, 16, 1, tint)},
        {"mirrored", [&] { auto v = quad(16, 16, 1, tint); for (auto& p : v) p.tex_coord.x = 1 - p.tex_coord.x; return v; }()},
        {"a lone triangle", [&] { auto v = quad(16, 16, 1, tint); v.resize(3); return v; }()},
        {"a colour per corner", [&] { auto v = quad(16, 16, 1, tint); v[1].color.g = 0; return v; }()},
    };
    for (const Case& c : cases) {
        // A refusal must come before the first write, since the caller would then draw the whole
        // batch by other means. All cases share one pixel buffer, so a stray write would also fail
        // the cases after it.
        EXPECT_FALSE(SoftTriangles::DrawCopies(t, s, c.v.data(), int(c.v.size()), c.additive)) << c.what;

        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == 0xFF000000u; })) << c.what;
    }
    // The plain copy: untinted quads at their own size only.
    const Case plain[] = {
        {"tinted", quad(16, 16, 1, tint)},
        {"scaled", quad(32, 16, 1, white)},
        {"mirrored", [&] { auto v = quad(16, 16, 1, white); for (auto& p : v) p.tex_coord.x = 1 - p.tex_coord.x; return v; }()},
        {"a lone triangle", [&] { auto v = quad(16, 16, 1, white); v.resize(3); return v; }()},
    };
    for (const Case& c : plain) {
        // All entries but the first are white, so scaling, mirroring and the lone triangle have to
        // be refused on their own account and not because of a tint.
        EXPECT_FALSE(SoftTriangles::DrawOpaqueCopies(t, s, c.v.data(), int(c.v.size()))) << c.what;
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == 0xFF000000u; })) << c.what;
    }
}

TEST(SoftTriangles, FillsUntexturedQuadsByteForByteAsSdlsSoftwareRendererDoes) {
    std::mt19937 rnd(23);
    const SDL_Rect clip{23, 17, 97, 71};
    // SDL fills such quads as blended rectangles whatever the batch's blend, so an added batch
    // draws as a blended one too.
    struct Case { const char* what; SDL_BlendMode mode; bool clipped; Uint32 format; };
    // The mode goes to SDL alone, as DrawFills takes none. The two added cases therefore hold only
    // as long as SDL fills these quads the same way under both modes.
    const Case cases[] = {
        {"blended", SDL_BLENDMODE_BLEND, false, SDL_PIXELFORMAT_ARGB8888},
        {"blended, clipped", SDL_BLENDMODE_BLEND, true, SDL_PIXELFORMAT_ARGB8888},
        {"blended onto a target without alpha", SDL_BLENDMODE_BLEND, false, SDL_PIXELFORMAT_RGB888},
        {"added, clipped, onto a target without alpha", SDL_BLENDMODE_ADD, true, SDL_PIXELFORMAT_RGB888},
        {"added", SDL_BLENDMODE_ADD, false, SDL_PIXELFORMAT_ARGB8888},
    };
    for (const Case& c : cases) {
        // A background with every alpha, so the target's alpha arithmetic shows.
        std::vector<uint32_t> background;
        for (int i = 0; i < kW * kH; ++i) background.push_back(uint32_t(rnd()));
        std::vector<SDL_Vertex> v;
        // Quads as the renderer sends them, of any colour and alpha (clear and opaque too), at
        // fractional and negative positions, some past the target, one thin.
        for (int q = 0; q < 8; ++q) {
            // The first quad is opaque and the second fully clear, so both ends of the alpha range
            // are in every batch. The other six take a random alpha.
            const SDL_Color colour{uint8_t(rnd()), uint8_t(rnd()), uint8_t(rnd()), uint8_t(q == 0 ? 255 : q == 1 ? 0 : rnd())};
            // Odd quads sit half a pixel to the right, and every top edge lies a quarter of a
            // pixel above a whole row.
            const float x = float(int(rnd() % (kW + 60)) - 30) + (q % 2 ? 0.5f : 0.f), y = float(int(rnd() % (kH + 60)) - 30) - 0.25f;
            // The 0.7 puts the bottom edge at another fraction than the top: y = 9.75 and h = 10.7
            // end at 20.45, so each edge tests its own rounding. The last quad is narrower than a
            // pixel, running from .5 to .9 within one column.
            const float w = q == 7 ? 0.4f : float(1 + rnd() % 90), h = float(1 + rnd() % 70) + 0.7f;
            const SDL_Vertex p0 = Vertex(x, y, 0, 0, colour), p1 = Vertex(x + w, y, 1, 0, colour), p2 = Vertex(x + w, y + h, 1, 1, colour),
                             p3 = Vertex(x, y + h, 0, 1, colour);
            for (const SDL_Vertex& p : {p0, p1, p2, p0, p2, p3}) v.push_back(p);
        }
        const SDL_Rect* clipRect = c.clipped ? &clip : nullptr;
        const bool hasAlpha = c.format == SDL_PIXELFORMAT_ARGB8888;
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, c.format);
        std::memcpy(target->pixels, background.data(), background.size() * 4);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer, not from a
        // texture. That is why this test sets up SDL itself instead of calling DrawnBySdl.
        SDL_SetRenderDrawBlendMode(r, c.mode);
        if (clipRect) SDL_RenderSetClipRect(r, clipRect);
        SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), nullptr, 0);
        SDL_RenderFlush(r);
        std::vector<uint32_t> sdl(static_cast<uint32_t*>(target->pixels), static_cast<uint32_t*>(target->pixels) + kW * kH);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
        for (bool vectorised : {true, false}) {
            std::vector<uint32_t> mine = background;
            ASSERT_TRUE(SoftTriangles::DrawFills(TargetOver(mine, hasAlpha, vectorised, clipRect), v.data(), int(v.size()))) << c.what;
            EXPECT_EQ(Differences(sdl, mine, hasAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu), 0) << c.what << (vectorised ? ", four at a time" : ", one at a time");
            EXPECT_GT(Differences(background, mine, 0x00FFFFFFu), 500) << c.what << ": the fills drew nothing";
        }
    }
    // What SDL draws as triangles is left to it: a quad that is not upright, a textured-looking
    // pair of two colours.
    std::vector<uint32_t> pixels(kW * kH, 0xFF102030u);
    const SDL_Color a{200, 10, 10, 200}, b{10, 200, 10, 200};
    // The second corner lies 4 pixels lower than the first, which tilts the top edge, while the
    // colour is the same throughout. Only the shape can cause the refusal.
    const std::vector<SDL_Vertex> slanted = {Vertex(10, 10, 0, 0, a), Vertex(60, 14, 0, 0, a), Vertex(60, 60, 0, 0, a),
                                             Vertex(10, 10, 0, 0, a), Vertex(60, 60, 0, 0, a), Vertex(10, 60, 0, 0, a)};
    // Here the shape is an upright rectangle and only the last vertex has the other colour, so a
    // check that stopped after the first triangle would accept it.
    const std::vector<SDL_Vertex> twoColours = {Vertex(10, 10, 0, 0, a), Vertex(60, 10, 0, 0, a), Vertex(60, 60, 0, 0, a),
                                                Vertex(10, 10, 0, 0, a), Vertex(60, 60, 0, 0, a), Vertex(10, 60, 0, 0, b)};
    const std::vector<SDL_Vertex> oneTriangle(slanted.begin(), slanted.begin() + 3);
    for (const auto* batch : {&slanted, &twoColours, &oneTriangle}) {
        EXPECT_FALSE(SoftTriangles::DrawFills(TargetOver(pixels, true, true, nullptr), batch->data(), int(batch->size())));
        // The three batches share one buffer, and all 19200 pixels must still hold their starting
        // value after each of them.
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF102030u), kW * kH) << "nothing drawn";
    }
}
