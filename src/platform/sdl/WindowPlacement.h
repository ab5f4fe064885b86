// Where the window opens and how big: the first window is the largest 9:16 window the usable
// area of its display holds (panels and docks left out, the frame counted), centred; later
// launches reopen the window where the player left it, pulled back on screen and shrunk to
// fit when the screen has changed. No SDL here: the loop asks SDL for the numbers.
#pragma once
#include <optional>
#include <string>

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool operator==(const PixelRect&) const = default;
};

/// The window frame's thickness on each side (title bar on top), from the window manager.
struct FrameBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

/// What is remembered between launches: the windowed area (client area, screen points) and
/// whether the window was fullscreen.
struct SavedWindow {
    PixelRect area;
    bool fullscreen = false;
};

namespace WindowPlacement {

constexpr int kMinWidth = 90, kMinHeight = 160;

/// The largest w × h with w:h = 9:16 inside `width` × `height` (at least the minimum size).
PixelRect LargestPortrait(int width, int height);

/// The client area for a first window inside `usable`: `wanted` (a size asked for, 0 × 0 for
/// none) scaled down to fit keeping its shape, or the largest 9:16 size; centred.
PixelRect First(const PixelRect& usable, const FrameBorders& frame, int wantedWidth = 0, int wantedHeight = 0);

/// `area` shrunk to fit `usable` with its frame and moved so that all of it is on screen.
PixelRect OnScreen(const PixelRect& area, const PixelRect& usable, const FrameBorders& frame);

/// "x y w h fullscreen" lines as written by Format; nullopt when the text is not one.
std::optional<SavedWindow> Parse(const std::string& text);
std::string Format(const SavedWindow& saved);

/// The file's contents, nullopt when it is missing or unreadable.
std::optional<SavedWindow> Load(const std::string& path);
/// Writes through a temporary file and a rename, making the folder; false when it cannot.
bool Save(const std::string& path, const SavedWindow& saved);

}  // namespace WindowPlacement
