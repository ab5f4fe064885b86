// The icons (128 × 128) and the secret bird. Economy icons (coin, gem, bonuses, chest, star,
// trophy, gift) are full-colour stickers; interface glyphs (play, home, settings, music, sound,
// vibration, share) are white stickers made to sit on the coloured buttons.
//
// [SECTION] Compound shapes
// [SECTION] Economy and bonus icons
// [SECTION] Interface glyphs
// [SECTION] The bird
#include <cmath>
#include <string>
#include <utility>
#include "content/art/ArtMath.h"
#include "content/art/ArtPainters.h"
#include "content/art/ArtStyle.h"

namespace {
using namespace palette;

// The shapes below are written in pixels for this size, with (64, 64) as the centre. Changing the
// constant alone would crop them or leave empty space, not scale them.
constexpr int kSize = 128;
constexpr StickerStyle kIconStyle{.outline = 5, .shadowDrop = 5, .shadowBlur = 4.5f, .gloss = 0.4f, .shade = 0.2f};
// No gloss here, unlike kIconStyle, and only light shading, so white shapes stay nearly flat.
constexpr StickerStyle kGlyphStyle{.outline = 5, .shadowDrop = 4, .shadowBlur = 4, .gloss = 0.0f, .shade = 0.12f};

// ---------------------------------------------------------------------------------------------
// [SECTION] Compound shapes

/// A shape repeated `count` times around (cx, cy): the point is folded into one sector first,
/// so a gear or a snowflake costs one arm per pixel, not `count`.
template <class S>
struct RadialRepeat {
    S arm;   // drawn pointing straight up from the centre
    float cx = 64, cy = 64;
    // Must not be zero, since the sector angle is divided by it.
    int count = 6;
    // Only the nearest copy of the arm is measured. Points on either side of a sector boundary
    // fold to opposite edges of the same sector, so the arm should be mirror-symmetric about its
    // vertical axis; otherwise the distance jumps at the boundary.
    float Distance(float x, float y) const {
        const float dx = x - cx, dy = y - cy;
        const float sector = 2 * kPi / float(count);
        float a = FastAtan2(dx, -dy);   // 0 straight up, clockwise
        // Rounding picks the nearest copy and leaves an angle within half a sector of straight up.
        // With six arms the sector is 60°: a point at 100° gives 1.67, rounds to 2, and becomes
        // 100 - 120 = -20°.
        a -= sector * std::round(a / sector);
        const float r = std::sqrt(dx * dx + dy * dy);
        // The folded angle is turned back into a point at the same radius, in the arm's own
        // coordinates.
        return arm.Distance(cx + std::sin(a) * r, cy - std::cos(a) * r);
    }
    // A turned copy can't reach farther from the centre than the arm's farthest box corner, so a
    // square of that radius holds them all. For the gear tooth that corner is (9, 56) away, giving
    // about 56.7 and a box from 7.3 to 120.7.
    Rect Bounds() const {
        const Rect b = arm.Bounds();
        float r = 0;
        for (float x : {b.x0, b.x1})
            for (float y : {b.y0, b.y1}) r = std::max(r, std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)));
        return {cx - r, cy - r, cx + r, cy + r};
    }
};
// Lets the compiler deduce the arm's type. The argument order differs from the field order, so
// keep the two in step.
template <class S> RadialRepeat<S> Around(S arm, int count, float cx = 64, float cy = 64) { return {std::move(arm), cx, cy, count}; }

// ---------------------------------------------------------------------------------------------
// [SECTION] Economy and bonus icons

Image Coin() {
    ArtCanvas c(kSize, kSize);
    const Circle body{64, 62, 50};
    Sticker(c, body, kYellow, kGoldDark, kIconStyle);
    c.Stroke(Circle{64, 62, 38}, 3, Solid{kGoldDark.Alpha(0.8f)});
    // A pale ring 1.5 px below the dark one reads as the lit lower lip of an engraved groove.
    c.Stroke(Circle{64, 63.5f, 38}, 1.5f, Solid{kYellow.Lighter(0.5f).Alpha(0.8f)});
    const Polygon star = Star(64, 64, 24, 11, 5);
    // The dark copy goes first, 2 px lower, so that only its lower edges show under the bright
    // star.
    c.Fill(Move(star, 0, 2), Solid{kGoldDark});
    c.Fill(star, Vertical(40, 88, {kYellow.Lighter(0.6f), kGold}));
    return c.ToImage();
}

Image Gem() {
    ArtCanvas c(kSize, kSize);
    const Polygon gem{{{16, 48}, {38, 20}, {90, 20}, {112, 48}, {64, 112}}};
    // Gloss and shade are turned off because the facets painted next supply the light and dark
    // areas.
    Sticker(c, gem, kCyanLight, kBlue, {.outline = 5, .shadowDrop = 5, .shadowBlur = 4.5f, .gloss = 0, .shade = 0});
    // Facets: light table, darker pavilion sides.
    c.Fill(Polygon{{{38, 20}, {90, 20}, {78, 48}, {50, 48}}}, Solid{kWhite.Alpha(0.45f)});
    c.Fill(Polygon{{{16, 48}, {50, 48}, {64, 112}}}, Solid{kCyanLight.Alpha(0.35f)});
    c.Fill(Polygon{{{78, 48}, {112, 48}, {64, 112}}}, Solid{kBlueDark.Alpha(0.35f)});
    c.Fill(Polygon{{{90, 20}, {112, 48}, {78, 48}}}, Solid{kBlueDark.Alpha(0.2f)});
    // These lines lie on the facet seams and repeat the polygon corners above, such as (50, 48)
    // and (78, 48). A moved corner has to be changed in both places.
    for (const Segment& s : {Segment{16, 48, 112, 48, 1.2f}, Segment{50, 48, 64, 112, 1}, Segment{78, 48, 64, 112, 1},
                             Segment{38, 20, 50, 48, 1}, Segment{90, 20, 78, 48, 1}})
        c.Fill(s, Solid{kWhite.Alpha(0.5f)});
    c.Fill(Star(40, 36, 9, 2.2f, 4), Solid{kWhite});
    return c.ToImage();
}

// The points run down the left edge to the tip at (44, 122) and back up the right edge. The
// highlight in Lightning follows the upper left edge, so it depends on these positions.
const Polygon kBolt{{{76, 6}, {28, 70}, {58, 70}, {44, 122}, {100, 50}, {68, 50}, {88, 6}}};

Image Lightning() {
    ArtCanvas c(kSize, kSize);
    Sticker(c, kBolt, kYellow.Lighter(0.3f), kOrange, kIconStyle);
    c.Fill(Polygon{{{74, 14}, {40, 62}, {50, 62}, {80, 14}}}, Solid{kWhite.Alpha(0.55f)});
    return c.ToImage();
}

// One arm in the pose RadialRepeat expects, pointing up from (64, 64). Its two twigs mirror each
// other about x = 64, which keeps the folded copies seamless.
struct SnowArm {
    float Distance(float x, float y) const {
        const float main = Segment{64, 64, 64, 14, 5.5f}.Distance(x, y);
        const float b1 = std::min(Segment{64, 34, 50, 22, 4.5f}.Distance(x, y), Segment{64, 34, 78, 22, 4.5f}.Distance(x, y));
        return std::min(main, b1);
    }
    Rect Bounds() const { return {45, 8, 83, 64}; }
};

struct Snowflake {
    RadialRepeat<SnowArm> arms{SnowArm{}, 64, 64, 6};
    // The smaller of two distances is the distance to their union, so hub and arms get one common
    // outline.
    float Distance(float x, float y) const { return std::min(arms.Distance(x, y), Circle{64, 64, 11}.Distance(x, y)); }
    // Arm tips reach 50 + 5.5 = 55.5 from the centre, or 8.5 to 119.5, which this box encloses.
    // The twigs end nearer in.
    Rect Bounds() const { return {8, 8, 120, 120}; }
};

Image SnowflakeIcon() {
    ArtCanvas c(kSize, kSize);
    Sticker(c, Snowflake{}, kWhite, kIce.Mix(kIceDeep, 0.4f), {.outline = 5, .shadowDrop = 5, .shadowBlur = 4.5f, .gloss = 0, .shade = 0.15f});
    c.Fill(Circle{64, 64, 6}, Solid{kIceDeep.Alpha(0.5f)});
    return c.ToImage();
}

Image Force() {
    // A dumbbell, turned up to the right.
    ArtCanvas c(kSize, kSize);
    const float turn = -0.45f;
    // Grip, two large plates and two small end plates are joined before turning, so the whole
    // dumbbell is outlined as one piece.
    auto bell = Turn(Or(Or(RoundRect{30, 58, 98, 70, 6}, Or(RoundRect{14, 34, 32, 94, 8}, RoundRect{96, 34, 114, 94, 8})),
                        Or(RoundRect{4, 46, 16, 82, 5}, RoundRect{112, 46, 124, 82, 5})),
                     64, 64, turn);
    Sticker(c, bell, kRed.Lighter(0.2f), kRedDark, kIconStyle);
    // The steel grip fits between the large plates (32 to 96) and is 1 px slimmer than the grip
    // underneath. It has to use the same turn and pivot as the bell to stay on it.
    auto bar = Turn(RoundRect{32, 59, 96, 69, 5}, 64, 64, turn);
    // The gradient stays vertical on the canvas while the bar is tilted. The turned bar spans
    // roughly y = 46 to 82, inside the 40 to 90 range.
    c.Fill(bar, Vertical(40, 90, {kSteel.Lighter(0.4f), kSteelDark}));
    return c.ToImage();
}

struct X2Glyph {
    float Distance(float x, float y) const {
        const float ex = std::min(Segment{14, 46, 50, 94, 8}.Distance(x, y), Segment{50, 46, 14, 94, 8}.Distance(x, y));
        // The "2": an arc over the top, a diagonal down to the left, a flat base.
        const float top = Arc{88, 50, 17, -kPi * 1.05f, kPi * 0.2f, 15}.Distance(x, y);
        const float diag = Segment{101, 62, 70, 96, 7.5f}.Distance(x, y);
        const float base = Segment{70, 96, 110, 96, 7.5f}.Distance(x, y);
        return std::min({ex, top, diag, base});
    }
    // Has to enclose every stroke with its half-width: the base reaches 96 + 7.5 = 103.5 downwards
    // and 117.5 to the right. Check it after moving any point.
    Rect Bounds() const { return {4, 24, 120, 106}; }
};

Image X2() {
    ArtCanvas c(kSize, kSize);
    Sticker(c, X2Glyph{}, kGreenLight, kGreenDark, kIconStyle);
    return c.ToImage();
}

// Shared by the closed and the open chest, so both boxes match. It's opaque where it is drawn,
// which makes its place in the drawing order matter to the callers.
void ChestBody(ArtCanvas& c) {
    const RoundRect box{14, 58, 114, 112, 10};
    Sticker(c, box, kWood, kWoodDark, kIconStyle);
    for (float x : {30.f, 92.f}) c.Fill(RoundRect{x, 58, x + 8, 112, 2}, Vertical(58, 112, {kYellow, kGoldDark}));
    c.Fill(RoundRect{14, 58, 114, 66, 2}, Solid{kInk.Alpha(0.35f)});
}

Image Chest() {
    ArtCanvas c(kSize, kSize);
    ChestBody(c);
    const RoundRect lid{14, 26, 114, 64, 22};
    // The lid is cut straight at y = 62, so it overlaps the top of the box, at 58, by 4 px and no
    // gap shows between them.
    auto lidShape = And(lid, RoundRect{14, 26, 114, 62, 2});
    Sticker(c, lidShape, kWood.Lighter(0.15f), kWoodDark, kIconStyle);
    // The bands use the same x positions as those in ChestBody so they run on across the lid. They
    // start above it, at y = 20, and the And trims them to its curved top.
    for (float x : {30.f, 92.f}) c.Fill(And(lidShape, RoundRect{x, 20, x + 8, 64, 1}), Vertical(26, 62, {kYellow, kGoldDark}));
    // Lock plate with a keyhole.
    c.Fill(RoundRect{50, 48, 78, 78, 6}, Solid{kInk});
    c.Fill(RoundRect{53, 51, 75, 75, 4}, Vertical(51, 75, {kYellow.Lighter(0.3f), kGoldDark}));
    c.Fill(Or(Circle{64, 60, 4}, Segment{64, 60, 64, 69, 2}), Solid{kInk});
    return c.ToImage();
}

Image ChestOpen() {
    // Painted strictly from back to front: light, rays, lid, coins, box, lock. Each layer hides
    // the lower part of the one behind it.
    ArtCanvas c(kSize, kSize);
    // Light rising out of the chest.
    c.Glow(Ellipse{64, 50, 34, 16}, kYellow.Alpha(0.7f), 28, Blend::Over);
    for (int i = 0; i < 5; ++i) {
        // Five rays at -0.9, -0.45, 0, 0.45 and 0.9 radians, a symmetric fan about the pivot (64,
        // 56). Each is 8 px wide at the chest and 16 px at the far end.
        const float a = -0.9f + 0.45f * float(i);
        c.FillSoft(Turn(Polygon{{{60, 56}, {68, 56}, {72, 6}, {56, 6}}}, 64, 56, a), Solid{kYellow.Lighter(0.5f).Alpha(0.45f)}, 2);
    }
    // The open lid, seen from inside, leaning back.
    const Polygon lid{{{20, 48}, {108, 48}, {100, 14}, {28, 14}}};
    // Growing the outline by 3 softens the corners. The lid stands behind everything else, so it
    // gets no drop shadow.
    Sticker(c, Grow(lid, 3), kWoodDark.Lighter(0.1f), kWoodDark.Darker(0.3f), {.outline = 5, .shadowDrop = 0, .shadowBlur = 0, .gloss = 0, .shade = 0});
    // Treasure heaped in the box.
    for (auto [x, y] : {std::pair{44.f, 56.f}, {64.f, 50.f}, {84.f, 56.f}, {54.f, 60.f}, {74.f, 60.f}}) {
        // Each coin brings its own ink disc, 2.5 px wider than the gold, so overlapping coins stay
        // separate. The two front coins come last in the list and cover the three behind.
        c.Fill(Circle{x, y, 11}, Solid{kInk});
        c.Fill(Circle{x, y, 8.5f}, Vertical(y - 9, y + 9, {kYellow.Lighter(0.4f), kGoldDark}));
    }
    // The box is drawn after the coins to hide their lower parts: it begins at y = 58, while the
    // middle coin rises to 39.
    ChestBody(c);
    // The plate sits lower than on the closed chest, entirely on the box, because the lid is no
    // longer there to share it.
    c.Fill(RoundRect{50, 66, 78, 88, 5}, Solid{kInk});
    c.Fill(RoundRect{53, 69, 75, 85, 3}, Vertical(69, 85, {kYellow.Lighter(0.3f), kGoldDark}));
    c.Fill(Star(98, 30, 10, 2.5f, 4), Solid{kWhite});
    c.Fill(Star(30, 34, 7, 1.8f, 4), Solid{kWhite});
    return c.ToImage();
}

Image StarIcon() {
    ArtCanvas c(kSize, kSize);
    // Growing by 4 rounds the sharp tips and brings the outer radius to 58.
    const auto star = Grow(Star(64, 68, 54, 24, 5), 4);
    Sticker(c, star, kYellow.Lighter(0.25f), kGold.Mix(kOrange, 0.5f), kIconStyle);
    return c.ToImage();
}

Image Trophy() {
    ArtCanvas c(kSize, kSize);
    // The cup is a circle cut flat at y = 14, leaving a bowl that bottoms out at 70, where the
    // stem begins. The stem runs 2 px into the base, and the handles sit 38 px either side of the
    // centre. Joining them all avoids outlines at the seams.
    auto cup = Or(Or(And(Circle{64, 30, 40}, RoundRect{24, 14, 104, 90, 2}), RoundRect{56, 70, 72, 100, 3}),
                  Or(RoundRect{36, 98, 92, 114, 5}, Or(Ring(Circle{26, 44, 14}, 8), Ring(Circle{102, 44, 14}, 8))));
    Sticker(c, cup, kYellow.Lighter(0.2f), kGoldDark, kIconStyle);
    c.Fill(Star(64, 44, 16, 7, 5), Solid{kYellow.Lighter(0.6f)});
    c.Fill(RoundRect{40, 101, 88, 104, 1.5f}, Solid{kGoldDark.Alpha(0.7f)});
    return c.ToImage();
}

Image Gift() {
    ArtCanvas c(kSize, kSize);
    // Bow loops behind the lid.
    auto bow = Or(Turn(Ellipse{48, 28, 18, 11}, 48, 28, 0.5f), Turn(Ellipse{80, 28, 18, 11}, 80, 28, -0.5f));
    Sticker(c, bow, kYellow, kGold, {.outline = 5, .shadowDrop = 0, .shadowBlur = 0, .gloss = 0.3f, .shade = 0.15f});
    // Box after bow, lid after box: the lid's lower edge at 62 covers the box's top at 58, and the
    // lid hides the lower parts of the loops.
    Sticker(c, RoundRect{18, 58, 110, 114, 8}, kPink, kPinkDark, kIconStyle);
    Sticker(c, RoundRect{12, 40, 116, 62, 7}, kPinkLight, kPink, {.outline = 5, .shadowDrop = 3, .shadowBlur = 3, .gloss = 0.4f, .shade = 0.1f});
    // One ribbon from the top of the lid to the bottom of the box, drawn after both so it crosses
    // the seam unbroken.
    c.Fill(RoundRect{56, 40, 72, 114, 2}, Vertical(40, 114, {kYellow, kGold}));
    c.Fill(Circle{64, 38, 9}, Solid{kInk});
    c.Fill(Circle{64, 38, 6}, Solid{kYellow});
    return c.ToImage();
}

Image Calendar() {
    ArtCanvas c(kSize, kSize);
    Sticker(c, RoundRect{14, 22, 114, 116, 12}, kWhite, Rgba::Hex(0xE6DDF7), {.outline = 5, .shadowDrop = 5, .shadowBlur = 4.5f, .gloss = 0, .shade = 0.1f});
    // Intersecting the page with a square-cornered rectangle keeps the page's rounded top corners
    // and gives the header a straight lower edge.
    c.Fill(And(RoundRect{14, 22, 114, 116, 12}, RoundRect{14, 22, 114, 48, 0}), Vertical(22, 48, {kRed.Lighter(0.2f), kRedDark}));
    // Covers the header's lower edge at y = 48 with a thin dark line.
    c.Fill(RoundRect{14, 46, 114, 49, 0}, Solid{kInk.Alpha(0.6f)});
    for (float x : {40.f, 88.f}) {
        c.Fill(RoundRect{x - 6, 10, x + 6, 34, 6}, Solid{kInk});
        c.Fill(RoundRect{x - 3, 13, x + 3, 31, 3}, Vertical(13, 31, {kSteel, kSteelDark}));
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Cell centres fall at x = 28, 52, 76, 100 and y = 62, 80, 98. The highlighted one,
            // row 1 and column 2, is at (76, 80).
            const float x = 28 + float(col) * 24, y = 62 + float(row) * 18;
            const bool today = row == 1 && col == 2;
            c.Fill(RoundRect{x - 7, y - 6, x + 7, y + 6, 3}, Solid{today ? kGreen : Rgba::Hex(0xC9BEE6)});
        }
    return c.ToImage();
}

Image UpgradeArrow() {
    ArtCanvas c(kSize, kSize);
    const auto arrow = Grow(Polygon{{{64, 10}, {112, 62}, {84, 62}, {84, 112}, {44, 112}, {44, 62}, {16, 62}}}, 3);
    Sticker(c, arrow, kGreenLight, kGreenDark, kIconStyle);
    return c.ToImage();
}

Image Video() {
    ArtCanvas c(kSize, kSize);
    Sticker(c, RoundRect{10, 26, 118, 102, 18}, kPink, kPinkDark, kIconStyle);
    c.Fill(Grow(Polygon{{{52, 46}, {84, 64}, {52, 82}}}, 4), Solid{kInk.Alpha(0.35f)});
    c.Fill(Grow(Polygon{{{52, 44}, {82, 62}, {52, 80}}}, 4), Solid{kWhite});
    return c.ToImage();
}

Image Lock() {
    ArtCanvas c(kSize, kSize);
    // From pi to 2 pi is the upper half circle, as y points down. It ends at (38, 52) and (90,
    // 52), where the straight legs start. The arc widths 20 and 10 are full widths, matching the
    // legs' half-widths of 10 and 5.
    c.Fill(Arc{64, 52, 26, kPi, 2 * kPi, 20}, Solid{kInk});
    c.Fill(Arc{64, 52, 26, kPi, 2 * kPi, 10}, Vertical(20, 60, {kSteel.Lighter(0.4f), kSteelDark}));
    c.Fill(Segment{38, 52, 38, 62, 10}, Solid{kInk});
    c.Fill(Segment{90, 52, 90, 62, 10}, Solid{kInk});
    c.Fill(Segment{38, 52, 38, 62, 5}, Solid{kSteel});
    c.Fill(Segment{90, 52, 90, 62, 5}, Solid{kSteelDark});
    // Drawn after the shackle so the body, starting at y = 56, hides the ends of the legs.
    Sticker(c, RoundRect{20, 56, 108, 116, 14}, kYellow, kGoldDark, kIconStyle);
    c.Fill(Or(Circle{64, 80, 8}, Polygon{{{59, 82}, {69, 82}, {72, 100}, {56, 100}}}), Solid{kInk});
    return c.ToImage();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Interface glyphs

template <class S>
Image Glyph(const S& shape) {
    // For glyphs that are a single white shape. Those with extra details, such as Home and
    // Settings, make the same Sticker call themselves because they need to keep drawing on the
    // canvas.
    ArtCanvas c(kSize, kSize);
    Sticker(c, shape, kWhite, Rgba::Hex(0xE2DAF5), kGlyphStyle);
    return c.ToImage();
}

Image Play() { return Glyph(Grow(Polygon{{{40, 26}, {100, 64}, {40, 102}}}, 8)); }

Image Home() {
    ArtCanvas c(kSize, kSize);
    // The roof comes down to y = 60 and the walls start at 52; the overlap lets the two merge into
    // one outline.
    auto house = Or(Grow(Polygon{{{64, 14}, {116, 60}, {12, 60}}}, 4), RoundRect{26, 52, 102, 112, 6});
    Sticker(c, house, kWhite, Rgba::Hex(0xE2DAF5), kGlyphStyle);
    c.Fill(RoundRect{54, 76, 74, 112, 5}, Vertical(76, 112, {kPurple, kPurpleDark}));
    return c.ToImage();
}

struct GearTooth {
    // The tooth is centred on x = 64, as the folding in RadialRepeat needs. It reaches down to y =
    // 40, well inside the gear's disc, whose top is at 24, so no gap opens at the root.
    float Distance(float x, float y) const { return RoundRect{55, 8, 73, 40, 4}.Distance(x, y); }
    Rect Bounds() const { return {55, 8, 73, 40}; }
};

Image Settings() {
    ArtCanvas c(kSize, kSize);
    // The hole is cut from the finished union; cutting it from the disc alone would let a later
    // shape fill it again.
    auto gear = Cut(Or(Around(GearTooth{}, 8), Circle{64, 64, 40}), Circle{64, 64, 15});
    Sticker(c, gear, kWhite, Rgba::Hex(0xE2DAF5), kGlyphStyle);
    c.Stroke(Circle{64, 64, 15}, 5, Solid{kInk});
    return c.ToImage();
}

Image Music() {
    auto heads = Or(Turn(Ellipse{40, 96, 17, 12}, 40, 96, -0.4f), Turn(Ellipse{92, 84, 17, 12}, 92, 84, -0.4f));
    // The right note is the left one shifted by (52, -12), heads and stems alike. The beam rises
    // 14 px over 62, nearly the same slope, and covers both stem tops.
    auto stems = Or(RoundRect{48, 28, 58, 96, 3}, RoundRect{100, 16, 110, 84, 3});
    auto beam = Polygon{{{48, 24}, {110, 10}, {110, 32}, {48, 46}}};
    return Glyph(Or(Or(heads, stems), beam));
}

struct Speaker {
    float Distance(float x, float y) const {
        const float body = Grow(Polygon{{{14, 48}, {36, 48}, {64, 22}, {64, 106}, {36, 80}, {14, 80}}}, 4).Distance(x, y);
        // Both waves are arcs about (66, 64), spread evenly around angle 0, which points right,
        // away from the cone.
        const float w1 = Arc{66, 64, 24, -0.9f, 0.9f, 9}.Distance(x, y);
        const float w2 = Arc{66, 64, 44, -0.85f, 0.85f, 9}.Distance(x, y);
        return std::min({body, w1, w2});
    }
    Rect Bounds() const { return {8, 16, 120, 112}; }
};
Image Sound() { return Glyph(Speaker{}); }

struct Phone {
    float Distance(float x, float y) const {
        const float body = RoundRect{42, 14, 86, 114, 10}.Distance(x, y);
        // Starts larger than any distance on this canvas, so the first segment always replaces it.
        float zig = 1e9f;
        for (float side : {-1.f, 1.f}) {
            // Side -1 gives x = 30 and 16, side 1 gives 98 and 112: the same zigzag mirrored about
            // the phone, with the outer bends away from it.
            const float x0 = 64 + side * 34, x1 = 64 + side * 48;
            zig = std::min({zig, Segment{x0, 36, x1, 50, 4}.Distance(x, y), Segment{x1, 50, x0, 64, 4}.Distance(x, y),
                            Segment{x0, 64, x1, 78, 4}.Distance(x, y), Segment{x1, 78, x0, 92, 4}.Distance(x, y)});
        }
        return std::min(body, zig);
    }
    Rect Bounds() const { return {10, 10, 118, 118}; }
};

Image Vibration() {
    ArtCanvas c(kSize, kSize);
    Sticker(c, Phone{}, kWhite, Rgba::Hex(0xE2DAF5), kGlyphStyle);
    c.Fill(RoundRect{49, 24, 79, 96, 4}, Vertical(24, 96, {kBlue, kPurpleDark}));
    c.Fill(Circle{64, 105, 3.5f}, Solid{kInk.Alpha(0.6f)});
    return c.ToImage();
}

Image Close() {
    ArtCanvas c(kSize, kSize);
    Sticker(c, Circle{64, 62, 52}, kRed.Lighter(0.15f), kRedDark, kIconStyle);
    auto x = Or(Segment{42, 40, 86, 84, 9}, Segment{86, 40, 42, 84, 9});
    // The cross is drawn twice from one shape, first as a dark copy 3 px lower, then in white on
    // top.
    c.Fill(Move(x, 0, 3), Solid{kInk.Alpha(0.4f)});
    c.Fill(x, Solid{kWhite});
    return c.ToImage();
}

struct ShareShape {
    float Distance(float x, float y) const {
        const float dots = std::min({Circle{92, 28, 17}.Distance(x, y), Circle{32, 64, 17}.Distance(x, y), Circle{92, 100, 17}.Distance(x, y)});
        const float links = std::min(Segment{92, 28, 32, 64, 5}.Distance(x, y), Segment{32, 64, 92, 100, 5}.Distance(x, y));
        return std::min(dots, links);
    }
    // The box is set by the dots alone: 32 - 17 = 15, 28 - 17 = 11, 92 + 17 = 109 and 100 + 17 =
    // 117. The links stay inside it.
    Rect Bounds() const { return {15, 11, 109, 117}; }
};
Image Share() { return Glyph(ShareShape{}); }

struct HandShape {
    float Distance(float x, float y) const {
        const float finger = Segment{54, 18, 54, 70, 11}.Distance(x, y);
        const float palm = RoundRect{40, 58, 100, 112, 16}.Distance(x, y);
        // Two discs rising above the palm's top edge at y = 58 suggest curled fingers beside the
        // pointing one.
        const float knuckles = std::min({Circle{74, 64, 11}.Distance(x, y), Circle{91, 68, 10}.Distance(x, y)});
        const float thumb = Segment{42, 84, 26, 70, 10}.Distance(x, y);
        return std::min({finger, palm, knuckles, thumb});
    }
    // Fits the fingertip exactly, 18 - 11 = 7, and the thumb, 26 - 10 = 16.
    Rect Bounds() const { return {16, 7, 111, 112}; }
};

Image Hand() {
    ArtCanvas c(kSize, kSize);
    Sticker(c, HandShape{}, kWhite, Rgba::Hex(0xE8E0F8), kGlyphStyle);
    // Creases between the curled fingers and a cuff.
    for (float x : {65.f, 83.f}) c.Fill(Segment{x, 62, x, 74, 1.4f}, Solid{kInk.Alpha(0.7f)});
    c.Fill(Segment{44, 90, 52, 84, 1.4f}, Solid{kInk.Alpha(0.6f)});
    c.Fill(RoundRect{44, 102, 96, 112, 3}, Solid{kBlue});
    return c.ToImage();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] The bird

Image Bird() {
    ArtCanvas c(kSize, kSize);
    auto tuft = Or(Turn(Ellipse{60, 22, 6, 13}, 60, 22, -0.35f), Turn(Ellipse{72, 22, 5, 11}, 72, 22, 0.45f));
    auto tail = Polygon{{{18, 70}, {2, 58}, {6, 84}}};
    // Body, tuft and tail form one silhouette with a single outline. The tail only just joins: its
    // corner at x = 18 grows by 3 to 21, while the body's left edge is at 20.
    auto body = Or(Or(Circle{64, 70, 44}, tuft), Grow(tail, 3));
    Sticker(c, body, kCyan, kBlue, {.outline = 5, .shadowDrop = 4, .shadowBlur = 4, .gloss = 0.35f, .shade = 0.2f});
    // Belly, wing, cheek, eye, beak.
    c.Fill(And(Circle{64, 70, 44}, Ellipse{74, 92, 30, 24}), Solid{kCyanLight.Lighter(0.4f)});
    // Ink first, then a smaller coloured ellipse on top, leaves the wing an outline about 3 px
    // wide.
    c.Fill(Turn(Ellipse{40, 80, 18, 12}, 40, 80, 0.5f), Solid{kInk});
    c.Fill(Turn(Ellipse{40, 79, 14.5f, 9}, 40, 79, 0.5f), Vertical(70, 90, {kBlue.Lighter(0.2f), kBlueDark}));
    c.Fill(Circle{80, 58, 14}, Solid{kInk});
    c.Fill(Circle{80, 58, 11}, Solid{kWhite});
    // The pupil sits 3 px right of the eye's centre, so the bird looks towards its beak.
    c.Fill(Circle{83, 59, 6.5f}, Solid{kInk});
    c.Fill(Circle{85, 56, 2.5f}, Solid{kWhite});
    c.Fill(Ellipse{88, 76, 7, 4.5f}, Solid{kPink.Alpha(0.55f)});
    const Polygon beak{{{98, 62}, {122, 68}, {98, 76}}};
    // The beak is outlined by hand instead of joining the body shape, so its ink edge also shows
    // where it crosses the face.
    c.Fill(Grow(beak, 4), Solid{kInk});
    c.Fill(beak, Vertical(62, 76, {kYellow, kOrange}));
    return c.ToImage();
}

}  // namespace

// Appends to the list without clearing it, pairing each name with a freshly painted picture. The
// bird is the one entry without the "icon/" prefix, though it has the same size.
void PaintIcons(ArtList& out) {
    out.emplace_back("icon/coin", Coin());
    out.emplace_back("icon/gem", Gem());
    out.emplace_back("icon/lightning", Lightning());
    out.emplace_back("icon/snowflake", SnowflakeIcon());
    out.emplace_back("icon/force", Force());
    out.emplace_back("icon/x2", X2());
    out.emplace_back("icon/chest", Chest());
    out.emplace_back("icon/chest-open", ChestOpen());
    out.emplace_back("icon/star", StarIcon());
    out.emplace_back("icon/trophy", Trophy());
    out.emplace_back("icon/play", Play());
    out.emplace_back("icon/home", Home());
    out.emplace_back("icon/settings", Settings());
    out.emplace_back("icon/music", Music());
    out.emplace_back("icon/sound", Sound());
    out.emplace_back("icon/vibration", Vibration());
    out.emplace_back("icon/close", Close());
    out.emplace_back("icon/video", Video());
    out.emplace_back("icon/lock", Lock());
    out.emplace_back("icon/share", Share());
    out.emplace_back("icon/gift", Gift());
    out.emplace_back("icon/calendar", Calendar());
    out.emplace_back("icon/upgrade", UpgradeArrow());
    out.emplace_back("icon/hand", Hand());
    out.emplace_back("bird", Bird());
}
