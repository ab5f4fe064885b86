// Turns SDL's pointer coordinates (window points, origin top left) into the engine's screen
// pixels (drawable pixels, origin bottom left). On a high-DPI display the drawable is larger
// than the window, so both axes are scaled by their own ratio.
#pragma once
#include "platform/Coordinates.h"

struct WindowMapping {
    int windowWidth = 1, windowHeight = 1;       ///< SDL_GetWindowSize, points
    int drawableWidth = 1, drawableHeight = 1;   ///< SDL_GetRendererOutputSize, pixels

    float ScaleX() const { return windowWidth > 0 ? float(drawableWidth) / float(windowWidth) : 1.f; }
    float ScaleY() const { return windowHeight > 0 ? float(drawableHeight) / float(windowHeight) : 1.f; }

    /// A mouse position (whole window points): the centre of that point's pixels.
    ScreenPoint MouseToScreen(int x, int y) const {
        return {(float(x) + 0.5f) * ScaleX(), float(drawableHeight) - (float(y) + 0.5f) * ScaleY()};
    }
    /// A touch position, 0…1 across the window from its top left.
    ScreenPoint TouchToScreen(float nx, float ny) const {
        return {nx * float(drawableWidth), float(drawableHeight) - ny * float(drawableHeight)};
    }
};
