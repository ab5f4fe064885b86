// Interface pieces: the bevelled buttons, the popup panel, particles (dots, sparks, the chunks of
// a broken bar, the shards of a burst ball), the additive glow, a burst's ring, the effects'
// ribbon and a plain white square for tinted fills.
#include <cmath>
#include "content/art/ArtMath.h"
#include "content/art/ArtPainters.h"
#include "content/art/ArtStyle.h"

namespace {
using namespace palette;

// A button: a face over a darker lip (the bevel), an ink outline and a soft shadow. Colours vary
// only from top to bottom, and the corners sit inside 40 px, so it stretches as a nine-slice.
Image Button(Rgba light, Rgba mid, Rgba dark) {
    ArtCanvas c(320, 120);
    const RoundRect outer{4, 4, 316, 110, 34};
    c.ShadowBehind(outer, 0, 5, 4, kShadow);
    c.Fill(outer, Solid{kInk});
    c.Fill(RoundRect{8, 8, 312, 106, 30}, Solid{dark});
    const RoundRect face{8, 8, 312, 96, 30};
    c.Fill(face, Vertical(8, 96, {light, mid}));
    c.FillSoft(RoundRect{22, 13, 298, 44, 14}, Solid{kWhite.Alpha(0.35f)}, 1.5f);
    c.Fill(Cut(face, Move(face, 0, -5)), Solid{dark.Alpha(0.45f)});
    return c.ToImage();
}

Image Panel() {
    ArtCanvas c(512, 512);
    const RoundRect outer{10, 10, 502, 496, 46};
    c.ShadowBehind(outer, 0, 8, 8, kShadow);
    c.Fill(outer, Solid{kInk});
    c.Fill(RoundRect{16, 16, 496, 490, 40}, Vertical(16, 490, {kNight2.Lighter(0.12f), kNight1}));
    // Inner face, slightly lighter, with an inset line: the content area.
    const RoundRect inner{30, 30, 482, 476, 30};
    c.Fill(inner, Vertical(30, 476, {Rgba::Hex(0x3C2775), Rgba::Hex(0x2C1C5E)}));
    c.Stroke(inner, 2, Solid{kPurple.Alpha(0.55f)});
    c.FillSoft(RoundRect{40, 22, 472, 27, 2}, Solid{kWhite.Alpha(0.35f)}, 1);
    return c.ToImage();
}

Image Dot() {
    ArtCanvas c(32, 32);
    c.Draw(c.Bounds(), [](float x, float y) {
        const float r = std::sqrt((x - 16) * (x - 16) + (y - 16) * (y - 16)) / 15.5f;
        const float t = Clamp01f((1 - r) * 1.3f);   // a solid core, then a smooth fade
        return t * t * (3 - 2 * t);
    }, Solid{kWhite});
    return c.ToImage();
}

Image Spark() {
    ArtCanvas c(32, 32);
    c.Glow(Circle{16, 16, 2}, kWhite.Alpha(0.8f), 10, Blend::Over);
    c.Fill(Star(16, 16, 15, 2.4f, 4), Solid{kWhite});
    return c.ToImage();
}

// A piece of a broken bar: a jagged candy chunk, outlined, inside its square.
Image Chunk() {
    ArtCanvas c(32, 32);
    const Polygon chunk{{{4, 10}, {13, 5}, {27, 8}, {29, 19}, {22, 27}, {8, 26}, {3, 18}}};
    c.Fill(Grow(chunk, 1.6f), Solid{kInk});
    c.Fill(chunk, Vertical(5, 27, {kPinkLight, kPink, kPinkDark}));
    c.Fill(Segment{10, 10, 24, 12, 1.4f}, Solid{kWhite.Alpha(0.7f)});
    return c.ToImage();
}

// A shard of the ball: a white splinter with a bright edge, tinted by its particle system.
Image Shard() {
    ArtCanvas c(32, 32);
    const Polygon shard{{{16, 2}, {24, 14}, {19, 30}, {9, 22}}};
    c.Fill(shard, Vertical(2, 30, {kWhite, kWhite.Darker(0.25f)}));
    c.Fill(Segment{16, 4, 22, 14, 1.2f}, Solid{kWhite});
    return c.ToImage();
}

// A thin bright ring, the shock of a burst.
Image BurstRing() {
    ArtCanvas c(128, 128);
    c.Glow(Ring(Circle{64, 64, 52}, 3), kWhite.Alpha(0.7f), 9, Blend::Over);
    c.Fill(Ring(Circle{64, 64, 52}, 4), Solid{kWhite});
    return c.ToImage();
}

Image Glow() {
    ArtCanvas c(128, 128);
    c.Draw(c.Bounds(), [](float x, float y) {
        const float r2 = ((x - 64) * (x - 64) + (y - 64) * (y - 64)) / (63.5f * 63.5f);
        if (r2 >= 1) return 0.f;
        // A Gaussian-like falloff, brought to zero at the edge so the square never shows.
        return std::exp(-r2 * 4.5f) * (1 - r2);
    }, Solid{kWhite});
    return c.ToImage();
}

// A ribbon's cross-section: u runs along the line, v across it. A bright opaque core fading to
// nothing at both edges, with faint bands along u that show the flow when the picture scrolls.
Image Ribbon() {
    ArtCanvas c(64, 32);
    c.Draw(c.Bounds(), [](float x, float y) {
        const float d = std::fabs(y - 16) / 16;                    // 0 in the middle, 1 at an edge
        const float across = Clamp01f((1 - d) * 2.2f);
        const float band = 0.88f + 0.12f * std::cos(x / 64 * 2 * 3.14159265f);
        return Clamp01f(across * across * (3 - 2 * across) * (d < 0.25f ? 1 : band));
    }, Solid{kWhite});
    return c.ToImage();
}

}  // namespace

void PaintInterface(ArtList& out) {
    out.emplace_back("button/green", Button(kGreenLight, kGreen, kGreenDark));
    out.emplace_back("button/blue", Button(kCyan, kBlue, kBlueDark));
    out.emplace_back("button/orange", Button(kYellow, kOrange, kOrangeDark));
    out.emplace_back("button/grey", Button(Rgba::Hex(0xD8D4E8), Rgba::Hex(0xA49FBC), Rgba::Hex(0x6E6888)));
    // Tinted at run time: the settings switches turn their colour with their state.
    out.emplace_back("button/white", Button(Rgba::Hex(0xFFFFFF), Rgba::Hex(0xE6E6E6), Rgba::Hex(0x9A9A9A)));
    out.emplace_back("panel", Panel());
    out.emplace_back("particle/dot", Dot());
    out.emplace_back("particle/spark", Spark());
    out.emplace_back("particle/chunk", Chunk());
    out.emplace_back("particle/shard", Shard());
    out.emplace_back("ring", BurstRing());
    out.emplace_back("glow", Glow());
    out.emplace_back("ribbon", Ribbon());
    out.emplace_back("white", Image(4, 4, 0xFFFFFFFFu));
}
