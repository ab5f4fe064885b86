// The balls: 19 upgrade skins that grow fancier with the upgrade level and 20 collectable
// themes. Each is a shaded sphere: a pattern function gives the surface colour at a point of
// the ball (in the ball's own turned frame, so stripes and seams wrap around it), and one
// lighting model shared by every ball adds the soft key light, bounce light, highlight and the
// ink rim that matches the outlined icons.
//
// [SECTION] Shading
// [SECTION] Pattern building blocks
// [SECTION] Upgrade skins
// [SECTION] Collectable skins
#include <algorithm>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>
#include "content/art/AdaptiveShade.h"
#include "content/art/ArtMath.h"
#include "content/art/ArtPainters.h"
#include "content/art/ArtCanvas.h"
#include "content/art/Palette.h"
#include "platform/Random.h"

namespace {
using namespace palette;

// ---------------------------------------------------------------------------------------------
// [SECTION] Shading

constexpr int kSize = 128;
// The square runs to 64 from the centre at (64, 64), and coverage reaches zero half a pixel past
// this radius, at exactly 64. A larger radius would clip the soft edge on the four sides.
constexpr float kRadius = 63.5f;   // fills the square; the last half pixel is the edge's coverage

// What a pattern gets for one sample. LitSurface fills it in, and patterns choose their frame: m
// for markings that turn with the ball, x and y for details pinned to the view, such as the
// smiley's face or the orange's leaf.
struct BallPoint {
    float x = 0, y = 0;   // screen position, −1…1, y down
    Vec3 n;               // normal seen from the viewer (z towards the viewer)
    Vec3 m;               // the same normal in the ball's own turned frame
    // One pixel is 1 / 63.5 = 0.0157 at the centre. The divisor is the normal's z, held at 0.22 or
    // more, so this tops out at about 0.072 near the rim instead of growing without limit.
    float aa = 0;         // about one pixel in these units at this point (grows at the rim)
};

// What a pattern hands back to the lighting. A pattern that sets flat must also set normal, in the
// view frame, because the light and half vectors live there.
struct Surface {
    Rgba colour;
    float shine = 1;      // scales the highlight
    float emissive = 0;   // 0: lit; 1: glows whatever the light
    bool flat = false;    // use `normal` instead of the sphere's (facets, tiles)
    Vec3 normal;
};

// Settings for a whole ball, constant over its surface; variation from point to point goes through
// Surface instead.
struct Material {
    float specular = 0.55f;     // highlight strength
    // Repeated squaring makes the exponent a power of two: 5 gives cosine^32, 7 gives cosine^128,
    // and 2 gives a broad cosine^4 sheen.
    int gloss = 5;          // highlight sharpness: the cosine is squared this many times
    float wrap = 0.55f;     // how far the light wraps around the side
    float ambient = 0.34f;
    bool metal = false;     // reflect a sky/ground horizon instead of diffuse light
    float rim = 0.6f;       // opacity of the ink outline
};

// Key light from the upper left, in front: (−0.5, −0.7, 0.55) normalised, and the half vector
// between it and the viewer, for the highlight.
constexpr Vec3 kLight{-0.48970f, -0.68558f, 0.53867f};
// Sum of kLight and the viewer direction (0, 0, 1), normalised. It is stored precomputed, so
// changing kLight means working this out again or the highlight will no longer match the shading.
constexpr Vec3 kHalf{-0.27915f, -0.39081f, 0.87712f};
// Tint added to the lower edge of the ball, independent of the surface colour.
constexpr Rgba kBounce = Rgba::Hex(0x7A6CFF);

/// One noise field per call site, made on first use.
template <uint32_t Seed, int Octaves>
const NoiseField& Field() {
    // Each Seed and Octaves pair has its own static, so two call sites with the same pair share
    // one field. The seed must be a compile-time constant, which is why UpgradeBall, whose seed
    // depends on the level, builds local fields instead.
    static const NoiseField f(Seed, Octaves);
    return f;
}

inline float Cov(float d, float aa) { return Clamp01f(0.5f - d / aa); }

// The lit surface at a pixel centre (image pixels), without the rim line or the edge's
// coverage. Points past the silhouette are pulled onto it, so that colours stay continuous
// across the edge and the adaptive shading does not see the edge as a change.
template <class Pattern>
Rgba LitSurface(const Material& mat, float invWrap, const Mat3& orient, const Pattern& pattern, float x, float y) {
    // Maps pixels to ball units, so the silhouette lies at distance 1 whatever kRadius is.
    constexpr float inv = 1 / kRadius;
    float dx = (x - 64) * inv, dy = (y - 64) * inv;
    float rr = dx * dx + dy * dy;
    // Stopping at 0.995 also keeps the square root below real and the normal's z at about 0.1, so
    // patterns get a front-facing point even for samples outside the ball.
    if (rr > 0.995f * 0.995f) {
        if (rr > 1.05f * 1.05f) return {};   // well outside: never shown
        const float k = 0.995f / std::sqrt(rr);
        dx *= k;
        dy *= k;
        rr = 0.995f * 0.995f;
    }
    BallPoint p;
    p.x = dx;
    p.y = dy;
    p.n = {dx, dy, std::sqrt(1 - rr)};
    // orient takes view directions into the ball's frame. Going the other way, as the faceted
    // skins do for their normals, needs its transpose, which is the inverse of a rotation.
    p.m = orient * p.n;
    p.aa = inv / std::max(p.n.z, 0.22f);
    const Surface s = pattern(p);
    const Vec3 n = s.flat ? s.normal : p.n;

    float light;
    // Height of the mirrored view ray: reflecting (0, 0, 1) about n gives a y of 2·n.z·n.y. With y
    // down, positive values look at the floor. The sky is brightest at the horizon, 1.35, and
    // falls to 0.8 straight up.
    if (mat.metal) {
        // Reflection of a bright sky over a dark floor, the horizon just below the centre.
        const float ry = 2 * n.z * n.y;
        const float ground = SmoothStep(0.02f, 0.22f, ry);
        const float sky = 1.35f - 0.55f * Clamp01f(-ry);
        light = Lerp(sky, 0.38f + 0.25f * Clamp01f(ry - 0.3f), ground);
    } else {
        // Wrapped diffuse light, rescaled to reach 1 facing the light. With the defaults, a point
        // side-on to the light gets 0.55 / 1.55 = 0.35, so light = 0.34 + 0.66 × 0.35 = 0.57, and
        // it falls to plain ambient only at a cosine of -0.55.
        light = mat.ambient + (1 - mat.ambient) * Clamp01f((n.Dot(kLight) + mat.wrap) * invWrap);
    }
    // Needs a normal that points both down and sideways, so it gathers along the bottom rim.
    // Glowing surfaces lose it in proportion to their emissive.
    const float bounce = std::max(0.f, n.y) * std::max(0.f, 1 - n.z) * 0.35f * (1 - s.emissive);
    float sp = std::max(0.f, n.Dot(kHalf));
    for (int i = 0; i < mat.gloss; ++i) sp *= sp;
    // Added after the emissive blend, so even a fully glowing surface keeps its highlight unless
    // its shine is lowered. Sums may exceed 1 here.
    sp *= mat.specular * s.shine;
    const float l = Lerp(light, 1, s.emissive);
    return {s.colour.r * l + kBounce.r * bounce + sp, s.colour.g * l + kBounce.g * bounce + sp,
            s.colour.b * l + kBounce.b * bounce + sp, 1};
}

// Patterns and light are evaluated exactly at one pixel in four and wherever neighbours
// disagree (seams, facets, highlights); smooth areas are averaged (see AdaptiveShade.h). The
// silhouette is then cut exactly: coverage as alpha and the darker rim line that every
// outlined sprite of the game has.
template <class Pattern>
Image ShadeBall(const Material& mat, const Mat3& orient, const Pattern& pattern) {
    // The order matters: ShadeAdaptive fills the image with opaque colour running past the edge,
    // and the loop below then darkens and cuts those finished pixels. The pattern is not called
    // for each pixel in order, so it must depend on its point alone.
    Image img(kSize, kSize);
    const float invWrap = 1 / (1 + mat.wrap);
    ShadeAdaptive(img, [&](float x, float y) { return LitSurface(mat, invWrap, orient, pattern, x, y); });
    const float ink[3] = {kInk.r * 255, kInk.g * 255, kInk.b * 255};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = float(x) + 0.5f - 64, dy = float(y) + 0.5f - 64;
            const float rr = dx * dx + dy * dy;
            // The rim line starts 3.6 pixels inside the radius, so anything deeper than 3.7 would
            // get no ink and full coverage. Widening the line in the SmoothStep below means
            // widening this limit too.
            if (rr < (kRadius - 3.7f) * (kRadius - 3.7f)) continue;   // inside the rim line
            uint32_t& px = img.pixels[size_t(y) * kSize + size_t(x)];
            const float dist = std::sqrt(rr) - kRadius;
            const float cov = Clamp01f(0.5f - dist);
            // Clears the colour bytes as well as the alpha, removing what was shaded outside the
            // ball.
            if (cov <= 0) { px = 0; continue; }
            // Ink fades in from 3.6 to 1.6 pixels inside the edge, then stays at the material's
            // rim opacity out to the silhouette.
            const float k = SmoothStep(-3.6f, -1.6f, dist) * mat.rim;
            // Blends one 8-bit channel towards the ink and puts it back in its place. The 0.5
            // rounds to nearest, and the clamp keeps the value from spilling into the next
            // channel.
            auto mix = [&](int shift, float to) {
                const float v = float((px >> shift) & 255);
                return uint32_t(std::clamp(v + (to - v) * k + 0.5f, 0.f, 255.f)) << shift;
            };
            // Packed as alpha, red, green, blue from the top byte down. Coverage goes into alpha
            // alone; the colour is not multiplied by it.
            px = uint32_t(std::clamp(cov * 255.f + 0.5f, 0.f, 255.f)) << 24 | mix(16, ink[0]) | mix(8, ink[1]) | mix(0, ink[2]);
        }
    return img;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Pattern building blocks

/// Coverage of a band |v − centre| < half, anti-aliased.
inline float BandCov(float v, float centre, float half, float aa) { return Cov(std::fabs(v - centre) - half, aa); }

// Hue is in turns and wraps, so 1.25 equals 0.25 and negative hues work. Each channel evaluates
// the same trapezoid at its own offset: at h = 0 red gives v while green and blue give v(1 - s).
Rgba Hsv(float h, float s, float v) {
    const float h6 = (h - std::floor(h)) * 6;
    auto f = [&](float n) {
        float k = n + h6;
        // The offset is at most 5 and h6 is below 6, so one subtraction is enough to wrap.
        if (k >= 6) k -= 6;
        return v - v * s * std::max(0.f, std::min({k, 4 - k, 1.f}));
    };
    return {f(5), f(3), f(1), 1};
}

// The 12 directions of an icosahedron's corners and the 20 of its faces' centres.
struct Polyhedron {
    std::array<Vec3, 12> corners;
    std::array<Vec3, 20> faces;
    Polyhedron() {
        const float g = 1.618034f, ig = 1 / g;
        // Two signs times two signs times three axis orders fill the 12 slots exactly; the faces
        // below take 8 from the cube loop and 12 from the second one. Any change to the loops must
        // keep these totals, since the indices are not checked.
        int i = 0;
        for (float a : {-1.f, 1.f})
            for (float b : {-g, g}) {
                corners[size_t(i++)] = Vec3{0, a, b}.Normalized();
                corners[size_t(i++)] = Vec3{a, b, 0}.Normalized();
                corners[size_t(i++)] = Vec3{b, 0, a}.Normalized();
            }
        int j = 0;
        for (float a : {-1.f, 1.f})
            for (float b : {-1.f, 1.f})
                for (float c : {-1.f, 1.f}) faces[size_t(j++)] = Vec3{a, b, c}.Normalized();
        for (float a : {-ig, ig})
            for (float b : {-g, g}) {
                faces[size_t(j++)] = Vec3{0, a, b}.Normalized();
                faces[size_t(j++)] = Vec3{a, b, 0}.Normalized();
                faces[size_t(j++)] = Vec3{b, 0, a}.Normalized();
            }
    }
};
// Built on first use, so it does not depend on the initialisation order of other statics.
const Polyhedron& Shapes32() {
    static const Polyhedron p;
    return p;
}

/// Nearest of 32 facet directions and how close the second one is (for edge lines).
struct Facet { int index = 0; Vec3 dir; float gap = 1; };
// m must be a unit vector. Indices 0 to 11 are corners and 12 to 31 faces. A pentagonBias above 1
// enlarges the corner cells and one below 1 shrinks them.
Facet NearestFacet(Vec3 m, float pentagonBias) {
    // Directions as separate arrays so that the 32 dot products vectorise.
    struct Soa { float x[32], y[32], z[32]; Vec3 d[32]; };
    // Copied once from Shapes32, corners first; the bias loop below and Football's index test both
    // rely on that order.
    static const Soa soa = [] {
        Soa s{};
        const Polyhedron& p = Shapes32();
        for (int i = 0; i < 32; ++i) {
            Vec3 d = i < 12 ? p.corners[size_t(i)] : p.faces[size_t(i - 12)];
            s.x[i] = d.x; s.y[i] = d.y; s.z[i] = d.z; s.d[i] = d;
        }
        return s;
    }();
    float dots[32];
    for (int i = 0; i < 32; ++i) dots[i] = m.x * soa.x[i] + m.y * soa.y[i] + m.z * soa.z[i];
    for (int i = 0; i < 12; ++i) dots[i] *= pentagonBias;
    // Below the lowest possible product, -1 times the bias, so the first direction is always
    // accepted.
    float best = -2, second = -2;
    int bi = 0;
    for (int i = 0; i < 32; ++i) {
        float v = dots[i];
        if (v > best) { second = best; best = v; bi = i; }
        else if (v > second) second = v;
    }
    // The gap is a difference of biased cosines, never negative, and 0 where two facets tie.
    // Callers compare it with a small threshold to draw edge lines.
    return {bi, soa.d[bi], best - second};
}

/// Five-pointed star decal on the front of the ball, coverage.
float FrontStar(const BallPoint& p, float r, float aa) {
    // The same x and y occur on the far side, so without the z test the star would appear twice.
    // The 0.05 margin is more than half the largest aa, 0.072 / 2 = 0.036, which leaves room for
    // the soft edge.
    if (p.m.z <= 0 || p.m.x * p.m.x + p.m.y * p.m.y > (r + 0.05f) * (r + 0.05f)) return 0;
    return Cov(Star5Distance(p.m.x, p.m.y, r, 0.45f), aa);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Upgrade skins

struct UpgradeLook {
    // The kind selects both the Material and the surface pattern in UpgradeBall, so a new kind
    // needs a case in each of the two switches.
    enum Kind { Rubber, Metal, Gem, Fire, Ice, Plasma, Prism, Legend };
    // The table below fills these fields by position. A field inserted in the middle would shift
    // the values after it; add new ones at the end.
    Kind kind = Rubber;
    Rgba base;
    // Any value above 1 is drawn as two stripes.
    int bands = 0;            // 0, 1 or 2 stripes around the ball
    Rgba bandColour = kWhite;
    bool star = false;
    Rgba starColour = kWhite;
    bool rivets = false;
};

// Level by level the ball gains stripes, a star, rivets, then metal, gems and finally energy.
const UpgradeLook kUpgradeLooks[19] = {
    {UpgradeLook::Rubber, Rgba::Hex(0x8C96C8)},
    {UpgradeLook::Rubber, kGreen},
    {UpgradeLook::Rubber, Rgba::Hex(0x2FC6E8), 1, kWhite},
    {UpgradeLook::Rubber, kBlue, 2, kYellow},
    {UpgradeLook::Rubber, kPurple, 0, kWhite, true, kYellow},
    {UpgradeLook::Rubber, kPink, 1, kWhite, true, kWhite},
    {UpgradeLook::Rubber, kRed, 1, kYellow, false, kWhite, true},
    {UpgradeLook::Metal, Rgba::Hex(0xE08A45), 1, Rgba::Hex(0x8A4A22), false, kWhite, true},
    {UpgradeLook::Metal, Rgba::Hex(0xD8E0F4), 2, kBlue, true, kBlue},
    {UpgradeLook::Metal, Rgba::Hex(0xFFC63A), 1, kRedDark, true, kRed, true},
    {UpgradeLook::Gem, Rgba::Hex(0xFF2E63)},
    {UpgradeLook::Gem, Rgba::Hex(0x1FD67A)},
    {UpgradeLook::Gem, Rgba::Hex(0x2F6BFF), 1, kGold},
    {UpgradeLook::Gem, Rgba::Hex(0xB04BFF), 0, kWhite, true, kYellow},
    {UpgradeLook::Fire, Rgba::Hex(0x6A0F1E)},
    {UpgradeLook::Ice, kIce},
    {UpgradeLook::Plasma, Rgba::Hex(0x2A0F6E)},
    {UpgradeLook::Prism, kWhite, 0, kWhite, true, kGold},
    {UpgradeLook::Legend, Rgba::Hex(0x1A1030), 1, kGold, true, kGold, true},
};

// The level indexes the table unchecked, so it must be 0 to 18. The work goes in three steps: the
// material from the kind, the base pattern from the kind, then the stripes, rivets and star laid
// on top.
Image UpgradeBall(int level) {
    const UpgradeLook& look = kUpgradeLooks[level];
    Material mat;
    Mat3 orient = Mat3::AboutX(0.35f) * Mat3::AboutZ(-0.25f);
    switch (look.kind) {
    // The rubber balls are levels 0 to 6, so the highlight grows from 0.45 to 0.63.
    case UpgradeLook::Rubber: mat.specular = 0.45f + 0.03f * float(level); break;
    case UpgradeLook::Metal: mat.metal = true; mat.specular = 0.9f; mat.gloss = 6; break;
    case UpgradeLook::Gem: mat.specular = 1.2f; mat.gloss = 6; mat.ambient = 0.25f; break;
    case UpgradeLook::Fire: case UpgradeLook::Plasma: mat.specular = 0.35f; mat.rim = 0.45f; break;
    case UpgradeLook::Ice: mat.specular = 1.0f; mat.gloss = 6; break;
    case UpgradeLook::Prism: mat.specular = 0.9f; mat.gloss = 6; break;
    case UpgradeLook::Legend: mat.specular = 1.1f; mat.gloss = 7; mat.ambient = 0.4f; break;
    }
    // Gives each level its own noise and hash values while keeping the result the same on each
    // run; level 14, for example, uses 441.
    const uint32_t seed = uint32_t(level) * 31 + 7;
    // Needed for facet directions, which are found in the ball's frame but lit in the view's.
    const Mat3 back = orient.Transposed();   // ball frame → view
    const NoiseField fine(seed, 1), fbm3(seed, 3), fbm3b(seed + 5, 3);

    return ShadeBall(mat, orient, [&](const BallPoint& p) {
        Surface s;
        s.colour = look.base;
        const Vec3 m = p.m;
        switch (look.kind) {
        case UpgradeLook::Rubber: {
            break;
        }
        case UpgradeLook::Metal: {
            // The noise runs about 13 times faster along x than along y, which stretches it into
            // fine streaks along y.
            float brushed = fine(m.x * 40, m.y * 3) * 0.12f;
            s.colour = s.colour.Darker(brushed);
            break;
        }
        case UpgradeLook::Gem: {
            Facet f = NearestFacet(m, 1.03f);
            s.flat = true;
            // Four parts facet to one part sphere: the facet reads as flat but keeps a slight
            // change of light across it. The sum is no longer unit length, hence the normalising.
            s.normal = (back * f.dir * 0.8f + p.n * 0.2f).Normalized();
            // Hashed from the facet index, so one facet has a single tone. A tone of 0.5 darkens
            // by 0.175, then lightens by 0.0625; a tone of 1 only darkens, by 0.35.
            float tone = Hash01(f.index, 3, seed);
            s.colour = look.base.Darker(0.35f * tone).Lighter(0.25f * (1 - tone) * tone);
            // Where the two nearest facets almost tie, the gap nears 0 and a white edge line
            // appears.
            s.colour = s.colour.Mix(kWhite, 0.75f * Cov(f.gap - 0.012f, p.aa * 0.8f));
            // Light caught inside the stone.
            float inner = Clamp01f(1 - (p.x + 0.2f) * (p.x + 0.2f) * 2 - (p.y - 0.25f) * (p.y - 0.25f) * 2);
            s.colour = s.colour.Lighter(0.3f * inner * inner);
            break;
        }
        case UpgradeLook::Fire: {
            float n1 = fbm3(m.x * 3 + 3, m.y * 3 + m.z * 1.7f);
            // Cracks follow the line where the noise crosses 0.5: full there and gone once it is
            // 1/14 = 0.07 away. Ice and plasma use the same method with larger factors for thinner
            // lines.
            float crack = 1 - Clamp01f(std::fabs(n1 - 0.5f) * 14);
            // A crack alone saturates the heat, since 1.2 is clamped to 1. The second term adds a
            // faint warmth towards the rim, where n.z drops.
            float heat = Clamp01f(crack * 1.2f + 0.25f * (1 - p.n.z));
            s.colour = look.base.Mix(kOrange, heat * 0.9f).Mix(kYellow, crack * crack);
            // Cracks glow at full strength, while the dark crust at the centre has no heat and
            // stays lit by the key light.
            s.emissive = Clamp01f(heat * 1.3f);
            break;
        }
        case UpgradeLook::Ice: {
            float n1 = fbm3(m.x * 4 + 9, m.y * 4 - m.z * 2);
            float crack = 1 - Clamp01f(std::fabs(n1 - 0.5f) * 22);
            float depth = Clamp01f(p.n.z);
            s.colour = kIceDeep.Mix(kIce, depth * 0.8f).Mix(kWhite, crack * 0.85f);
            // Cells of 1/64 are about one pixel wide, and those with a hash above 0.985 become
            // specks. LitSurface keeps p.x and p.y within ±0.995, so adding 1 makes both positive
            // and the truncation never folds two cells together at zero.
            float frost = Hash01(int((p.x + 1) * 64), int((p.y + 1) * 64), seed) > 0.985f ? 1.f : 0.f;
            s.colour = s.colour.Mix(kWhite, frost);
            s.emissive = 0.15f + crack * 0.4f;
            break;
        }
        case UpgradeLook::Plasma: {
            float a = fbm3(m.x * 2.5f + 11, m.y * 2.5f + m.z * 2);
            float b = fbm3b(m.x * 3.1f - 4, m.y * 3.1f - m.z * 2);
            float bolt1 = 1 - Clamp01f(std::fabs(a - 0.5f) * 18);
            float bolt2 = 1 - Clamp01f(std::fabs(b - 0.5f) * 18);
            // Later mixes cover earlier ones. The product of the bolts is large only where the two
            // networks cross, giving white sparks at the crossings.
            s.colour = look.base.Mix(kPurple, 0.5f * (1 - p.n.z))
                           .Mix(kCyan, bolt1)
                           .Mix(kPinkLight, bolt2 * 0.9f)
                           .Mix(kWhite, bolt1 * bolt2);
            s.emissive = Clamp01f(0.3f + bolt1 + bolt2);
            break;
        }
        case UpgradeLook::Prism: {
            // The angle jumps by a whole turn at ±π, which Hsv wraps away, so no seam shows. The z
            // term twists the rainbow around the ball.
            float hue = FastAtan2(m.y, m.x) / (2 * kPi) + m.z * 0.25f;
            s.colour = Hsv(hue, 0.55f, 1.f);
            // Only the edge lines are taken from the facets here; the normal stays the sphere's,
            // so the light remains smooth, unlike on the gems.
            Facet f = NearestFacet(m, 1.03f);
            s.colour = s.colour.Mix(kWhite, 0.6f * Cov(f.gap - 0.01f, p.aa * 0.8f));
            break;
        }
        case UpgradeLook::Legend: {
            // Cells are fixed to the ball's frame, so the dust turns with it. Those above 0.97
            // become fully glowing gold.
            float dust = Hash01(int((m.x + 1) * 50), int((m.y + 1) * 50), seed);
            s.colour = look.base.Mix(kPurpleDark, 0.35f * (1 - p.n.z));
            if (dust > 0.97f) { s.colour = kGold.Lighter(0.5f); s.emissive = 1; }
            break;
        }
        }

        // Stripes, rivets and the star, drawn over the material.
        if (look.bands > 0) {
            const float half = look.bands == 1 ? 0.13f : 0.075f;
            float band = look.bands == 1 ? BandCov(m.y, 0, half, p.aa)
                                         : std::max(BandCov(m.y, -0.3f, half, p.aa), BandCov(m.y, 0.3f, half, p.aa));
            // The absolute value folds the ball over its equator, so one test draws the matching
            // ink line on both halves. Two stripes have borders at 0.3 ± 0.075, that is 0.225 and
            // 0.375.
            float edge = look.bands == 1 ? BandCov(std::fabs(m.y), half, 0.018f, p.aa)
                                         : std::max(BandCov(std::fabs(m.y), 0.3f - half, 0.014f, p.aa),
                                                    BandCov(std::fabs(m.y), 0.3f + half, 0.014f, p.aa));
            Rgba bc = look.bandColour;
            // Taking the maximum keeps dust that already glows at 1 from being dimmed by the
            // stripe. The rivets and star do the same.
            if (look.kind == UpgradeLook::Legend) s.emissive = std::max(s.emissive, band * 0.8f);
            s.colour = s.colour.Mix(bc, band).Mix(kInk, edge * 0.7f);
            s.shine = Lerp(s.shine, 1.2f, band);
        }
        if (look.rivets) {
            float lon = FastAtan2(m.x, m.z);
            // Twelve cells around the equator, 30° each, with a rivet in the middle of each one.
            // The jump of the longitude at ±π falls on a cell border, so no rivet is cut.
            float cell = lon * 12 / (2 * kPi);
            float f = cell - std::floor(cell) - 0.5f;
            // A cell spans 2π / 12 = 0.524 at the equator, and 0.524² is about 0.27, so r comes
            // out in ball units and the rivets are round. A different count needs a new factor.
            float r = std::sqrt(f * f * 0.27f + m.y * m.y);
            float rivet = Cov(r - 0.05f, p.aa);
            Rgba rc = look.kind == UpgradeLook::Legend ? kCyan : kSteel;
            // A dark disc of radius 0.05 with a light one of half that radius on top, which gives
            // each rivet a raised look.
            s.colour = s.colour.Mix(rc.Darker(0.3f), rivet).Mix(rc.Lighter(0.5f), rivet * Cov(r - 0.025f, p.aa));
            if (look.kind == UpgradeLook::Legend) s.emissive = std::max(s.emissive, rivet);
        }
        if (look.star) {
            float star = FrontStar(p, 0.4f, p.aa);
            // The larger star minus the smaller one leaves just the ring between them, so ink does
            // not stain the soft edge of the fill.
            float outline = FrontStar(p, 0.47f, p.aa) - star;
            s.colour = s.colour.Mix(kInk, outline * 0.8f).Mix(look.starColour, star);
            if (look.kind == UpgradeLook::Legend || look.kind == UpgradeLook::Prism)
                s.emissive = std::max(s.emissive, star * 0.5f);
        }
        return s;
    });
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Collectable skins

Image PlainBall() {
    Material mat;
    mat.specular = 0.6f;
    return ShadeBall(mat, Mat3{}, [](const BallPoint&) { return Surface{Rgba::Hex(0xF3EEFF)}; });
}

// The peel is noise in the ball's frame; the leaf and stem use screen positions, so they stay near
// the top however the ball is turned.
Image OrangeFruit() {
    Material mat;
    mat.specular = 0.35f; mat.gloss = 4;
    const Mat3 orient = Mat3::AboutX(-0.45f);
    return ShadeBall(mat, orient, [](const BallPoint& p) {
        Surface s;
        // Mixing z into the second coordinate makes the noise change with depth too, so it is not
        // simply smeared where the surface turns away.
        float pores = Field<5, 1>()(p.m.x * 22 + 3, p.m.y * 22 + p.m.z * 13);
        s.colour = Rgba::Hex(0xFF9A22).Darker(0.14f * pores).Mix(kYellow, 0.2f * (1 - pores));
        // Leaf and stem near the top.
        float lx = p.x - 0.2f, ly = p.y + 0.68f;
        float c = std::cos(0.6f), sn = std::sin(0.6f);
        float u = lx * c + ly * sn, v = -lx * sn + ly * c;
        // An ellipse of half axes 0.245 and 0.11, rotated by 0.6 radians. The value is relative to
        // the ellipse's size, not in ball units, so a pixel counts for between 4 and 9 times more;
        // the 6 is a compromise between the two.
        float leaf = Cov(std::sqrt(u * u / 0.06f + v * v / 0.012f) - 1, p.aa * 6);
        // Multiplying by the leaf clips the vein to it; otherwise the line would run on across the
        // peel.
        float vein = BandCov(v, 0, 0.008f, p.aa) * leaf;
        float stem = Cov(std::sqrt((p.x + 0.02f) * (p.x + 0.02f) + (p.y + 0.7f) * (p.y + 0.7f)) - 0.06f, p.aa);
        s.colour = s.colour.Mix(kWoodDark, stem).Mix(kGreen.Mix(kGreenDark, Clamp01f(v * 5 + 0.5f)), leaf)
                       .Mix(kGreenLight, vein);
        s.shine = 1 - 0.5f * leaf;
        return s;
    });
}

Image Watermelon() {
    Material mat;
    mat.specular = 0.55f;
    const Mat3 orient = Mat3::AboutX(-0.8f) * Mat3::AboutZ(0.3f);
    return ShadeBall(mat, orient, [](const BallPoint& p) {
        Surface s;
        float lon = FastAtan2(p.m.x, p.m.z);
        // Nine stripes, bent by an inner wave. Both longitude factors, 9 and 2, are whole numbers,
        // so the pattern joins where the longitude jumps from π to -π; a fractional factor would
        // leave a visible seam.
        float wave = std::sin(lon * 9 + std::sin(p.m.y * 11 + lon * 2) * 0.9f);
        float stripe = SmoothStep(0.1f, 0.35f, wave);
        float speck = Field<9, 1>()(p.m.x * 18, p.m.y * 18 + p.m.z * 7);
        s.colour = Rgba::Hex(0x8EE06A).Mix(Rgba::Hex(0x1E7A3E), stripe).Darker(0.1f * speck);
        return s;
    });
}

Image Planet() {
    Material mat;
    mat.specular = 0.3f; mat.gloss = 3;
    const Mat3 orient = Mat3::AboutZ(0.35f);
    return ShadeBall(mat, orient, [](const BallPoint& p) {
        static const Rgba kBands[4] = {Rgba::Hex(0xB58CFF), Rgba::Hex(0xFFB070), Rgba::Hex(0xFFE9C7), Rgba::Hex(0xFF7AA8)};
        Surface s;
        // The 4 is one whole cycle of the colours, so it does not change which band appears. The
        // noise varies more slowly along x than y, so the swirls stretch along the bands.
        float t = p.m.y * 4.2f + 0.6f * Field<21, 2>()(p.m.x * 2.5f + 4, p.m.y * 9) + 4;
        int i = int(std::floor(t));
        float f = t - float(i);
        // The mask also wraps negative indices: -1 gives 3. Blending takes the last 40% of a band
        // and ends on the next band's colour, so there is no step when i increases.
        s.colour = kBands[i & 3].Mix(kBands[(i + 1) & 3], SmoothStep(0.6f, 1.f, f));
        float sx = p.m.x - 0.3f, sy = p.m.y - 0.28f;
        float spot = Cov(std::sqrt(sx * sx / 0.04f + sy * sy / 0.012f) - 1, p.aa * 6);
        // The spot is tested on x and y alone, so the z check keeps a second one off the far side.
        s.colour = s.colour.Mix(Rgba::Hex(0xE0466E), spot * (p.m.z > 0 ? 1.f : 0.f));
        return s;
    });
}

// The layers depend on their order: white, veins, iris, iris outline, pupil, then the glint on
// top. The iris is centred on the z axis of the ball's frame, and orient turns the gaze.
Image Eyeball() {
    Material mat;
    mat.specular = 0.9f; mat.gloss = 6;
    const Mat3 orient = Mat3::AboutY(0.28f) * Mat3::AboutX(-0.12f);
    return ShadeBall(mat, orient, [](const BallPoint& p) {
        Surface s;
        const Vec3 m = p.m;
        s.colour = kWhite.Mix(Rgba::Hex(0xFFC4D6), Clamp01f(1 - m.z) * 0.7f);
        float vein = 1 - Clamp01f(std::fabs(Field<33, 3>()(m.x * 5, m.y * 5) - 0.5f) * 40);
        // Veins fade in once m.z falls below 0.55, about 0.84 from the axis, which keeps them well
        // clear of the iris at 0.5.
        s.colour = s.colour.Mix(kRed, vein * Clamp01f(0.55f - m.z) * 1.2f);
        float r = std::sqrt(m.x * m.x + m.y * m.y);   // distance from the iris centre
        float ang = FastAtan2(m.y, m.x);
        float iris = Cov(r - 0.5f, p.aa) * (m.z > 0 ? 1.f : 0.f);
        // The factor 23 is whole, so the streaks meet cleanly at ±π. The r term bends them
        // slightly, and the colour below darkens by at most 0.4.
        float streak = 0.8f + 0.2f * std::sin(ang * 23 + r * 9);
        Rgba irisColour = kCyan.Mix(kBlueDark, SmoothStep(0.1f, 0.5f, r)).Darker(1 - streak);
        s.colour = s.colour.Mix(irisColour, iris).Mix(kInk, Cov(std::fabs(r - 0.5f) - 0.025f, p.aa) * iris);
        // Multiplying by the iris carries over its front-side test, so no pupil is drawn on the
        // back.
        s.colour = s.colour.Mix(Rgba::Hex(0x120A24), Cov(r - 0.22f, p.aa) * iris);
        float hx = m.x + 0.12f, hy = m.y + 0.14f;
        float glint = Cov(std::sqrt(hx * hx + hy * hy) - 0.075f, p.aa);
        s.colour = s.colour.Mix(kWhite, glint);
        // Shows the glint at full brightness even if the eye is turned away from the light.
        s.emissive = glint;
        return s;
    });
}

Image Football() {
    Material mat;
    mat.specular = 0.55f;
    // A pentagon faces the viewer, slightly turned.
    const Mat3 orient = Mat3::AboutX(-0.5536f) * Mat3::AboutZ(0.2f);
    return ShadeBall(mat, orient, [](const BallPoint& p) {
        Surface s;
        // Faces of the truncated icosahedron: pentagons sit further from the centre than hexagons
        // (2.3274 against 2.2673 for a unit edge), so the plane that a ray meets first wins.
        Facet f = NearestFacet(p.m, 2.2673f / 2.3274f);
        // NearestFacet numbers the corner directions first, so the index alone tells the two kinds
        // apart.
        bool pentagon = f.index < 12;
        s.colour = pentagon ? Rgba::Hex(0x231A3A) : kWhite;
        s.colour = s.colour.Mix(Rgba::Hex(0x8A82A6), Cov(f.gap - 0.008f, p.aa * 0.7f));
        return s;
    });
}

Image Basketball() {
    Material mat;
    mat.specular = 0.3f; mat.gloss = 3;
    const Mat3 orient = Mat3::AboutY(0.5f) * Mat3::AboutX(0.3f);
    return ShadeBall(mat, orient, [](const BallPoint& p) {
        Surface s;
        const Vec3 m = p.m;
        // Sampled in screen units, so the grain stays the same size up to the rim instead of being
        // squeezed with the surface.
        float pebble = Field<41, 1>()(p.x * 40, p.y * 40);
        s.colour = Rgba::Hex(0xF27A2A).Darker(0.12f * pebble);
        // Two great circles, where m.y and m.z are zero, and a pair of smaller circles at x =
        // ±0.7, which the absolute value draws in one test. The maximum joins them without
        // darkening the crossings twice.
        float seam = std::max({BandCov(m.y, 0, 0.022f, p.aa), BandCov(m.z, 0, 0.022f, p.aa),
                               BandCov(std::fabs(m.x), 0.7f, 0.022f, p.aa)});
        s.colour = s.colour.Mix(Rgba::Hex(0x2A1418), seam);
        return s;
    });
}

Image TennisBall() {
    Material mat;
    mat.specular = 0.12f; mat.gloss = 2; mat.wrap = 0.7f;
    const Mat3 orient = Mat3::AboutX(0.6f) * Mat3::AboutZ(0.5f);
    return ShadeBall(mat, orient, [](const BallPoint& p) {
        Surface s;
        const Vec3 m = p.m;
        float fuzz = Field<51, 1>()(p.x * 55, p.y * 55);
        s.colour = Rgba::Hex(0xD8F03C).Mix(Rgba::Hex(0xF4FF9A), 0.3f * fuzz);
        // The zero line of this saddle is one closed curve that weaves around the z axis, between
        // z = 0.68 where it crosses y = 0 and -0.68 where it crosses x = 0. The 0.04 is in units
        // of this expression, not a distance on the ball.
        float seam = BandCov(m.z - 1.25f * (m.x * m.x - m.y * m.y), 0, 0.04f, p.aa);
        s.colour = s.colour.Mix(kWhite, seam * 0.95f);
        return s;
    });
}

Image EightBall() {
    Material mat;
    mat.specular = 1.1f; mat.gloss = 7; mat.ambient = 0.25f;
    const Mat3 orient = Mat3::AboutY(-0.3f) * Mat3::AboutX(0.25f);
    return ShadeBall(mat, orient, [](const BallPoint& p) {
        Surface s;
        const Vec3 m = p.m;
        s.colour = Rgba::Hex(0x1E1636);
        // The whole decal is built from x and y, so this test keeps a mirrored copy off the back.
        if (m.z > 0) {
            float r = std::sqrt(m.x * m.x + m.y * m.y);
            s.colour = s.colour.Mix(kWhite, Cov(r - 0.45f, p.aa));
            float top = std::sqrt(m.x * m.x + (m.y + 0.12f) * (m.y + 0.12f));
            float bottom = std::sqrt(m.x * m.x + (m.y - 0.11f) * (m.y - 0.11f));
            // Two rings stacked to form the digit. The upper reaches down to y = 0.005 and the
            // lower up to -0.045, so they overlap and join at the waist; moving either needs that
            // overlap kept.
            float eight = std::max(BandCov(top, 0.09f, 0.035f, p.aa), BandCov(bottom, 0.115f, 0.04f, p.aa));
            s.colour = s.colour.Mix(Rgba::Hex(0x1E1636), eight);
        }
        return s;
    });
}

Image Earth() {
    Material mat;
    mat.specular = 0.5f;
    const Mat3 orient = Mat3::AboutX(0.35f) * Mat3::AboutY(0.4f);
    return ShadeBall(mat, orient, [](const BallPoint& p) {
        Surface s;
        const Vec3 m = p.m;
        float lon = FastAtan2(m.x, m.z);
        // This noise does not repeat with the longitude, so there is a break at ±π behind the
        // ball. At the present tilt its visible part lies beyond |m.y| = 0.94, under the solid
        // white of the polar cap. Changing orient or the cap can expose it.
        float land = Field<61, 4>()(lon * 1.6f + 10, m.y * 2.6f + 10);
        float cloud = Field<62, 3>()(lon * 2.2f + 3, m.y * 5 + 1);
        Rgba sea = Rgba::Hex(0x2C86F0).Mix(Rgba::Hex(0x1B4FB8), Clamp01f(0.5f - land));
        Rgba ground = kGreen.Mix(Rgba::Hex(0x2E9A4A), SmoothStep(0.55f, 0.75f, land));
        float coast = SmoothStep(0.5f, 0.52f, land);
        // Sand is complete at 0.5, just where the ground starts to cover it, which is complete at
        // 0.52. That leaves a thin beach along each shore.
        s.colour = sea.Mix(Rgba::Hex(0xF4D98A), SmoothStep(0.49f, 0.5f, land)).Mix(ground, coast);
        // Land keeps 0.3 of the highlight, so the sea is what glistens.
        s.shine = 1 - 0.7f * coast;
        s.colour = s.colour.Mix(kWhite, SmoothStep(0.8f, 0.86f, std::fabs(m.y)));
        s.colour = s.colour.Mix(kWhite, SmoothStep(0.58f, 0.72f, cloud) * 0.85f);
        return s;
    });
}

// The craters are chosen once, before shading, and each sample then tests the whole list. Where
// craters overlap, later ones are painted over earlier ones.
Image Moon() {
    Material mat;
    mat.specular = 0.12f; mat.gloss = 3; mat.wrap = 0.35f;
    struct Crater { Vec3 d; float r; };
    std::array<Crater, 11> craters;
    // A fixed seed gives the same craters each time. The calls must keep their order too: a braced
    // list evaluates left to right, which ordinary function arguments do not promise.
    Random rnd(71);
    for (Crater& c : craters) {
        // z is not negative, so the centres lie on the half that faces the viewer.
        c.d = Vec3{rnd.Range(-1.f, 1.f), rnd.Range(-1.f, 1.f), rnd.Range(0.f, 1.f)}.Normalized();
        c.r = rnd.Range(0.1f, 0.28f);
    }
    return ShadeBall(mat, Mat3{}, [&craters](const BallPoint& p) {
        Surface s;
        float dust = Field<72, 3>()(p.m.x * 4 + 2, p.m.y * 4);
        s.colour = Rgba::Hex(0xD9D2EC).Darker(0.25f * dust);
        for (const Crater& c : craters) {
            float ang = 1 - p.m.Dot(c.d);   // ≈ angle² / 2
            float rr = c.r * c.r * 0.5f;
            // Cheap rejection before the blending. The floor ends at t = 1.15 and the bright rim
            // at 1.3, so the limit of 1.6 cuts nothing visible. For r = 0.2, rr is 0.02 and points
            // beyond 0.032 are skipped.
            if (ang > rr * 1.6f) continue;
            float t = ang / rr;   // 0 centre … 1 rim
            s.colour = s.colour.Mix(Rgba::Hex(0x9A8FB8), Clamp01f(1.15f - t) * 0.7f)
                           .Mix(Rgba::Hex(0xF2EEFF), Clamp01f(1 - std::fabs(t - 1.1f) * 5) * 0.6f);
        }
        return s;
    });
}

// Uses screen positions throughout, so the face looks straight at the viewer.
Image Smiley() {
    Material mat;
    mat.specular = 0.55f;
    return ShadeBall(mat, Mat3{}, [](const BallPoint& p) {
        Surface s;
        s.colour = kYellow.Mix(kGold, Clamp01f(p.y * 0.8f + 0.3f));
        auto eye = [&](float ex) {
            float dx = (p.x - ex) / 0.1f, dy = (p.y + 0.2f) / 0.17f;
            // Multiplying by the smaller half axis brings the relative ellipse distance back to
            // ball units, so p.aa gives an edge of about one pixel.
            return Cov((std::sqrt(dx * dx + dy * dy) - 1) * 0.1f, p.aa);
        };
        float eyes = std::max(eye(-0.28f), eye(0.28f));
        float r = std::sqrt(p.x * p.x + (p.y + 0.05f) * (p.y + 0.05f));
        // A ring of radius 0.5 cut down to its lower arc. The SmoothStep fades the ends of the
        // mouth over a short height instead of chopping them off level.
        float smile = BandCov(r, 0.5f, 0.05f, p.aa) * SmoothStep(0.12f, 0.2f, p.y + 0.05f);
        // Widening aa eight times blurs the cheeks into soft blushes without a clear outline.
        float cheek = std::max(Cov(std::sqrt((p.x + 0.55f) * (p.x + 0.55f) + (p.y - 0.18f) * (p.y - 0.18f)) - 0.12f, p.aa * 8),
                               Cov(std::sqrt((p.x - 0.55f) * (p.x - 0.55f) + (p.y - 0.18f) * (p.y - 0.18f)) - 0.12f, p.aa * 8));
        s.colour = s.colour.Mix(kPink, cheek * 0.45f).Mix(kInk, std::max(eyes, smile));
        return s;
    });
}

Image BeachBall() {
    Material mat;
    mat.specular = 0.8f; mat.gloss = 5;
    const Mat3 orient = Mat3::AboutX(-0.9f) * Mat3::AboutY(0.4f);
    return ShadeBall(mat, orient, [](const BallPoint& p) {
        static const Rgba kSegments[6] = {kRed, kWhite, kBlue, kYellow, kWhite, kGreen};
        Surface s;
        const Vec3 m = p.m;
        // Six segments, with the 3 moving the range from -3…3 to 0…6. The seam at ±π falls on a
        // segment border.
        float lon = FastAtan2(m.x, m.z) / (2 * kPi) * 6 + 3;
        int i = int(std::floor(lon));
        float f = lon - float(i);
        float ring = std::sqrt(m.x * m.x + m.z * m.z);
        // The segments narrow towards the poles, so the angle is scaled by the ring's radius to
        // give a real distance. Without it the soft edges would have the wrong width near the
        // caps.
        float edge = std::min(f, 1 - f) * (2 * kPi / 6) * ring;   // arc distance to the seam
        Rgba own = kSegments[((i % 6) + 6) % 6];
        // The neighbour across the nearer border. C++ keeps the sign in %, so the extra + 6 is
        // needed: for i = 0 and f < 0.5, -1 becomes 5.
        Rgba next = kSegments[(((f < 0.5f ? i - 1 : i + 1) % 6) + 6) % 6];
        // On the border both sides give an equal mix of the same two colours, so they meet without
        // a step.
        s.colour = next.Mix(own, Clamp01f(0.5f + edge / p.aa));
        // The arguments are reversed, so the covered part is |m.y| above 0.92: a white cap on both
        // poles.
        s.colour = s.colour.Mix(kWhite, Cov(0.92f - std::fabs(m.y), p.aa));
        return s;
    });
}

Image Lollipop() {
    Material mat;
    mat.specular = 1.0f; mat.gloss = 6;
    return ShadeBall(mat, Mat3{}, [](const BallPoint& p) {
        Surface s;
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        float a = FastAtan2(p.y, p.x) / (2 * kPi);
        float t = a * 3 + r * 2.4f;
        float f = t - std::floor(t);
        // How far t moves across one pixel: 2.4 per unit of radius plus 3 turns spread over the
        // circumference. The lower limit of 0.05 avoids dividing by zero at the centre.
        float aaT = 2.4f * p.aa + 3 * p.aa / std::max(r * 2 * kPi, 0.05f);
        // min(f, 1 - f) runs from 0 to 0.5 and the threshold is its midpoint, so coloured and
        // white stripes are equally wide.
        float pink = Clamp01f(0.5f + (std::min(f, 1 - f) - 0.25f) / aaT);
        float g = t * 0.5f - std::floor(t * 0.5f);
        s.colour = kWhite.Mix(g < 0.5f ? kPink : kCyan, pink);
        return s;
    });
}

Image Cookie() {
    Material mat;
    mat.specular = 0.1f; mat.gloss = 2; mat.wrap = 0.6f;
    std::array<Vec3, 14> chips;
    Random rnd(81);
    // z starts at -0.2, so some chips sit at or just past the outline and the pattern does not
    // look centred on the front.
    for (Vec3& c : chips) c = Vec3{rnd.Range(-1.f, 1.f), rnd.Range(-1.f, 1.f), rnd.Range(-0.2f, 1.f)}.Normalized();
    return ShadeBall(mat, Mat3{}, [&chips](const BallPoint& p) {
        Surface s;
        float bake = Field<82, 3>()(p.m.x * 6 + 1, p.m.y * 6 + p.m.z * 3);
        s.colour = Rgba::Hex(0xE8A862).Mix(Rgba::Hex(0xB86A30), SmoothStep(0.45f, 0.75f, bake));
        const float wobble = 0.004f * Field<83, 1>()(p.x * 30, p.y * 30);
        for (const Vec3& c : chips) {
            float d = 1 - p.m.Dot(c);
            if (d > 0.03f) continue;
            // d is about half the squared angle, so near the chip's edge, at an angle of about
            // 0.15, one pixel changes d by only some 0.15 of aa. The 0.16 matches the ramp to
            // that.
            float chip = Cov(d - 0.011f - wobble, p.aa * 0.16f);
            s.colour = s.colour.Mix(Rgba::Hex(0x4A2416), chip);
            // The dough's specular is just 0.1, so chips raise shine up to 5 to look glossy. The
            // maximum stops a later chip's soft edge from dulling an earlier one.
            s.shine = std::max(s.shine, 1 + 4 * chip);
        }
        return s;
    });
}

// The point is snapped to a tile by row and column, and the tile's centre supplies one normal for
// the whole tile, so each mirror reflects a single brightness.
Image DiscoBall() {
    Material mat;
    mat.metal = true; mat.specular = 1.4f; mat.gloss = 6;
    const Mat3 orient = Mat3::AboutX(0.25f);
    const Mat3 back = orient.Transposed();
    return ShadeBall(mat, orient, [&back](const BallPoint& p) {
        Surface s;
        const Vec3 m = p.m;
        constexpr int kRows = 14;
        // Rounding in the rotation can push m.y slightly past ±1, where asin would return NaN.
        float lat = std::asin(std::clamp(m.y, -1.f, 1.f));
        float row = (lat / kPi + 0.5f) * kRows;
        int ri = int(std::floor(row));
        float latC = ((float(ri) + 0.5f) / kRows - 0.5f) * kPi;
        // Fewer tiles towards the poles keeps them roughly square: 28 next to the equator, where
        // both sides are π / 14 = 0.22. The row at a pole would round to 3 and is raised to 4.
        int cols = std::max(4, int(std::round(kRows * 2 * std::cos(latC))));
        float lon = FastAtan2(m.x, m.z);
        float col = (lon / (2 * kPi) + 0.5f) * float(cols);
        int ci = int(std::floor(col));
        float lonC = ((float(ci) + 0.5f) / float(cols) - 0.5f) * 2 * kPi;
        // Inverse of the latitude and longitude above, already of unit length. It is in the ball's
        // frame, so back must turn it before lighting.
        Vec3 tile{std::cos(latC) * std::sin(lonC), std::sin(latC), std::cos(latC) * std::cos(lonC)};
        s.flat = true;
        s.normal = back * tile;
        float tone = Hash01(ri, ci, 91);
        // A tone above 0.8 tints the tile pink, 0.6 to 0.8 cyan, and lower values leave it plain.
        s.colour = Rgba::Hex(0xC9C2F0).Mix(tone > 0.8f ? kPinkLight : kCyanLight, tone > 0.6f ? 0.5f : 0.f);
        float fr = row - float(ri), fc = col - float(ci);
        // Distance to the nearest tile border, converted from a fraction of a tile to an arc and
        // then to pixels. The column version also shrinks with the cosine of the latitude.
        float gapPx = std::min({fr, 1 - fr}) * (kPi / kRows) / p.aa;
        float gapPx2 = std::min(fc, 1 - fc) * (2 * kPi / float(cols)) * std::cos(latC) / p.aa;
        // Solid within 0.2 pixels of a border and gone at 1.2, so the lines keep their width in
        // pixels at any angle.
        float grout = Clamp01f(1.2f - std::min(gapPx, gapPx2));
        s.colour = s.colour.Mix(Rgba::Hex(0x3A3060), grout);
        s.shine = 1 - grout;
        return s;
    });
}

Image Sun() {
    Material mat;
    mat.specular = 0.2f; mat.rim = 0.35f;
    return ShadeBall(mat, Mat3{}, [](const BallPoint& p) {
        Surface s;
        float gran = Field<101, 3>()(p.m.x * 7 + 3, p.m.y * 7 + p.m.z * 4);
        // Zero at the centre and about 0.9 at the edge. Orange is already complete at 0.71, after
        // which red grows with the square.
        float limb = 1 - p.n.z;
        s.colour = kYellow.Mix(Rgba::Hex(0xFFF3A0), gran * 0.6f).Mix(kOrange, Clamp01f(limb * 1.4f)).Mix(kRed, limb * limb * 0.6f);
        // Three quarters of the brightness ignores the light, leaving just enough shading to look
        // round.
        s.emissive = 0.75f;
        return s;
    });
}

// Screen positions are used throughout. The layers go from back to front: black features, eyes,
// pupils, glints and finally the cheeks.
Image Panda() {
    Material mat;
    mat.specular = 0.45f;
    return ShadeBall(mat, Mat3{}, [](const BallPoint& p) {
        Surface s;
        s.colour = kWhite.Mix(Rgba::Hex(0xE4DEF5), Clamp01f(p.y + 0.3f) * 0.4f);
        // Coverage of an ellipse with centre, half axes and turn in radians. As for the smiley's
        // eyes, the smaller half axis scales the distance back to ball units.
        auto blob = [&](float cx, float cy, float rx, float ry, float turn) {
            float dx = p.x - cx, dy = p.y - cy;
            float c = std::cos(turn), sn = std::sin(turn);
            float u = (dx * c + dy * sn) / rx, v = (-dx * sn + dy * c) / ry;
            return Cov((std::sqrt(u * u + v * v) - 1) * std::min(rx, ry), p.aa);
        };
        const Rgba black = Rgba::Hex(0x241C33);
        // The ears reach past the silhouette, and ShadeBall's cut trims them to the ball.
        float ears = std::max(blob(-0.62f, -0.68f, 0.3f, 0.3f, 0), blob(0.62f, -0.68f, 0.3f, 0.3f, 0));
        float patches = std::max(blob(-0.3f, -0.05f, 0.17f, 0.24f, 0.5f), blob(0.3f, -0.05f, 0.17f, 0.24f, -0.5f));
        float eyes = std::max(blob(-0.27f, -0.1f, 0.06f, 0.07f, 0), blob(0.27f, -0.1f, 0.06f, 0.07f, 0));
        // Both pupils are shifted 0.01 the same way, not mirrored, so the two eyes look in one
        // direction. The glints follow the same rule.
        float pupils = std::max(blob(-0.26f, -0.09f, 0.035f, 0.04f, 0), blob(0.28f, -0.09f, 0.035f, 0.04f, 0));
        float glints = std::max(blob(-0.275f, -0.11f, 0.014f, 0.014f, 0), blob(0.265f, -0.11f, 0.014f, 0.014f, 0));
        float nose = blob(0, 0.2f, 0.1f, 0.065f, 0);
        float r = std::sqrt(p.x * p.x + (p.y - 0.18f) * (p.y - 0.18f));
        float mouth = BandCov(r, 0.14f, 0.018f, p.aa) * SmoothStep(0.05f, 0.09f, p.y - 0.18f);
        s.colour = s.colour.Mix(black, std::max({ears, patches, nose, mouth}))
                       .Mix(kWhite, eyes)
                       .Mix(black, pupils)
                       .Mix(kWhite, glints)
                       .Mix(kPinkLight, std::max(blob(-0.5f, 0.22f, 0.1f, 0.06f, 0), blob(0.5f, 0.22f, 0.1f, 0.06f, 0)) * 0.6f);
        return s;
    });
}

Image BowlingBall() {
    Material mat;
    mat.specular = 1.2f; mat.gloss = 7; mat.ambient = 0.3f;
    return ShadeBall(mat, Mat3{}, [](const BallPoint& p) {
        Surface s;
        // Two noise values displace the lookup of a third, which bends its contours into marble
        // swirls instead of plain blotches.
        float wx = Field<111, 2>()(p.m.x * 2 + 5, p.m.y * 2), wy = Field<112, 2>()(p.m.x * 2, p.m.y * 2 + 5);
        float marble = Field<113, 3>()(p.m.x * 3 + wx * 3, p.m.y * 3 + wy * 3);
        float vein = 1 - Clamp01f(std::fabs(marble - 0.5f) * 10);
        // Squaring the vein for cyan narrows it, giving a bright core inside a wider purple line.
        s.colour = Rgba::Hex(0x2743B8).Mix(kPurple, vein * 0.8f).Mix(kCyan, vein * vein * 0.5f);
        // Returns the coverage of the hole and a ramp from 0 at its top to 1 at its bottom, used
        // to lighten the lower wall.
        auto hole = [&](float cx, float cy, float r) {
            float d = std::sqrt((p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy));
            return std::pair{Cov(d - r, p.aa), Clamp01f((p.y - cy) / r * 0.5f + 0.5f)};
        };
        for (auto [cx, cy, r] : {std::array{0.2f, -0.45f, 0.1f}, std::array{0.45f, -0.2f, 0.1f}, std::array{0.5f, 0.2f, 0.12f}}) {
            auto [in, lower] = hole(cx, cy, r);
            s.colour = s.colour.Mix(kInk.Mix(Rgba::Hex(0x4A3A8A), lower * 0.7f), in);
            // Removes the highlight inside the holes, so they look sunken and not painted on.
            s.shine *= 1 - in;
        }
        return s;
    });
}

Image Galaxy() {
    Material mat;
    mat.specular = 0.6f; mat.gloss = 6; mat.rim = 0.5f;
    return ShadeBall(mat, Mat3{}, [](const BallPoint& p) {
        Surface s;
        // The small offset keeps the logarithm below finite at the centre.
        float r = std::sqrt(p.x * p.x + p.y * p.y) + 1e-4f;
        float a = FastAtan2(p.y, p.x);
        // A logarithmic spiral with two arms. Doubling the angle turns the jump at ±π into two
        // whole cycles, so the arms have no seam.
        float arm = 0.5f + 0.5f * std::cos(2 * (a + 2.6f * std::log(r)));
        // Cubing thins the arms, 0.5 becoming 0.125. The second factor is full within 0.2 of the
        // centre and falls to about 0.2 at the edge.
        arm = arm * arm * arm * Clamp01f(1.2f - r);
        float neb = Field<121, 3>()(p.x * 3 + 1, p.y * 3 + 2);
        s.colour = Rgba::Hex(0x140A32).Mix(kPurpleDark, neb * 0.6f)
                       .Mix(kPink, arm * 0.8f * neb)
                       .Mix(kCyanLight, arm * arm * 0.6f)
                       .Mix(kWhite, Clamp01f(1 - r * 4) * 0.9f);
        // Cells are about 1.3 pixels wide, and those above 0.975 become stars.
        float star = Hash01(int((p.x + 1) * 48), int((p.y + 1) * 48), 122);
        s.colour = s.colour.Mix(kWhite, star > 0.975f ? 0.9f : 0.f);
        s.emissive = 0.7f;
        return s;
    });
}

// The number is also the sprite's name in PaintCollectBalls, so new skins should be added at the
// end; inserting one renames those after it. Anything outside 0 to 18 falls through to the galaxy,
// which is how 19 gets there.
Image CollectBall(int i) {
    switch (i) {
    case 0: return PlainBall();
    case 1: return OrangeFruit();
    case 2: return Watermelon();
    case 3: return Planet();
    case 4: return Eyeball();
    case 5: return Football();
    case 6: return Basketball();
    case 7: return TennisBall();
    case 8: return EightBall();
    case 9: return Earth();
    case 10: return Moon();
    case 11: return Smiley();
    case 12: return BeachBall();
    case 13: return Lollipop();
    case 14: return Cookie();
    case 15: return DiscoBall();
    case 16: return Sun();
    case 17: return Panda();
    case 18: return BowlingBall();
    default: return Galaxy();
    }
}

}  // namespace

// Appends to the list without clearing it. The count must match the size of kUpgradeLooks, and the
// names run from ball/upgrade/0 to ball/upgrade/18.
void PaintUpgradeBalls(ArtList& out) {
    for (int i = 0; i < 19; ++i) out.emplace_back("ball/upgrade/" + std::to_string(i), UpgradeBall(i));
}

// The count is separate from CollectBall's switch. Raising it without adding a case would give
// another galaxy under a new name.
void PaintCollectBalls(ArtList& out) {
    for (int i = 0; i < 20; ++i) out.emplace_back("ball/collect/" + std::to_string(i), CollectBall(i));
}
