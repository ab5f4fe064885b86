#include "content/art/AppIcon.h"
#include <algorithm>
#include "content/art/ArtStyle.h"

Image AppIcon(int size) {
    using namespace palette;
    size = std::max(size, 16);
    ArtCanvas c(size, size);
    // Everything is laid out on a 512 grid and scaled; the outlines keep at least a pixel.
    const float k = float(size) / 512.f;
    auto at = [k](float v) { return v * k; };
    StickerStyle style;
    style.outline = std::max(1.f, at(14));
    style.shadowDrop = std::max(1.f, at(12));
    style.shadowBlur = std::max(0.5f, at(12));

    const RoundRect tile{at(16), at(16), at(496), at(496), at(96)};
    c.Fill(tile, Radial(at(200), at(150), at(460), {kNight2, kNight1, kNight0}));
    c.Stroke(Grow(tile, -std::max(0.5f, at(5))), std::max(1.f, at(10)), Solid{kInk.Alpha(0.7f)});

    // The saw, behind the ball, upper right.
    const Polygon saw = Star(at(372), at(150), at(88), at(62), 10, 0.2f);
    Sticker(c, saw, kSteel, kSteelDark, style);
    c.Fill(Circle{at(372), at(150), at(22)}, Solid{kInk});

    // The bottom bar with its glowing pad.
    const RoundRect bar{at(70), at(382), at(442), at(436), at(26)};
    Sticker(c, bar, kCyanLight, kCyan, style);
    const RoundRect pad{at(206), at(388), at(306), at(430), at(18)};
    c.Glow(pad, kYellow.Alpha(0.5f), at(24));
    c.Fill(pad, Solid{kYellow});

    // The ball, in the air above the pad.
    const Circle ball{at(232), at(246), at(104)};
    c.Glow(ball, kPink.Alpha(0.35f), at(40));
    Sticker(c, ball, kPinkLight, kPinkDark, style);
    c.Fill(Circle{at(196), at(204), at(26)}, Solid{kWhite.Alpha(0.8f)});

    c.Mask(tile);
    return c.ToImage();
}
