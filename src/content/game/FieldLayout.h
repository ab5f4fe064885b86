// Where things are on the play field, in world units (camera orthographic size 5: the screen
// is 5.625 × 10 units, origin at its centre). Tuned by playing: with the ball's gravity scale
// the bottom bar's push lifts the ball about 60% of the way to the top bars, so a tap or two
// near the top of a bounce reaches them.
#pragma once
#include "platform/Coordinates.h"

namespace field {
constexpr float kCameraSize = 5;

constexpr float kWallX = 2.7f, kWallWidth = 0.25f, kWallHeight = 10;
constexpr float kInnerWidth = 2 * kWallX - kWallWidth;          // between the walls

constexpr float kBottomBarY = -3.2f;
constexpr float kTopBarY = 3.0f;
constexpr float kBarThickness = 0.3f;
constexpr float kTopBarWidth = 2.1f;
constexpr float kTopBarX = 1.45f;                               // ± centre of the top bars
constexpr float kTopPieceWidth = 0.8f;
constexpr float kZoneThickness = 0.5f;

constexpr float kBallRadius = 0.25f;
constexpr float kBallGravityScale = 0.55f;
constexpr Vector3 kBallStart{0, 0.864f, -4.26f};

constexpr float kSawSize = 0.62f;

/// The background's height: it covers the view on the main screen and raised by 1.24 on the
/// prestige screen.
constexpr float kBackgroundHeight = 12.8f;
constexpr float kSawRadius = 0.26f;

/// What the game's camera (at the origin) shows, for HUD pieces placed beside the field.
constexpr CameraView kView = CameraView::Of({0, 0}, kCameraSize);
}  // namespace field
