/*
 * Works out where a window's client area goes, and turns the remembered placement into text and
 * back. First and OnScreen both subtract the frame from the usable area, settle the size, and only
 * then the position, which depends on that size. Save writes what Format produces and Load hands
 * the file's text to Parse, so a key changed in one must change in the other.
 */
#include "platform/sdl/WindowPlacement.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "platform/AtomicFile.h"

namespace WindowPlacement {
namespace {
// The client area a usable area leaves once the frame is around it.
PixelRect Inner(const PixelRect& usable, const FrameBorders& f) {
    // A frame thicker than the usable area leaves a room of 0, not a negative size; the callers
    // then fall back to the minimum size.
    return {usable.x + f.left, usable.y + f.top, std::max(0, usable.w - f.left - f.right), std::max(0, usable.h - f.top - f.bottom)};
}

int Centred(int start, int room, int size) { return start + (room - size) / 2; }
}  // namespace

PixelRect LargestPortrait(int width, int height) {
    // The picture is letterboxed anyway: a pixel off the exact shape costs nothing.
    long h = std::min<long>(height, long(width) * 16 / 9);
    // Integer division rounds down: a room of 1920 × 1000 gives h = 1000 and w = 562.
    long w = h * 9 / 16;
    return {0, 0, std::max(kMinWidth, int(w)), std::max(kMinHeight, int(h))};
}

PixelRect First(const PixelRect& usable, const FrameBorders& frame, int wantedWidth, int wantedHeight) {
    PixelRect room = Inner(usable, frame);
    PixelRect r;
    if (wantedWidth > 0 && wantedHeight > 0) {
        // The 1.0 keeps a wanted size that already fits from being enlarged. 900 × 1600 in a room
        // of 1000 × 600 gives k = 0.375, so 337 × 600.
        double k = std::min({1.0, double(room.w) / wantedWidth, double(room.h) / wantedHeight});
        // The small addition stops a product that lands just under a whole number from losing a
        // pixel when int() truncates.
        r.w = std::max(kMinWidth, int(wantedWidth * k + 1e-6));
        r.h = std::max(kMinHeight, int(wantedHeight * k + 1e-6));
    } else {
        r = LargestPortrait(room.w, room.h);
    }
    r.x = Centred(room.x, room.w, r.w);
    r.y = Centred(room.y, room.h, r.h);
    return r;
}

PixelRect OnScreen(const PixelRect& area, const PixelRect& usable, const FrameBorders& frame) {
    PixelRect room = Inner(usable, frame);
    PixelRect r = area;
    // std::clamp needs its upper bound to be no less than the lower one, so a room below the
    // minimum is raised to it.
    r.w = std::clamp(r.w, kMinWidth, std::max(kMinWidth, room.w));
    r.h = std::clamp(r.h, kMinHeight, std::max(kMinHeight, room.h));
    // Pulled back far enough that the whole frame shows; a window larger than the room (only
    // at the minimum size on a tiny screen) keeps its title bar on screen.
    r.x = std::max(room.x, std::min(r.x, room.x + room.w - r.w));
    r.y = std::max(room.y, std::min(r.y, room.y + room.h - r.h));
    return r;
}

std::optional<SavedWindow> Parse(const std::string& text) {
    std::istringstream in(text);
    SavedWindow s;
    bool x = false, y = false, w = false, h = false;
    std::string key;
    long long value = 0;
    while (in >> key >> value) {
        // Checked before narrowing to int, and for unknown keys too. Negative positions pass.
        if (value < -100000 || value > 100000) return std::nullopt;
        int v = int(value);
        if (key == "x") { s.area.x = v; x = true; }
        else if (key == "y") { s.area.y = v; y = true; }
        else if (key == "width") { s.area.w = v; w = true; }
        else if (key == "height") { s.area.h = v; h = true; }
        else if (key == "fullscreen") s.fullscreen = v != 0;
    }
    // A value that is not a number stops the loop before the end of the text, which eof() reveals.
    // The four area keys are required; fullscreen may be absent and stays false.
    if (!in.eof() || !x || !y || !w || !h || s.area.w <= 0 || s.area.h <= 0) return std::nullopt;
    return s;
}

std::string Format(const SavedWindow& s) {
    std::ostringstream out;
    out << "x " << s.area.x << "\ny " << s.area.y << "\nwidth " << s.area.w << "\nheight " << s.area.h << "\nfullscreen "
        << (s.fullscreen ? 1 : 0) << "\n";
    return out.str();
}

std::optional<SavedWindow> Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

bool Save(const std::string& path, const SavedWindow& saved) {
    return WriteAtomically(path, [&](std::ostream& out) { out << Format(saved); });
}

}  // namespace WindowPlacement
