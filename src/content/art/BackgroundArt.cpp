// The five prestige backgrounds (270 × 480, drawn to be scaled up smoothly): dusk, ocean,
// forest, lava and space. Each is a sky gradient, a glowing light and two or three silhouette
// layers; the centre stays calm so the ball and saws read on top. Dithered to hide banding.
// Below the 480 rows the front layer (or the sky) runs on for the ground rows, which only a
// screen taller than 9:16 shows.
#include <cmath>
#include <functional>
#include "content/art/ArtLibrary.h"
#include "content/art/ArtMath.h"
#include "content/art/ArtPainters.h"
#include "content/art/ArtStyle.h"
#include "platform/Random.h"

namespace {
using namespace palette;

constexpr int kW = ArtLibrary::kBackgroundWidth, kH = ArtLibrary::kBackgroundHeight;
constexpr int kAll = kH + ArtLibrary::kBackgroundGround;   // the picture's rows, ground included

/// The area below a line given per pixel column (heights computed once, not per pixel).
struct HeightLine {
    static constexpr bool kNoSkip = true;   // vertical distance: not bounded along a row
    std::vector<float> y;   // line height at each column centre
    float top = 0;
    float Distance(float x, float py) const {
        int i = std::clamp(int(x), 0, int(y.size()) - 1);
        return y[size_t(i)] - py;
    }
    Rect Bounds() const { return {0, top, float(y.size()), float(kAll)}; }
};

// Calls f once per column, at the pixel centre, and keeps the smallest y as the top. f is not
// stored, so lambdas may capture a scene's locals by reference.
HeightLine Line(const std::function<float(float)>& f) {
    HeightLine h;
    h.y.resize(kW);
    h.top = 1e9f;
    for (int x = 0; x < kW; ++x) {
        h.y[size_t(x)] = f(float(x) + 0.5f);
        h.top = std::min(h.top, h.y[size_t(x)]);
    }
    // Leaves two pixels of room above the highest point inside Bounds.
    h.top -= 2;
    return h;
}

void Sky(ArtCanvas& c, Stops s) {
    // One colour per row, from the gradient; the rows are then copied across.
    std::vector<Rgba> rows(kAll);
    const Linear g = Vertical(0, kH, s);
    for (int y = 0; y < kAll; ++y) rows[size_t(y)] = g(0, float(y) + 0.5f);
    c.Backdrop([&rows](float, float y) { return rows[size_t(y)]; });
}

// Stars fade towards maxY, where the last factor is down to 0.4. Each star takes four values from
// rnd in a fixed order, so adding or reordering a draw changes all the stars after it.
void Stars(ArtCanvas& c, int count, float maxY, uint32_t seed, float alpha = 1) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const float x = rnd.Range(2.f, float(kW - 2)), y = rnd.Range(2.f, maxY), r = rnd.Range(0.5f, 1.4f);
        const float a = alpha * rnd.Range(0.35f, 1.f) * (1 - y / maxY * 0.6f);
        c.Fill(Circle{x, y, r}, Solid{kWhite.Alpha(a)});
    }
}

Image Dusk() {
    ArtCanvas c(kW, kAll);
    Sky(c, {Rgba::Hex(0x1A1040), Rgba::Hex(0x5A1E78), Rgba::Hex(0xE0407A), Rgba::Hex(0xFF9A4A)});
    Stars(c, 45, 170, 1);
    // A striped retro sun low on the horizon. The stripes are gaps between bands of the sun,
    // so the sky and the sun's glow show through them (never the empty picture behind).
    const Circle sun{135, 318, 74};
    c.Glow(sun, kPink.Alpha(0.45f), 70, Blend::Over);
    const Linear sunPaint = Vertical(244, 392, {kYellow, kOrange, kPink});
    float bandTop = sun.cy - sun.r - 1;
    for (int i = 0; i <= 6; ++i) {
        const float gap = i < 6 ? 322 + float(i) * 11 : sun.cy + sun.r + 1;
        c.Fill(And(sun, RoundRect{sun.cx - sun.r - 1, bandTop, sun.cx + sun.r + 1, gap, 0}), sunPaint);
        bandTop = gap + 2.5f + float(i) * 0.9f;
    }
    c.Fill(Line([](float x) { return 330 - 46 * std::exp(-((x - 60) * (x - 60)) / 1800) - 30 * std::exp(-((x - 210) * (x - 210)) / 2500) + 4 * std::sin(x * 0.09f); }),
           Vertical(280, 480, {Rgba::Hex(0x6A2A8A), Rgba::Hex(0x3A1A5C)}));
    c.Fill(Line([](float x) { return 380 - 22 * std::sin(x * 0.021f + 1) - 9 * std::sin(x * 0.063f); }),
           Vertical(350, 480, {Rgba::Hex(0x34165A), Rgba::Hex(0x1C0E38)}));
    c.Fill(Line([](float x) { return 430 - 12 * std::sin(x * 0.03f + 2.5f); }), Solid{Rgba::Hex(0x140A2A)});
    return c.ToImage(true);
}

Image Ocean() {
    ArtCanvas c(kW, kAll);
    Sky(c, {Rgba::Hex(0x0B1640), Rgba::Hex(0x17307A), Rgba::Hex(0x2E63B8), Rgba::Hex(0x48A8E0)});
    Stars(c, 40, 200, 2);
    const Circle moon{200, 110, 30};
    c.Glow(moon, kCyanLight.Alpha(0.35f), 60, Blend::Over);
    c.Fill(moon, Radial(192, 102, 36, {kWhite, Rgba::Hex(0xCFE8FF)}));
    c.Fill(Circle{190, 104, 6}, Solid{Rgba::Hex(0xB8D4F2).Alpha(0.7f)});
    c.Fill(Circle{208, 122, 4}, Solid{Rgba::Hex(0xB8D4F2).Alpha(0.7f)});
    // Sea in bands, lighter towards the horizon, with the moon's path on it.
    const float horizon = 300;
    const Rgba seas[4] = {Rgba::Hex(0x1F5FB0), Rgba::Hex(0x184C98), Rgba::Hex(0x123A7C), Rgba::Hex(0x0C2A60)};
    for (int i = 0; i < 4; ++i) {
        const float base = horizon + float(i) * 45, amp = 3 + float(i) * 2.5f, k = 0.05f - float(i) * 0.008f;
        c.Fill(Line([=](float x) { return base + amp * std::sin(x * k + float(i) * 1.7f) + amp * 0.4f * std::sin(x * k * 2.7f); }),
               Vertical(base, 480, {seas[i], seas[i].Darker(0.25f)}));
    }
    c.FillSoft(Ellipse{200, 360, 16, 70}, Solid{kCyanLight.Alpha(0.18f)}, 8);
    Random rnd(22);
    for (int i = 0; i < 14; ++i) {
        const float x = rnd.Range(10.f, 260.f), y = rnd.Range(340.f, 470.f), r = rnd.Range(2.f, 6.f);
        c.Stroke(Circle{x, y, r}, 1.2f, Solid{kCyanLight.Alpha(0.45f)});
        c.Fill(Circle{x - r * 0.35f, y - r * 0.35f, r * 0.25f}, Solid{kWhite.Alpha(0.5f)});
    }
    return c.ToImage(true);
}

Image Forest() {
    ArtCanvas c(kW, kAll);
    Sky(c, {Rgba::Hex(0x0E2238), Rgba::Hex(0x145250), Rgba::Hex(0x2E8A6A), Rgba::Hex(0x9ADF8A)});
    Stars(c, 30, 150, 3, 0.8f);
    const Circle moon{70, 120, 36};
    c.Glow(moon, kGreenLight.Alpha(0.3f), 60, Blend::Over);
    c.Fill(moon, Solid{Rgba::Hex(0xF2FFD8)});
    // Three rows of round trees, darker and larger towards the front.
    const Rgba rows[3] = {Rgba::Hex(0x2A7060), Rgba::Hex(0x1A4C48), Rgba::Hex(0x0E2A30)};
    for (int r = 0; r < 3; ++r) {
        const float base = 300 + float(r) * 60, size = 18 + float(r) * 9;
        Random rnd(uint32_t(30 + r));
        std::vector<float> cx, cy, cr;
        for (float x = -10; x < kW + 20; x += size * rnd.Range(1.1f, 1.6f)) {
            cx.push_back(x);
            cy.push_back(base - rnd.Range(0.f, size * 1.2f));
            cr.push_back(size * rnd.Range(0.8f, 1.2f));
        }
        HeightLine line = Line([&](float x) {
            float top = base + size;
            for (size_t i = 0; i < cx.size(); ++i) {
                const float dx = x - cx[i];
                if (std::fabs(dx) < cr[i]) top = std::min(top, cy[i] - std::sqrt(cr[i] * cr[i] - dx * dx));
            }
            return top;
        });
        c.Fill(line, Solid{rows[r]});
    }
    Random rnd(33);
    for (int i = 0; i < 16; ++i) {
        const float x = rnd.Range(10.f, 260.f), y = rnd.Range(250.f, 460.f);
        c.Glow(Circle{x, y, 1.2f}, kGreenLight.Mix(kYellow, 0.5f).Alpha(0.8f), 7, Blend::Add);
    }
    return c.ToImage(true);
}

Image Lava() {
    ArtCanvas c(kW, kAll);
    Sky(c, {Rgba::Hex(0x1A0A14), Rgba::Hex(0x4A1020), Rgba::Hex(0xA02A20), Rgba::Hex(0xFF7A2A)});
    // Volcano with a glowing crater and smoke.
    c.Glow(Ellipse{160, 250, 30, 12}, kOrange.Alpha(0.6f), 50, Blend::Over);
    for (int i = 0; i < 4; ++i)
        c.FillSoft(Circle{150.f + float(i) * 12, 200.f - float(i) * 38, 20.f + float(i) * 8}, Solid{Rgba::Hex(0x2A1020).Alpha(0.5f)}, 10);
    c.Fill(Line([](float x) {
               const float d = std::fabs(x - 160);
               return d < 24 ? 252 + d * 0.1f : 250 + (d - 24) * 1.35f + 6 * std::sin(x * 0.08f);
           }),
           Vertical(250, 480, {Rgba::Hex(0x3A1420), Rgba::Hex(0x1A0A12)}));
    c.Fill(Ellipse{160, 253, 22, 4}, Solid{kYellow});
    // Lava stream down the slope and a glowing river along the bottom.
    c.Fill(Path{{{166, 256}, {176, 290}, {168, 330}, {190, 380}, {182, 420}}, 3}, Solid{kOrange});
    c.Glow(Path{{{166, 256}, {176, 290}, {168, 330}, {190, 380}, {182, 420}}, 2}, kOrange.Alpha(0.5f), 10, Blend::Add);
    c.Fill(Line([](float x) { return 430 + 7 * std::sin(x * 0.04f) + 3 * std::sin(x * 0.13f); }),
           Vertical(420, 480, {kYellow, kOrange, kRedDark}));
    c.Fill(Line([](float x) { return 452 + 5 * std::sin(x * 0.05f + 2); }), Solid{Rgba::Hex(0x1A0A12)});
    Random rnd(44);
    for (int i = 0; i < 26; ++i) {
        const float x = rnd.Range(5.f, 265.f), y = rnd.Range(40.f, 420.f), r = rnd.Range(0.8f, 2.f);
        c.Fill(Circle{x, y, r}, Solid{kOrange.Mix(kYellow, rnd.Value()).Alpha(rnd.Range(0.4f, 0.9f))});
    }
    return c.ToImage(true);
}

Image Space() {
    ArtCanvas c(kW, kAll);
    Sky(c, {Rgba::Hex(0x070820), Rgba::Hex(0x140E3A), Rgba::Hex(0x241454), Rgba::Hex(0x0E0A2A)});
    c.FillSoft(Circle{60, 150, 70}, Solid{kPink.Alpha(0.16f)}, 50);
    c.FillSoft(Circle{210, 330, 80}, Solid{kCyan.Alpha(0.12f)}, 60);
    c.FillSoft(Circle{120, 250, 50}, Solid{kPurple.Alpha(0.14f)}, 40);
    Stars(c, 120, 480, 5);
    Random rnd(55);
    for (int i = 0; i < 5; ++i) c.Fill(Star(rnd.Range(20.f, 250.f), rnd.Range(20.f, 460.f), 4, 0.8f, 4), Solid{kWhite});
    // A ringed planet: back of the ring, the globe, front of the ring.
    const float px = 200, py = 96;
    auto ring = Turn(Ring(Ellipse{px, py, 56, 14}, 5), px, py, -0.35f);
    c.Fill(ring, Solid{Rgba::Hex(0xE8C8FF).Alpha(0.8f)});
    c.Fill(Circle{px, py, 32}, Linear(px - 30, py - 30, px + 30, py + 30, {kPinkLight, kPurple, kPurpleDark}));
    c.Fill(And(ring, Cut(RoundRect{0, 0, float(kW), float(kH), 0}, Turn(RoundRect{px - 80, py - 80, px + 80, py, 0}, px, py, -0.35f))),
           Solid{Rgba::Hex(0xF0DAFF)});
    c.Fill(Circle{50, 420, 18}, Radial(44, 414, 24, {Rgba::Hex(0x8AE0FF), kBlueDark}));
    return c.ToImage(true);
}

}  // namespace

// The order of these calls is the order of the backgrounds in ArtLibrary::Names().
void PaintBackgrounds(ArtList& out) {
    out.emplace_back("background/1", Dusk());
    out.emplace_back("background/2", Ocean());
    out.emplace_back("background/3", Forest());
    out.emplace_back("background/4", Lava());
    out.emplace_back("background/5", Space());
}
