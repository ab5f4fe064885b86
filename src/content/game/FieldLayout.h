// Where things are on the play field, in world units (camera orthographic size 5: the screen
// is 5.625 × 10 units, origin at its centre). Tuned by playing: with the ball's gravity scale
// the bottom bar's push lifts the ball about 60% of the way to the top bars, so a tap or two
// near the top of a bounce reaches them.
#pragma once
#include "platform/Coordinates.h"

namespace field {
constexpr float kCameraSize = 5;

/// The walls stand 10 units tall (the view's height); they are drawn as tall as the background,
/// for screens taller than 9:16 that show more of the world above and below the field.
constexpr float kWallX = 2.7f, kWallWidth = 0.25f, kWallHeight = 10;
constexpr float kInnerWidth = 2 * kWallX - kWallWidth;          // between the walls

constexpr float kBottomBarY = -3.2f;
constexpr float kTopBarY = 3.0f;
constexpr float kBarThickness = 0.3f;
constexpr float kTopBarWidth = 2.1f;
constexpr float kTopBarX = 1.45f;                               // ± centre of the top bars
constexpr float kTopPieceWidth = 0.8f;
constexpr float kZoneThickness = 0.5f;
/// The walls and the top piece draw over the bars (order 2), so a swaying bar slides into them
/// instead of across them; saws that guard a wall draw over it.
constexpr int kWallOrder = 4;

// The perfect zone: a pad on the bottom bar, wider than the ball and standing proud of the
// bar, so that a ball landing on it, even half over its edge, touches nothing else first.
constexpr float kPerfectWidth = 0.62f;
constexpr float kPerfectRise = 0.15f;   ///< above the bar's top

constexpr float kBallRadius = 0.25f;
constexpr float kBallGravityScale = 0.55f;
constexpr Vector3 kBallStart{0, 0.864f, -4.26f};

constexpr float kSawSize = 0.62f;

/// The height of the background's 9:16 part: it covers the view on the main screen and raised
/// by 1.24 on the prestige screen, and, on the main screen, a view as tall as 20:9 (12.5 units);
/// its ground below covers the bottom of such a view on the prestige screen.
constexpr float kBackgroundHeight = 12.8f;
constexpr float kSawRadius = 0.26f;

/// A saw's run: back and forth at an even speed across (along x) or up and down, `reach` either
/// side of `centre`, once every `period` seconds, spinning all the while.
struct SawTrack {
    Vector2 centre;
    float reach, period;
    bool across;
    int order;   ///< sorting order: 0 draws it under the walls, for a saw that hides in one
};
// Every saw slides out of a wall and back in, out for less than half of its run, so when to act
// is the player's choice. A tap pushes up and to the left, and a swipe throws the ball the way
// the finger moved: the saws punish throws at a bar's outer end and a ball left to bounce on its
// own, not every move. The bottom saw guards the left wall low down (a ball left alone meets it
// after a few bounces), the top-left saw the left wall under its bar, the top-right saw only
// peeks out of the right wall under its bar. Their reaches share the deaths out between them:
// the bottom saw sits high enough that a ball thrown hard at the bottom bar, off the left wall,
// passes under it, and the top-left one comes out a little less far than the bottom one.
constexpr SawTrack kSawBas{{-kWallX - 0.17f, -0.45f}, 0.6f, 3.7f, true, 0};
constexpr SawTrack kSawHautG{{-kWallX - 0.17f, 2.15f}, 0.42f, 2.31f, true, 0};
constexpr SawTrack kSawHautD{{kWallX + 0.17f, 2.0f}, 0.15f, 2.34f, true, 0};

/// What the game's camera (at the origin) shows, for HUD pieces placed beside the field.
constexpr CameraView kView = CameraView::Of({0, 0}, kCameraSize);
}  // namespace field
