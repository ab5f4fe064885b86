// The saws: ten spinning blades (hooked teeth, brushed metal, a coloured hub with bolts) and
// the icy shell laid over a saw while the freeze bonus holds it.
//
// Each is shaded per pixel in polar coordinates around the centre: the tooth profile is a
// function of the angle, and its distance (corrected by the profile's slope) gives the
// anti-aliased edge and the ink outline in one evaluation.
#include <algorithm>
#include <cmath>
#include <string>
#include "content/art/AdaptiveShade.h"
#include "content/art/ArtMath.h"
#include "content/art/ArtPainters.h"
#include "content/art/ArtCanvas.h"
#include "content/art/Palette.h"
#include "platform/Random.h"

namespace {
using namespace palette;

constexpr int kSize = 128;
constexpr float kCentre = 64;
constexpr float kOutline = 2.6f;             // ink around the blade, pixels
constexpr float kTip = 63.2f - kOutline;     // tooth tips, inside the ink
constexpr float kRoot = 47.f;                // between two teeth
constexpr float kBoltRing = 18.f;            // radius of the hub's bolts
constexpr float kCos18 = -0.2272021f;        // cos 1.8 and sin 1.8: the light cone's turn
constexpr float kSin18 = 0.9738476f;

struct SawLook {
    int teeth = 12;
    Rgba bladeLight, bladeDark;
    Rgba hub, hubDark;
    Rgba edge = kWhite;        // the sharpened rim of the teeth
    float edgeGlow = 0;        // 0: polished; 1: glowing (emissive edge)
    int slots = 0;             // cut-outs through the blade
    bool starHub = false;
};

const SawLook kSaws[10] = {
    {12, kSteel, kSteelDark, kRed, kRedDark},
    {16, Rgba::Hex(0xDDE3F5), Rgba::Hex(0x7C84A6), kOrange, kOrangeDark, kWhite, 0, 4},
    {12, Rgba::Hex(0xFFE08A), Rgba::Hex(0xB8741E), kPurple, kPurpleDark, Rgba::Hex(0xFFF6C8), 0, 0, true},
    {14, Rgba::Hex(0x8A8FA8), Rgba::Hex(0x3A3C52), kGreen, kGreenDark, kGreenLight, 0.9f},
    {10, kSteel, kSteelDark, kBlue, kBlueDark, kWhite, 0, 5},
    {12, kPinkLight, kPinkDark, kWhite, Rgba::Hex(0xD8CCEE), kWhite, 0, 0, true},
    {18, Rgba::Hex(0x5A5068), Rgba::Hex(0x1E1828), kRed, kRedDark, kOrange, 1, 3},
    {12, kIce, kIceDeep, kCyan, kBlue, kWhite, 0.6f, 6},
    {14, Rgba::Hex(0xB68CFF), Rgba::Hex(0x4A2A9A), kPink, kPinkDark, kPinkLight, 1, 0, true},
    {20, Rgba::Hex(0xFFE7A0), Rgba::Hex(0xC27A1A), kCyan, kBlueDark, kYellow, 0.8f, 4, true},
};

// Tooth profile over one tooth, u in [0, 1): the long back slope falls from the tip to the
// root, then the short front face climbs back to the next tip. Returns 0…1 of the tooth
// height, with the slope df/du for the distance correction.
struct Profile { float f, slope; };
Profile Tooth(float u) {
    constexpr float kBack = 0.74f;
    if (u < kBack) {
        float t = 1 - u / kBack;
        return {t * std::sqrt(t), -1.5f * std::sqrt(t) / kBack};
    }
    float t = (u - kBack) / (1 - kBack);
    return {t, 1 / (1 - kBack)};
}

Image Saw(const SawLook& look, uint32_t seed) {
    Image img(kSize, kSize);
    const float n = float(look.teeth);
    const float height = kTip - kRoot;
    const float hubR = 25, capR = 10;
    const float slotR = (kRoot + hubR) * 0.5f;
    const NoiseField lathe(seed, 1);
    Vector2 bolts[5];
    for (int b = 0; b < 5; ++b) {
        const float ba = float(b) * 2 * kPi / 5 - kPi / 2;
        bolts[b] = {std::cos(ba) * kBoltRing, std::sin(ba) * kBoltRing};
    }
    ShadeAdaptive(img, [&](float fx, float fy) -> Rgba {
            const float x = fx - kCentre, y = fy - kCentre;
            const float r = std::sqrt(x * x + y * y);
            if (r > kTip + kOutline + 1) return {};
            const float a = FastAtan2(y, x);   // −π…π, clockwise on screen
            float u = a * n / (2 * kPi) + 8 * n;
            u -= std::floor(u);
            const Profile pr = Tooth(u);
            const float edgeR = kRoot + height * pr.f;
            const float dr = height * pr.slope * n / (2 * kPi * std::max(r, 1.f));
            // < 0 inside the blade; below the roots the distance is at least the depth under them.
            const float d = std::min((r - edgeR) / std::sqrt(1 + dr * dr), r - kRoot);
            const float alpha = Clamp01f(0.5f - (d - kOutline));
            if (alpha <= 0) return {};

            Rgba c{0, 0, 0, 1};
            float inner = Clamp01f(0.5f - d);   // 1 in the blade, 0 in the ink outline
            const float hubD = r - hubR;
            if (hubD > -1.5f) {
                // Brushed metal: a light cone that turns with the angle (cos 2(a + 0.9) from
                // the double-angle identities), fine rings from the lathe.
                const float inv = 1 / std::max(r * r, 1.f);
                const float cone = 0.5f + 0.5f * ((x * x - y * y) * inv * kCos18 - 2 * x * y * inv * kSin18);
                const float rings = lathe(r * 0.3f, 3.f) * 0.16f;
                c = look.bladeDark.Mix(look.bladeLight, Clamp01f(cone * 0.85f + 0.15f - rings));
                // The sharpened rim along the teeth.
                const float rim = SmoothStep(-5.f, -1.5f, d);
                c = c.Mix(look.edge, rim * (0.55f + 0.45f * look.edgeGlow));
                // A groove where the teeth meet the disc.
                c = c.Darker(0.35f * Clamp01f(1 - std::fabs(r - (kRoot - 3)) / 1.4f));
                if (look.slots > 0 && std::fabs(r - slotR) < 8) {
                    // Curved slots through the blade, outlined in ink.
                    float sa = a * float(look.slots) / (2 * kPi) + 0.25f + 8.f * float(look.slots);
                    sa -= std::floor(sa);
                    const float along = std::fabs(sa - 0.5f) * (2 * kPi / float(look.slots)) * slotR;
                    const float across = std::fabs(r - slotR - (sa - 0.5f) * 6);
                    const float sd = std::max(along - 9.f, across - 3.2f);
                    const float hole = Clamp01f(0.5f - sd);
                    c = c.Mix(kInk, Clamp01f(0.5f - (sd - kOutline * 0.8f)));
                    if (hole > 0) {
                        c.a = 1 - hole;
                        inner *= 1 - hole;
                    }
                }
            }

            // Hub: a coloured disc with bolts and a steel cap.
            if (hubD < 1.5f) {
                Rgba hub = look.hub.Mix(look.hubDark, Clamp01f((y - x) / (2 * hubR) + 0.5f));
                if (look.starHub && hubD < 0.5f) {
                    float star = Clamp01f(0.5f - Star5Distance(x, y, hubR * 0.8f, 0.5f));
                    hub = hub.Mix(look.hub.Lighter(0.45f), star);
                }
                if (std::fabs(r - kBoltRing) < 4.5f)
                    for (const Vector2& bolt : bolts) {
                        const float bx = x - bolt.x, by = y - bolt.y;
                        const float bd = std::sqrt(bx * bx + by * by);
                        if (bd > 4.5f) continue;
                        hub = hub.Mix(kInk, Clamp01f(3.9f - bd)).Mix(kSteel.Lighter(0.3f * Clamp01f(-(bx + by) / 3)), Clamp01f(2.6f - bd));
                    }
                const float capD = r - capR;
                Rgba cap = kSteel.Mix(kSteelDark, Clamp01f((x + y) / (2 * capR) + 0.5f));
                cap = cap.Mix(kInk, Clamp01f(0.5f - (HexagonDistance(x, y, 4.2f))));
                hub = hub.Mix(kInk, Clamp01f(1.7f - std::fabs(capD))).Mix(cap, Clamp01f(0.5f - capD - 1));
                const float ring = Clamp01f(1.6f - std::fabs(hubD));
                c = c.Mix(hub, Clamp01f(0.5f - hubD)).Mix(kInk, ring);
                inner = std::max(inner, Clamp01f(0.5f - hubD));
            }
            // Light from the upper left on the whole disc.
            const float shade = 0.9f + 0.2f * Clamp01f((-x - y) / (2 * kTip) + 0.5f);
            c = {c.r * shade, c.g * shade, c.b * shade, c.a};
            Rgba out = kInk.Mix(c, inner);
            out.a = alpha * c.a;
            return out;
        });
    return img;
}

// The icy shell: a translucent crystal a little larger than a blade, with spiky icicles, facets
// and frost, opaque only along its bright rim so the saw stays visible inside.
Image FrozenShell() {
    Image img(kSize, kSize);
    constexpr int kSpikes = 14;
    float spike[kSpikes];
    Random rnd(404);
    for (int i = 0; i < kSpikes; ++i) spike[i] = (i % 2 ? 0.84f : 0.98f) + rnd.Range(-0.03f, 0.02f);
    const NoiseField cracks(406, 3);
    ShadeAdaptive(img, [&](float fx, float fy) -> Rgba {
            const float x = fx - kCentre, y = fy - kCentre;
            const float r = std::sqrt(x * x + y * y);
            if (r > 64) return {};
            const float a = FastAtan2(y, x);
            float u = a * kSpikes / (2 * kPi) + 8 * kSpikes;
            const int k = int(std::floor(u)) % kSpikes;
            u -= std::floor(u);
            // Triangular spikes of varying length over a round core.
            const float tri = 1 - std::fabs(u - 0.5f) * 2;
            const float tip = 61 * spike[k];
            const float edgeR = 50 + (tip - 50) * tri;
            const float slope = (tip - 50) * 2 * kSpikes / (2 * kPi * std::max(r, 1.f));
            const float d = (r - edgeR) / std::sqrt(1 + slope * slope);
            constexpr float kEdge = 2.2f;   // the deep-blue outline outside the rim
            const float cov = Clamp01f(0.5f - (d - kEdge));
            if (cov <= 0) return {};
            // Facets: each spike's sector split along its middle, lit differently.
            const float facet = (u < 0.5f ? 0.1f : -0.1f) + 0.15f * Hash01(k, 1, 405);
            const float depth = Clamp01f(r / 64);
            Rgba c = kIce.Mix(kIceDeep, depth * 0.6f + facet).Lighter(0.2f);
            float alpha = 0.45f + 0.2f * depth;
            // Crack lines and frost specks.
            const float crack = 1 - Clamp01f(std::fabs(cracks(x * 0.06f + 3, y * 0.06f) - 0.5f) * 30);
            c = c.Mix(kWhite, crack * 0.8f);
            alpha = std::max(alpha, crack * 0.8f);
            // A glassy highlight on the upper left and the opaque bright rim.
            const float hx = x + 20, hy = y + 22;
            const float gloss = Clamp01f(1 - std::sqrt(hx * hx * 1.6f + hy * hy) / 22);
            c = c.Mix(kWhite, gloss * 0.8f);
            alpha = std::max(alpha, gloss * 0.85f);
            const float rim = Clamp01f(1 - std::fabs(d + 2.2f) / 1.6f);
            c = c.Mix(kWhite, rim);
            alpha = std::max(alpha, rim);
            // Ridges from the centre to each tip catch the light.
            const float ridge = Clamp01f(1 - std::fabs(u - 0.5f) * r * 0.9f) * Clamp01f(r / 30);
            c = c.Mix(kWhite, ridge * 0.6f);
            alpha = std::max(alpha, ridge * 0.7f);
            const float outline = Clamp01f(d + 0.5f);
            Rgba out = c.Mix(kIceDeep.Darker(0.35f), outline);
            out.a = Lerp(alpha, 1.f, outline) * cov;
            return out;
        });
    return img;
}

}  // namespace

void PaintSaws(ArtList& out) {
    for (int i = 0; i < 10; ++i) out.emplace_back("saw/" + std::to_string(i), Saw(kSaws[i], uint32_t(i) * 13 + 5));
    out.emplace_back("saw/frozen", FrozenShell());
}
