// The play field's pieces: the breakable bars and their frozen look, the top frame piece, the
// side walls, the glowing "Perfect" pad and the health gauges.
#include <algorithm>
#include <cmath>
#include "content/art/ArtMath.h"
#include "content/art/ArtPainters.h"
#include "content/art/ArtStyle.h"
#include "platform/Random.h"

namespace {
using namespace palette;

constexpr StickerStyle kBarStyle{.outline = 3.5f, .shadowDrop = 3, .shadowBlur = 3, .gloss = 0.45f, .shade = 0.25f};

// Candy stripes running diagonally over a vertical gradient.
struct CandyPaint {
    Rgba top, bottom, stripe;
    float y0, y1, period;
    // The vertical gradient is clamped outside y0..y1, and y1 must differ from y0 because their
    // difference is the divisor. Both stripes and gradient use canvas coordinates, so the caller
    // passes the body's own top and bottom.
    Rgba operator()(float x, float y) const {
        const float t = Clamp01f((y - y0) / (y1 - y0));
        Rgba c = top.Mix(bottom, t);
        float s = (x + y) / period;
        // Dropping the whole part leaves s in 0..1, for negative coordinates too, so the stripes
        // repeat every `period` units of x + y.
        s -= std::floor(s);
        // A triangle wave sharpened into stripes. With period 26, s = 0 gives 0.5 + 6.5, clamped
        // to 1; s = 0.25 gives 0.5; s = 0.5 gives 0. Multiplying by the period makes each edge
        // fade over one unit of x + y, whatever the stripe width.
        const float band = Clamp01f(0.5f + (std::fabs(s - 0.5f) - 0.25f) * period);
        return c.Mix(stripe, band * 0.55f);
    }
};

// Frost: pale ice with a snowy top edge and glints.
template <class S>
void Frost(ArtCanvas& c, const S& body, uint32_t seed) {
    // Painted over a finished body. The seed fixes both the noise and the random sequence, so a
    // given body always frosts the same way; adding or removing a draw from rnd shifts every later
    // crack and glint.
    const Rect b = body.Bounds();
    // Snow along the top: a wavy band clipped to the body.
    const float h = b.y1 - b.y0;
    auto snowLine = [b, h, seed](float x) { return b.y0 + h * (0.28f + 0.12f * Noise2(x * 0.05f, 0.5f, seed)); };
    // Cutting away what lies below the wavy line leaves the snow cap. The cutting region runs 2 px
    // past the body at the sides and bottom so no sliver survives there.
    c.Fill(Cut(body, MakeBelow(snowLine, b.x0 - 2, b.x1 + 2, b.y0, b.y1 + 2)), Solid{kWhite.Alpha(0.9f)});
    // Cracks: a few thin zigzags running down through the ice, each with a short branch.
    Random rnd(seed);
    // One crack per 90 px, at least two: the 502 px bar gets 5, the 246 px top piece gets 2.
    const int cracks = std::max(2, int((b.x1 - b.x0) / 90));
    for (int i = 0; i < cracks; ++i) {
        // Each crack starts in the middle part of its own slot, which keeps neighbours from
        // bunching up. On the bar a slot is 100.4 px, so the first starts between x = 35.1 and
        // 75.3.
        float x = b.x0 + (b.x1 - b.x0) * (float(i) + rnd.Range(0.3f, 0.7f)) / float(cracks);
        float y = b.y0 + h * 0.3f;
        Path p{{{x, y}}, 0.6f};
        const float lean = rnd.Range(-1.f, 1.f);
        // Four steps of 0.18 h from 0.3 h end at 1.02 h, just past the bottom edge; the And with
        // the body trims the excess.
        for (int k = 0; k < 4; ++k) {
            x += lean * h * 0.12f + rnd.Range(-3.f, 3.f);
            y += h * 0.18f;
            p.points.push_back({x, y});
        }
        // Index 2 is the point after two steps, at 0.66 h, and exists because the loop above has
        // run. The minus sign sends the branch against the crack's lean.
        Path branch{{p.points[2], {p.points[2].x - lean * h * 0.35f, p.points[2].y + h * 0.12f}}, 0.5f};
        c.Fill(And(body, p), Solid{kWhite.Alpha(0.7f)});
        c.Fill(And(body, branch), Solid{kWhite.Alpha(0.55f)});
    }
    // Glints.
    for (int i = 0; i < cracks * 2 + 1; ++i) {
        const float x = rnd.Range(b.x0 + 8, b.x1 - 8), y = rnd.Range(b.y0 + h * 0.3f, b.y1 - h * 0.25f);
        c.Fill(Star(x, y, rnd.Range(3.5f, 6.f), 1.2f, 4), Solid{kWhite});
    }
}

Image Bar(bool frozen) {
    ArtCanvas c(512, 48);
    const RoundRect body{5, 5, 507, 40, 17};
    if (frozen) {
        Sticker(c, body, kIce.Lighter(0.3f), kIceDeep, kBarStyle);
        Frost(c, body, 7);
    } else {
        // The gradient limits 5 and 40 repeat the body's top and bottom and must move with them.
        StickerPaint(c, body, CandyPaint{kPinkLight, kPinkDark, kPink.Lighter(0.35f), 5, 40, 26}, kBarStyle);
    }
    return c.ToImage();
}

Image TopPiece(bool frozen) {
    ArtCanvas c(256, 48);
    const RoundRect body{5, 5, 251, 40, 12};
    Sticker(c, body, frozen ? kIce : kNight2.Lighter(0.15f), frozen ? kIceDeep : kNight1, kBarStyle);
    // A neon line along the middle and a bolt at each end.
    c.Glow(Segment{30, 22.5f, 226, 22.5f, 1.5f}, (frozen ? kWhite : kCyan).Alpha(0.6f), 6);
    c.Fill(Segment{30, 22.5f, 226, 22.5f, 2}, Solid{frozen ? kWhite : kCyanLight});
    for (float x : {17.f, 239.f}) {
        c.Fill(Circle{x, 22.5f, 6}, Solid{kInk});
        c.Fill(Circle{x, 22.5f, 4.2f}, Radial(x - 1.5f, 21, 5, {kSteel.Lighter(0.4f), kSteelDark}));
    }
    // Frost goes last so that snow and cracks also cover the neon line and the bolts.
    if (frozen) Frost(c, body, 11);
    return c.ToImage();
}

Image Wall() {
    ArtCanvas c(48, 512);
    const RoundRect body{6, 4, 42, 508, 14};
    c.Fill(Grow(body, 3), Solid{kInk});
    c.Fill(body, Linear(6, 0, 42, 0, {kNight2, kNight1.Lighter(0.1f), kNight0}));
    // Neon strip down the middle, lit along its length; uniform in y so it stretches cleanly.
    c.Glow(Segment{24, 20, 24, 492, 2}, kPink.Alpha(0.7f), 10);
    c.Fill(Segment{24, 20, 24, 492, 2.6f}, Solid{kPinkLight});
    c.Fill(Segment{24, 20, 24, 492, 1}, Solid{kWhite});
    c.FillSoft(RoundRect{9, 8, 15, 504, 3}, Solid{kWhite.Alpha(0.18f)}, 1);
    return c.ToImage();
}

Image PerfectZone() {
    ArtCanvas c(96, 24);
    const Segment pad{14, 12, 82, 12, 4.5f};
    c.Glow(pad, kYellow.Alpha(0.85f), 9, Blend::Over);
    c.Fill(pad, Vertical(7, 17, {kWhite, kYellow}));
    c.Fill(Segment{18, 10.5f, 78, 10.5f, 1.4f}, Solid{kWhite});
    return c.ToImage();
}

constexpr RoundRect kGaugeBody{3, 3, 253, 29, 13};
// Inset 3.5 px from the gauge body, with the corner radius reduced by the same amount (13 to 9.5)
// so the rim keeps its width round the corners. Back and fill share this track, so the fill lies
// exactly over it.
constexpr RoundRect kGaugeTrack{6.5f, 6.5f, 249.5f, 25.5f, 9.5f};

Image GaugeBack() {
    ArtCanvas c(256, 32);
    c.Fill(kGaugeBody, Solid{kInk});
    c.Fill(kGaugeTrack, Vertical(6, 26, {kNight0, kNight1}));
    // Inner shadow under the top edge.
    c.Fill(Cut(kGaugeTrack, Move(kGaugeTrack, 0, 4)), Solid{kInk.Alpha(0.6f)});
    return c.ToImage();
}

Image GaugeFill() {
    ArtCanvas c(256, 32);
    c.Fill(kGaugeTrack, CandyPaint{kGreenLight, kGreenDark, kGreenLight.Lighter(0.3f), 6.5f, 25.5f, 16});
    const RoundRect gloss{10, 8.5f, 246, 14, 3};
    c.FillSoft(gloss, Solid{kWhite.Alpha(0.5f)}, 1);
    return c.ToImage();
}

Image RoundGauge(bool fill) {
    ArtCanvas c(128, 128);
    // Back and fill use the same ring and the same width of 15, so they line up; the back's ink
    // ring of 22 adds a 3.5 px rim on either side.
    const Circle ring{64, 64, 52};
    if (!fill) {
        c.Fill(Ring(ring, 22), Solid{kInk});
        c.Fill(Ring(ring, 15), Vertical(12, 116, {kNight0, kNight1}));
    } else {
        c.Fill(Ring(ring, 15), Linear(20, 12, 108, 116, {kYellow, kOrange, kPink}));
        c.FillSoft(And(Ring(Circle{64, 64, 54}, 4), Circle{50, 40, 50}), Solid{kWhite.Alpha(0.5f)}, 1);
    }
    return c.ToImage();
}

}  // namespace

void PaintField(ArtList& out) {
    out.emplace_back("bar/normal", Bar(false));
    out.emplace_back("bar/frozen", Bar(true));
    out.emplace_back("bar/top", TopPiece(false));
    out.emplace_back("bar/top-frozen", TopPiece(true));
    out.emplace_back("wall", Wall());
    out.emplace_back("perfect-zone", PerfectZone());
    out.emplace_back("gauge/back", GaugeBack());
    out.emplace_back("gauge/fill", GaugeFill());
    out.emplace_back("gauge/round-back", RoundGauge(false));
    out.emplace_back("gauge/round-fill", RoundGauge(true));
}
