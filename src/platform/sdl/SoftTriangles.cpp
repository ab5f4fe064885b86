#include "platform/sdl/SoftTriangles.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace SoftTriangles {
namespace {

struct Point { int x, y; };

// The edge function of SDL's rasteriser: AB × AC, in its int arithmetic.
int Cross(Point a, Point b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

bool IsTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// As SDL matches a vertex with one of the previous triangle's: texture coordinates count only
// for a textured batch.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b, bool textured = true) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           (!textured || (a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y)) && SameColour(a.color, b.color);
}

int64_t FloorDiv(int64_t n, int64_t d) {   // d > 0
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// n / d truncated as C does, for n = q·d + r stepped along rows and down them: q floors,
// 0 <= r < d, and no division after the start.
struct Stepper {
    int64_t q = 0, r = 0, d = 1;
    int64_t xq = 0, xr = 0, yq = 0, yr = 0;   // one pixel along, one row down
    void Start(int64_t n, int64_t alongX, int64_t downY, int64_t divisor) {
        d = divisor;
        Split(n, q, r);
        Split(alongX, xq, xr);
        Split(downY, yq, yr);
    }
    int Value() const { return int(q < 0 && r != 0 ? q + 1 : q); }
    void NextX() { Add(xq, xr); }
    void NextY() { Add(yq, yr); }
    void SkipX(int64_t n) {   // n >= 0 pixels along at once
        r += n * xr;
        const int64_t carry = r / d;
        q += n * xq + carry;
        r -= carry * d;
    }

private:
    void Split(int64_t n, int64_t& quotient, int64_t& rest) const {
        quotient = FloorDiv(n, d);
        rest = n - quotient * d;
    }
    void Add(int64_t dq, int64_t dr) {
        r += dr;
        const int64_t carry = r >= d ? 1 : 0;   // no branch: the carry comes at random
        q += dq + carry;
        r -= carry * d;
    }
};

struct Setup {
    SDL_Rect box;
    int area;
    int a0, a1, a2, e0, e1, e2;          // the edge functions' steps along a row and down
    int w0Row, w1Row, w2Row;             // their values at the box's first pixel
    int bias0, bias1, bias2;
    SDL_Color c0, c1, c2;
    bool tintColour, tintAlpha;
    Stepper u, v;
};

#if defined(__SSE2__)
// x / 255 for x <= 255 · 255 in each 16-bit lane, exactly as the integer division.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels (16-bit lanes b g r a b g r a): the texel tinted by `mod` and weighted by its
// alpha, with that alpha in the alpha lanes, as the scalar loop computes them.
inline __m128i Weighted(__m128i texel, __m128i mod, __m128i alphaLanes, __m128i& alpha) {
    const __m128i tinted = Div255(_mm_mullo_epi16(texel, mod));
    alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i colour = Div255(_mm_mullo_epi16(tinted, alpha));
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alpha));
}

// Four pixels at once, one colour for the triangle. A texel with nothing left of it gives the
// pixel back unchanged through the same arithmetic, so no lane needs skipping.
template <bool Additive, bool HasAlpha>
inline __m128i Four(__m128i texels, __m128i pixels, __m128i mod) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i aLo, aHi;
    const __m128i lo = Weighted(_mm_unpacklo_epi8(texels, zero), mod, alphaLanes, aLo);
    const __m128i hi = Weighted(_mm_unpackhi_epi8(texels, zero), mod, alphaLanes, aHi);
    __m128i out;
    if constexpr (Additive) {
        // Colours added with saturation; the target's alpha stays.
        const __m128i add = _mm_packus_epi16(_mm_andnot_si128(alphaLanes, lo), _mm_andnot_si128(alphaLanes, hi));
        out = _mm_adds_epu8(add, pixels);
    } else {
        const __m128i full = _mm_set1_epi16(255);
        const __m128i dLo = Div255(_mm_mullo_epi16(_mm_sub_epi16(full, aLo), _mm_unpacklo_epi8(pixels, zero)));
        const __m128i dHi = Div255(_mm_mullo_epi16(_mm_sub_epi16(full, aHi), _mm_unpackhi_epi8(pixels, zero)));
        out = _mm_packus_epi16(_mm_add_epi16(lo, dLo), _mm_add_epi16(hi, dHi));
    }
    if constexpr (!HasAlpha) out = _mm_and_si128(out, _mm_set1_epi32(0x00FFFFFF));
    return out;
}
#endif

// One pixel, one colour for the triangle or copy: SDL's tint, alpha weighting and blend or add.
template <bool Additive, bool HasAlpha>
inline uint32_t One(uint32_t sp, uint32_t dp, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    const uint32_t sa = (sp >> 24) * ma / 255;
    const uint32_t sr = ((sp >> 16) & 0xFF) * mr / 255 * sa / 255, sg = ((sp >> 8) & 0xFF) * mg / 255 * sa / 255,
                   sb = (sp & 0xFF) * mb / 255 * sa / 255;
    const uint32_t dr = (dp >> 16) & 0xFF, dg = (dp >> 8) & 0xFF, db = dp & 0xFF;
    if constexpr (Additive)
        return (HasAlpha ? (dp & 0xFF000000u) : 0u) | (std::min(255u, sr + dr) << 16) | (std::min(255u, sg + dg) << 8) |
               std::min(255u, sb + db);
    const uint32_t da = HasAlpha ? dp >> 24 : 0xFF;
    return (HasAlpha ? ((sa + (255 - sa) * da / 255) << 24) : 0u) | ((sr + (255 - sa) * dr / 255) << 16) |
           ((sg + (255 - sa) * dg / 255) << 8) | (sb + (255 - sa) * db / 255);
}

// One pixel of an untinted picture blended as SDL's per-pixel alpha blit does: clear texels
// keep the pixel, opaque ones replace it, the rest mix by a shift of 8 (not a division by 255),
// the picture's alpha counted as full in the alpha channel.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= ((sc * (shift == 24 ? 255 : a) >> 8) + (dc * (255 - a) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Four pixels of `Over`.
inline __m128i FourOver(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)), clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));   // a in both halves of a pixel
    auto half = [&](__m128i a, __m128i sw, __m128i dw) {
        const __m128i fromPicture = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sw, fromPicture), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(dw, _mm_sub_epi16(full, a)), 8));
    };
    const __m128i lo = half(_mm_unpacklo_epi32(pairs, pairs), _mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi32(pairs, pairs), _mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    const __m128i out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
}
#endif

// Rows of an untinted picture copied one to one onto the target, blended (SDL's per-pixel alpha blit).
void CopyRowsOver(const Target& t, const Source& s, int sx, int sy, const SDL_Rect& to) {
    for (int y = 0; y < to.h; ++y) {
        const uint32_t* from = s.pixels + int64_t(sy + y) * s.width + sx;
        uint32_t* row = t.pixels + int64_t(to.y + y) * t.pitch + to.x;
        int x = 0;
#if defined(__SSE2__)
        for (; t.vectorised && x + 4 <= to.w; x += 4) {
            const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            if ((_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(texels, 24), _mm_setzero_si128())) & 0xFFFF) == 0xFFFF)
                continue;
            __m128i* at = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(at, FourOver(texels, _mm_loadu_si128(at)));
        }
#endif
        for (; x < to.w; ++x) row[x] = Over(from[x], row[x]);
    }
}

// Rows of a picture copied one to one onto the target (SDL's modulated blit).
template <bool Additive, bool HasAlpha>
void CopyRows(const Target& t, const Source& s, int sx, int sy, const SDL_Rect& to, SDL_Color c) {
    for (int y = 0; y < to.h; ++y) {
        const uint32_t* from = s.pixels + int64_t(sy + y) * s.width + sx;
        uint32_t* row = t.pixels + int64_t(to.y + y) * t.pitch + to.x;
        int x = 0;
#if defined(__SSE2__)
        const __m128i mod = _mm_set_epi16(short(c.a), short(c.r), short(c.g), short(c.b), short(c.a), short(c.r),
                                          short(c.g), short(c.b));
        for (; t.vectorised && x + 4 <= to.w; x += 4) {
            const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            // Four fully clear texels leave the pixels as they are.
            if ((_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(texels, 24), _mm_setzero_si128())) & 0xFFFF) == 0xFFFF)
                continue;
            __m128i* at = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(at, Four<Additive, HasAlpha>(texels, _mm_loadu_si128(at), mod));
        }
#endif
        for (; x < to.w; ++x) row[x] = One<Additive, HasAlpha>(from[x], row[x], c.r, c.g, c.b, c.a);
    }
}

// Narrows [first, last] to the pixels x of a row where w + a·x >= 0.
void Span(int64_t w, int64_t a, int& first, int& last) {
    if (a == 0) {
        if (w < 0) last = first - 1;
    } else if (a > 0) {
        if (w < 0) first = int(std::max<int64_t>(first, (-w + a - 1) / a));
    } else {
        last = w < 0 ? first - 1 : int(std::min<int64_t>(last, w / -a));
    }
}

template <bool Additive, bool Uniform, bool HasAlpha>
void Rows(const Target& t, const Source& s, const Setup& k) {
    const int64_t texels = int64_t(s.width) * int64_t(s.height);
    const int area = k.area, a0 = k.a0, a1 = k.a1, a2 = k.a2, bias0 = k.bias0, bias1 = k.bias1, bias2 = k.bias2;
    const bool tintColour = k.tintColour, tintAlpha = k.tintAlpha;
    const SDL_Color c0 = k.c0, c1 = k.c1, c2 = k.c2;
    uint32_t mr = c0.r, mg = c0.g, mb = c0.b, ma = c0.a;
    int w0Row = k.w0Row, w1Row = k.w1Row, w2Row = k.w2Row;
    Stepper uRow = k.u, vRow = k.v;
    for (int y = 0; y < k.box.h; ++y) {
        // A triangle's row is one run of pixels: where all three edge functions pass.
        int first = 0, last = k.box.w - 1;
        Span(int64_t(w0Row) + bias0, a0, first, last);
        Span(int64_t(w1Row) + bias1, a1, first, last);
        Span(int64_t(w2Row) + bias2, a2, first, last);
        int w0 = w0Row + first * a0, w1 = w1Row + first * a1;
        Stepper u = uRow, v = vRow;
        if (first <= last) {
            u.SkipX(first);
            v.SkipX(first);
        }
        uint32_t* row = t.pixels + int64_t(k.box.y + y) * t.pitch + k.box.x;
        int x = first;
#if defined(__SSE2__)
        if (Uniform && t.vectorised) {
            const __m128i mod = _mm_set_epi16(short(ma), short(mr), short(mg), short(mb), short(ma), short(mr),
                                              short(mg), short(mb));
            // A row of the picture stretched along the row (a strip's glow): its start found once.
            const bool sameRow = v.xq == 0 && v.xr == 0;
            const int64_t rowStart = int64_t(v.Value()) * s.width;
            for (; x + 3 <= last; x += 4) {
                uint32_t texel[4];
                if (sameRow) {
                    for (uint32_t& p : texel) {
                        p = s.pixels[std::clamp<int64_t>(rowStart + u.Value(), 0, texels - 1)];
                        u.NextX();
                    }
                } else {
                    for (uint32_t& p : texel) {
                        p = s.pixels[std::clamp<int64_t>(int64_t(v.Value()) * s.width + u.Value(), 0, texels - 1)];
                        u.NextX();
                        v.NextX();
                    }
                }
                // Four fully clear texels leave the pixels as they are: not even read.
                if (((texel[0] | texel[1] | texel[2] | texel[3]) >> 24) == 0) continue;
                // Built in registers: four stores read back as one load would stall.
                const __m128i four = _mm_unpacklo_epi64(
                    _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(texel[0])), _mm_cvtsi32_si128(int(texel[1]))),
                    _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(texel[2])), _mm_cvtsi32_si128(int(texel[3]))));
                __m128i* at = reinterpret_cast<__m128i*>(row + x);
                _mm_storeu_si128(at, Four<Additive, HasAlpha>(four, _mm_loadu_si128(at), mod));
            }
        }
#endif
        for (; x <= last; ++x, w0 += a0, w1 += a1, u.NextX(), v.NextX()) {
            int64_t at = int64_t(v.Value()) * s.width + u.Value();
            at = std::clamp<int64_t>(at, 0, texels - 1);
            const uint32_t sp = s.pixels[at];
            uint32_t sa = sp >> 24, sr = (sp >> 16) & 0xFF, sg = (sp >> 8) & 0xFF, sb = sp & 0xFF;
            if constexpr (!Uniform) {
                const int w2 = w2Row + x * a2;
                mr = uint32_t((int64_t(w0) * c0.r + int64_t(w1) * c1.r + int64_t(w2) * c2.r) / area);
                mg = uint32_t((int64_t(w0) * c0.g + int64_t(w1) * c1.g + int64_t(w2) * c2.g) / area);
                mb = uint32_t((int64_t(w0) * c0.b + int64_t(w1) * c1.b + int64_t(w2) * c2.b) / area);
                ma = uint32_t((int64_t(w0) * c0.a + int64_t(w1) * c1.a + int64_t(w2) * c2.a) / area);
            }
            if (tintAlpha) sa = sa * ma / 255;
            // Nothing of the texel left: blending or adding it keeps the pixel.
            if (sa == 0) continue;
            if (tintColour) {
                sr = sr * mr / 255;
                sg = sg * mg / 255;
                sb = sb * mb / 255;
            }
            if (sa < 255) {
                sr = sr * sa / 255;
                sg = sg * sa / 255;
                sb = sb * sa / 255;
            }
            const uint32_t dp = row[x];
            uint32_t dr = (dp >> 16) & 0xFF, dg = (dp >> 8) & 0xFF, db = dp & 0xFF;
            if constexpr (Additive) {
                dr = std::min(255u, sr + dr);
                dg = std::min(255u, sg + dg);
                db = std::min(255u, sb + db);
                row[x] = (HasAlpha ? (dp & 0xFF000000u) : 0u) | (dr << 16) | (dg << 8) | db;
            } else {
                const uint32_t da = HasAlpha ? dp >> 24 : 0xFF;
                dr = sr + (255 - sa) * dr / 255;
                dg = sg + (255 - sa) * dg / 255;
                db = sb + (255 - sa) * db / 255;
                row[x] = (HasAlpha ? ((sa + (255 - sa) * da / 255) << 24) : 0u) | (dr << 16) | (dg << 8) | db;
            }
        }
        uRow.NextY();
        vRow.NextY();
        w0Row += k.e0;
        w1Row += k.e1;
        w2Row += k.e2;
    }
}

// One triangle, as SDL_SW_BlitTriangle and its slow blitter draw it (ARGB8888 source, blended or
// added, tinted by the vertex colours), with the same integer arithmetic.
void Blit(const Target& t, const Source& s, Point s0, Point s1, Point s2, Point d0, Point d1, Point d2, SDL_Color c0,
          SDL_Color c1, SDL_Color c2, bool additive) {
    int area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;

    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};

    // Texel coordinates reach the largest one included: one less at the far side.
    {
        const int sMaxX = std::max({s0.x, s1.x, s2.x}), sMinX = std::min({s0.x, s1.x, s2.x});
        const int sMaxY = std::max({s0.y, s1.y, s2.y}), sMinY = std::min({s0.y, s1.y, s2.y});
        if (sMaxX - sMinX > 0)
            for (Point* p : {&s0, &s1, &s2}) if (p->x == sMaxX) --p->x;
        if (sMaxY - sMinY > 0)
            for (Point* p : {&s0, &s1, &s2}) if (p->y == sMaxY) --p->y;
    }

    const SDL_Rect whole{0, 0, t.width, t.height};
    SDL_IntersectRect(&box, &whole, &box);
    SDL_IntersectRect(&box, &t.clip, &box);
    if (box.w <= 0 || box.h <= 0) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    int a0 = (d1.y - d2.y) * 2, a1 = (d2.y - d0.y) * 2, a2 = (d0.y - d1.y) * 2;   // per pixel along x
    int e0 = (d2.x - d1.x) * 2, e1 = (d0.x - d2.x) * 2, e2 = (d1.x - d0.x) * 2;   // per row
    const int s2s0x = s0.x - s2.x, s2s1x = s1.x - s2.x, s2s0y = s0.y - s2.y, s2s1y = s1.y - s2.y;
    // At the middle of the box's first pixel.
    const int px = box.x * 2 + 1, py = box.y * 2 + 1;
    int w0Row = Cross(d1, d2, px, py), w1Row = Cross(d2, d0, px, py), w2Row = Cross(d0, d1, px, py);
    if (!clockwise) {
        a0 = -a0; a1 = -a1; a2 = -a2;
        e0 = -e0; e1 = -e1; e2 = -e2;
        w0Row = -w0Row; w1Row = -w1Row; w2Row = -w2Row;
    }
    const int bias0 = IsTopLeft(d1, d2, clockwise) ? 0 : -1;
    const int bias1 = IsTopLeft(d2, d0, clockwise) ? 0 : -1;
    const int bias2 = IsTopLeft(d0, d1, clockwise) ? 0 : -1;
    // SDL keeps these in an int.
    const int s2xArea = int(uint32_t(s2.x) * uint32_t(area)), s2yArea = int(uint32_t(s2.y) * uint32_t(area));

    Setup k;
    k.box = box;
    k.area = area;
    k.a0 = a0; k.a1 = a1; k.a2 = a2;
    k.e0 = e0; k.e1 = e1; k.e2 = e2;
    k.w0Row = w0Row; k.w1Row = w1Row; k.w2Row = w2Row;
    k.bias0 = bias0; k.bias1 = bias1; k.bias2 = bias2;
    k.c0 = c0; k.c1 = c1; k.c2 = c2;
    k.tintColour = !(c0.r == 255 && c1.r == 255 && c2.r == 255 && c0.g == 255 && c1.g == 255 && c2.g == 255 &&
                     c0.b == 255 && c1.b == 255 && c2.b == 255);
    k.tintAlpha = !(c0.a == 255 && c1.a == 255 && c2.a == 255);
    // The texel at the box's first pixel, stepped along and down as the edge functions are.
    k.u.Start(int64_t(w0Row) * s2s0x + int64_t(w1Row) * s2s1x + s2xArea, int64_t(a0) * s2s0x + int64_t(a1) * s2s1x,
              int64_t(e0) * s2s0x + int64_t(e1) * s2s1x, area);
    k.v.Start(int64_t(w0Row) * s2s0y + int64_t(w1Row) * s2s1y + s2yArea, int64_t(a0) * s2s0y + int64_t(a1) * s2s1y,
              int64_t(e0) * s2s0y + int64_t(e1) * s2s1y, area);
    // The pixel loop made once for each blend, colouring and target kind.
    const bool uniform = SameColour(c0, c1) && SameColour(c1, c2);
    if (additive) {
        if (uniform) t.hasAlpha ? Rows<true, true, true>(t, s, k) : Rows<true, true, false>(t, s, k);
        else t.hasAlpha ? Rows<true, false, true>(t, s, k) : Rows<true, false, false>(t, s, k);
    } else {
        if (uniform) t.hasAlpha ? Rows<false, true, true>(t, s, k) : Rows<false, true, false>(t, s, k);
        else t.hasAlpha ? Rows<false, false, true>(t, s, k) : Rows<false, false, false>(t, s, k);
    }
}

}  // namespace

namespace {
// SDL's test of a triangle (k0 k1 k2) after the one before (prev): the two share two corners and
// make an upright rectangle of one colour, whose top-left and bottom-right corners are A and B.
bool PairIsRectangle(const SDL_Vertex* v, const int (&prev)[3], int k0, int k1, int k2, int& A, int& B) {
    int shared = 0;
    for (int p : prev) shared += (p == k0 || p == k1 || p == k2) ? 1 : 0;
    if (shared != 2) return false;
    auto X = [&](int k) { return v[k].position.x; };
    auto Y = [&](int k) { return v[k].position.y; };
    if (X(k0) <= X(k1) && Y(k0) <= Y(k1)) A = (X(k0) <= X(k2) && Y(k0) <= Y(k2)) ? k0 : k2;
    else A = (X(k1) <= X(k2) && Y(k1) <= Y(k2)) ? k1 : k2;
    if (X(k0) >= X(k1) && Y(k0) >= Y(k1)) B = (X(k0) >= X(k2) && Y(k0) >= Y(k2)) ? k0 : k2;
    else B = (X(k1) >= X(k2) && Y(k1) >= Y(k2)) ? k1 : k2;
    const int C = (k0 != A && k0 != B) ? k0 : (k1 != A && k1 != B) ? k1 : k2;
    const int C2 = (prev[0] != A && prev[0] != B) ? prev[0] : (prev[1] != A && prev[1] != B) ? prev[1] : prev[2];
    auto rectangle = [&](int c) { return (X(A) == X(c) && Y(B) == Y(c)) || (Y(A) == Y(c) && X(B) == X(c)); };
    return rectangle(C) && rectangle(C2) && SameColour(v[A].color, v[B].color) && SameColour(v[A].color, v[C].color) &&
           SameColour(v[A].color, v[C2].color);
}

// SDL's walk over a batch's triangles: `onPair` sees each pair it takes as a rectangle (and SDL
// starts afresh after one), `onTriangle` each triangle it draws as one; either may stop the walk
// by answering false.
template <class Pair, class Single>
void Walk(const SDL_Vertex* v, int count, bool textured, Pair onPair, Single onTriangle) {
    int prev[3] = {-1, -1, -1};
    auto remap = [&](int k) {
        if (prev[0] == -1) return k;
        for (int p : prev)
            if (SameVertex(v[p], v[k], textured)) return p;
        return k;
    };
    for (int i = 0; i + 2 < count; i += 3) {
        const int k0 = remap(i), k1 = remap(i + 1), k2 = remap(i + 2);
        if (prev[0] == -1) {
            prev[0] = k0; prev[1] = k1; prev[2] = k2;
            continue;
        }
        int A = -1, B = -1;
        if (PairIsRectangle(v, prev, k0, k1, k2, A, B)) {
            if (!onPair(A, B, k0)) return;
            prev[0] = -1;
            continue;
        }
        if (!onTriangle()) return;
        prev[0] = k0; prev[1] = k1; prev[2] = k2;
    }
    if (prev[0] != -1) onTriangle();
}
}  // namespace

bool HasRectangles(const SDL_Vertex* v, int count) {
    bool found = false;
    Walk(v, count, true, [&](int, int, int) { found = true; return false; }, [] { return true; });
    return found;
}

namespace {
struct Copy { SDL_Rect from, to; SDL_Color colour; };

// The upright quads SDL copies one to one: each pair of triangles one rectangle (SDL starts
// afresh after one), of one colour, at the picture's own size, within it. False for any other batch.
bool OneToOneCopies(const Source& source, const SDL_Vertex* v, int count, Copy (&copies)[16], int& n) {
    if (count <= 0 || count % 6 != 0 || source.width <= 0 || source.height <= 0) return false;
    if (!CoordinatesValid(v, count) || !PositionsInRange(v, count)) return false;
    n = count / 6;
    if (n > 16) return false;
    for (int i = 0; i < n; ++i) {
        const SDL_Vertex* q = v + 6 * i;
        if (!HasRectangles(q, 6)) return false;
        int A = 0, B = 0;
        for (int k = 1; k < 6; ++k) {
            if (q[k].position.x <= q[A].position.x && q[k].position.y <= q[A].position.y) A = k;
            if (q[k].position.x >= q[B].position.x && q[k].position.y >= q[B].position.y) B = k;
        }
        // As SDL makes the rectangles: texels and pixels by truncation.
        SDL_Rect from;
        from.x = int(q[A].tex_coord.x * float(source.width));
        from.y = int(q[A].tex_coord.y * float(source.height));
        from.w = int(q[B].tex_coord.x * float(source.width) - float(from.x));
        from.h = int(q[B].tex_coord.y * float(source.height) - float(from.y));
        const float x0 = q[A].position.x, y0 = q[A].position.y;
        const SDL_Rect to{int(x0), int(y0), int(q[B].position.x - x0), int(q[B].position.y - y0)};
        if (from.w <= 0 || from.h <= 0 || from.w != to.w || from.h != to.h || from.x + from.w > source.width ||
            from.y + from.h > source.height)
            return false;
        copies[i] = {from, to, q[0].color};
    }
    return true;
}

// SDL's blit clipping: the destination cut by the clip, the source by as much. False if nothing is left.
bool Clipped(const SDL_Rect& clip, SDL_Rect& from, SDL_Rect& to) {
    if (int d = clip.x - to.x; d > 0) { to.x += d; from.x += d; to.w -= d; }
    if (int d = to.x + to.w - (clip.x + clip.w); d > 0) to.w -= d;
    if (int d = clip.y - to.y; d > 0) { to.y += d; from.y += d; to.h -= d; }
    if (int d = to.y + to.h - (clip.y + clip.h); d > 0) to.h -= d;
    return to.w > 0 && to.h > 0;
}

bool White(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }
}  // namespace

bool DrawCopies(const Target& target, const Source& source, const SDL_Vertex* v, int count, bool additive) {
    Copy copies[16];
    int n = 0;
    if (!OneToOneCopies(source, v, count, copies, n)) return false;
    if (additive)
        for (int i = 0; i < n; ++i)
            if (White(copies[i].colour)) return false;   // SDL adds those with a blitter of its own
    for (int i = 0; i < n; ++i) {
        SDL_Rect from = copies[i].from, to = copies[i].to;
        if (!Clipped(target.clip, from, to)) continue;
        const SDL_Color c = copies[i].colour;
        if (!additive && White(c)) CopyRowsOver(target, source, from.x, from.y, to);
        else if (additive) target.hasAlpha ? CopyRows<true, true>(target, source, from.x, from.y, to, c)
                                      : CopyRows<true, false>(target, source, from.x, from.y, to, c);
        else target.hasAlpha ? CopyRows<false, true>(target, source, from.x, from.y, to, c)
                             : CopyRows<false, false>(target, source, from.x, from.y, to, c);
    }
    return true;
}

bool DrawOpaqueCopies(const Target& target, const Source& source, const SDL_Vertex* v, int count) {
    Copy copies[16];
    int n = 0;
    if (!OneToOneCopies(source, v, count, copies, n)) return false;
    for (int i = 0; i < n; ++i)
        if (!White(copies[i].colour)) return false;
    for (int i = 0; i < n; ++i) {
        SDL_Rect from = copies[i].from, to = copies[i].to;
        if (!Clipped(target.clip, from, to)) continue;
        for (int y = 0; y < to.h; ++y)
            std::memcpy(target.pixels + int64_t(to.y + y) * target.pitch + to.x,
                        source.pixels + int64_t(from.y + y) * source.width + from.x, size_t(to.w) * 4);
    }
    return true;
}

namespace {
// One pixel under a colour already weighted by its alpha (r g b premultiplied, `inverse` 255 − a),
// as SDL's blended rectangle fill does it.
template <bool HasAlpha>
inline uint32_t FillOne(uint32_t dp, uint32_t r, uint32_t g, uint32_t b, uint32_t a, uint32_t inverse) {
    const uint32_t dr = inverse * ((dp >> 16) & 0xFF) / 255 + r, dg = inverse * ((dp >> 8) & 0xFF) / 255 + g,
                   db = inverse * (dp & 0xFF) / 255 + b;
    if constexpr (HasAlpha) return ((inverse * (dp >> 24) / 255 + a) << 24) | (dr << 16) | (dg << 8) | db;
    return (dr << 16) | (dg << 8) | db;
}

template <bool HasAlpha>
void FillRows(const Target& t, const SDL_Rect& r, SDL_Color c) {
    const uint32_t a = c.a, inverse = 255 - a;
    const uint32_t pr = c.r * a / 255, pg = c.g * a / 255, pb = c.b * a / 255;
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = t.pixels + int64_t(y) * t.pitch;
        int x = r.x;
        const int end = r.x + r.w;
#if defined(__SSE2__)
        if (t.vectorised) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i inv = _mm_set1_epi16(int16_t(inverse));
            const __m128i add = _mm_set_epi16(int16_t(HasAlpha ? a : 0), int16_t(pr), int16_t(pg), int16_t(pb),
                                              int16_t(HasAlpha ? a : 0), int16_t(pr), int16_t(pg), int16_t(pb));
            for (; x + 4 <= end; x += 4) {
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                const __m128i lo = _mm_add_epi16(Div255(_mm_mullo_epi16(inv, _mm_unpacklo_epi8(d, zero))), add);
                const __m128i hi = _mm_add_epi16(Div255(_mm_mullo_epi16(inv, _mm_unpackhi_epi8(d, zero))), add);
                __m128i out = _mm_packus_epi16(lo, hi);
                if constexpr (!HasAlpha) out = _mm_and_si128(out, _mm_set1_epi32(0x00FFFFFF));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
            }
        }
#endif
        for (; x < end; ++x) row[x] = FillOne<HasAlpha>(row[x], pr, pg, pb, a, inverse);
    }
}
}  // namespace

bool DrawFills(const Target& target, const SDL_Vertex* v, int count) {
    if (count <= 0 || count % 3 != 0 || !PositionsInRange(v, count)) return false;
    struct Fill { SDL_Rect rect; SDL_Color colour; };
    Fill fills[16];
    int n = 0;
    bool all = true;
    Walk(
        v, count, false,
        [&](int A, int B, int k0) {
            if (n == 16) { all = false; return false; }
            const float x = v[A].position.x, y = v[A].position.y, w = v[B].position.x - x, h = v[B].position.y - y;
            if (w == 0.f || h == 0.f) return true;   // SDL draws nothing for it
            // As SDL queues a rectangle fill: by truncation, at least a pixel each way.
            fills[n++] = {{int(x), int(y), std::max(int(w), 1), std::max(int(h), 1)}, v[k0].color};
            return true;
        },
        [&] { all = false; return false; });
    if (!all) return false;
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&fills[i].rect, &target.clip, &r)) continue;
        target.hasAlpha ? FillRows<true>(target, r, fills[i].colour) : FillRows<false>(target, r, fills[i].colour);
    }
    return true;
}

bool CoordinatesValid(const SDL_Vertex* v, int count) {
    for (int i = 0; i < count; ++i) {
        float u = v[i].tex_coord.x, w = v[i].tex_coord.y;
        if (!(u >= 0.f && u <= 1.f && w >= 0.f && w <= 1.f)) return false;
    }
    return true;
}

bool PositionsInRange(const SDL_Vertex* v, int count) {
    for (int i = 0; i < count; ++i)
        if (!(std::abs(v[i].position.x) < 8192.f && std::abs(v[i].position.y) < 8192.f)) return false;
    return true;
}

void Draw(const Target& target, const Source& source, const SDL_Vertex* v, int count, bool additive) {
    if (source.width <= 0 || source.height <= 0) return;
    for (int i = 0; i + 2 < count; i += 3) {
        Point s[3], d[3];
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& p = v[i + k];
            // As SDL queues them: texels by truncation, pixels by truncation in half-pixel units.
            s[k] = {int(p.tex_coord.x * float(source.width)), int(p.tex_coord.y * float(source.height))};
            d[k] = {int(p.position.x) * 2, int(p.position.y) * 2};
        }
        Blit(target, source, s[0], s[1], s[2], d[0], d[1], d[2], v[i].color, v[i + 1].color, v[i + 2].color, additive);
    }
}

}  // namespace SoftTriangles
