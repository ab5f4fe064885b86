// The one palette every picture of the game is drawn from: night-neon candy, saturated hues on
// deep plum, outlined in one ink colour.
#pragma once
#include "content/art/ArtCanvas.h"

namespace palette {

// Buttons and the panel fill their whole outer shape with this and lay smaller faces on top, so
// the outline is the margin left showing.
constexpr Rgba kInk = Rgba::Hex(0x2A1745);          // outlines, the darkest shade of anything
// Carries its own opacity, 0.42, because ShadowBehind is handed it unchanged.
constexpr Rgba kShadow = Rgba::Hex(0x120726, 0.42f);
constexpr Rgba kWhite = Rgba::Hex(0xFFFFFF);
constexpr Rgba kCream = Rgba::Hex(0xFFF6E8);

constexpr Rgba kNight0 = Rgba::Hex(0x140E30);
constexpr Rgba kNight1 = Rgba::Hex(0x2A1A5A);
constexpr Rgba kNight2 = Rgba::Hex(0x4B2C8C);

// As three evenly spaced stops, light, base and dark land at t = 0, 0.5 and 1: on the chunk's
// gradient from y = 5 to 27, this base sits at y = 16.
constexpr Rgba kPink = Rgba::Hex(0xFF4FA3);
constexpr Rgba kPinkLight = Rgba::Hex(0xFF9ACB);
constexpr Rgba kPinkDark = Rgba::Hex(0xC2277A);
// Also the light top of the blue button, so a change here shifts that gradient too.
constexpr Rgba kCyan = Rgba::Hex(0x38E1FF);
constexpr Rgba kCyanLight = Rgba::Hex(0xA8F5FF);
constexpr Rgba kBlue = Rgba::Hex(0x3B7BFF);
constexpr Rgba kBlueDark = Rgba::Hex(0x2445B5);
constexpr Rgba kGreen = Rgba::Hex(0x45D86B);
constexpr Rgba kGreenLight = Rgba::Hex(0xA6F57A);
constexpr Rgba kGreenDark = Rgba::Hex(0x1E9A55);
constexpr Rgba kYellow = Rgba::Hex(0xFFDD3D);
constexpr Rgba kGold = Rgba::Hex(0xFFB52E);
constexpr Rgba kGoldDark = Rgba::Hex(0xD47A18);
constexpr Rgba kOrange = Rgba::Hex(0xFF8A34);
constexpr Rgba kOrangeDark = Rgba::Hex(0xD85A1E);
constexpr Rgba kRed = Rgba::Hex(0xFF4D5E);
constexpr Rgba kRedDark = Rgba::Hex(0xC22446);
constexpr Rgba kPurple = Rgba::Hex(0x9B5CFF);
constexpr Rgba kPurpleDark = Rgba::Hex(0x5E2FC2);
constexpr Rgba kIce = Rgba::Hex(0xBDF6FF);
constexpr Rgba kIceDeep = Rgba::Hex(0x5CC4F0);
// Every saw's bolts and hub cap use this, whatever its blade colours.
constexpr Rgba kSteel = Rgba::Hex(0xCBD3EA);
constexpr Rgba kSteelDark = Rgba::Hex(0x6B7494);
constexpr Rgba kWood = Rgba::Hex(0xB8672E);
constexpr Rgba kWoodDark = Rgba::Hex(0x7A3A1C);

}  // namespace palette
