// The engine's coordinate spaces, one type each, and every conversion between them.
//
//   space       type            origin                                    axes            unit
//   screen      ScreenPoint     bottom-left corner of the drawable         x right, y up   drawable pixels
//   reference   ReferencePoint  top-left corner of the 1080 × 1920 screen  x right, y down reference pixels
//   canvas      CanvasPoint     centre of the reference screen             x right, y up   reference pixels
//   element     ElementPoint    centre of the parent element               x right, y down reference pixels
//   world       Vector2         wherever the main camera looks             x right, y up   world units
//
// Screen ↔ reference goes through the Letterbox of the screen (the 9:16 field centred and
// scaled to fit, bars around it); reference ↔ canvas is fixed; canvas or reference ↔ world goes
// through the CameraView of the main camera; screen ↔ world is the letterbox, then the view.
// Touches arrive in screen pixels, scene builders place UI on a canvas in reference pixels and
// inside an element in element pixels, an element's transform position on a canvas is
// canvas-local (inside an element, an offset in canvas axes), physics and sprites are in world units.
//
// A point never turns silently into a point of another space or into a bare Vector2: mixing
// them does not compile. The difference of two points of a space is a Vector2 displacement in
// that space's units and axes; a point plus a displacement is a point of the same space;
// `vector()` hands out the raw numbers (printing, and fields kept as plain vectors).
#pragma once
#include "platform/Math.h"

class Engine;

/// The reference screen the UI is laid out on, reference pixels.
inline constexpr float kReferenceWidth = 1080.f, kReferenceHeight = 1920.f;

template <class Space>
struct SpacePoint {
    float x = 0, y = 0;
    constexpr SpacePoint() = default;
    constexpr SpacePoint(float x_, float y_) : x(x_), y(y_) {}
    constexpr bool operator==(const SpacePoint&) const = default;
    constexpr Vector2 operator-(SpacePoint o) const { return {x - o.x, y - o.y}; }
    constexpr SpacePoint operator+(Vector2 d) const { return {x + d.x, y + d.y}; }
    constexpr SpacePoint operator-(Vector2 d) const { return {x - d.x, y - d.y}; }
    constexpr Vector2 vector() const { return {x, y}; }
};

struct ScreenSpace;
struct ReferenceSpace;
struct CanvasSpace;
struct ElementSpace;
/// Drawable pixels, origin at the bottom left, y up (what the window reports, what Input holds).
using ScreenPoint = SpacePoint<ScreenSpace>;
/// Pixels of the 1080 × 1920 reference screen, origin at its top left, y down (a mock-up's).
using ReferencePoint = SpacePoint<ReferenceSpace>;
/// Reference pixels from the centre of the reference screen, y up (UI transforms on a canvas).
using CanvasPoint = SpacePoint<CanvasSpace>;
/// Reference pixels from the centre of the parent element (an object with a RectTransform), y
/// down like a mock-up's: where a child sits inside a card, a panel or a button.
using ElementPoint = SpacePoint<ElementSpace>;

// -- Reference ↔ canvas ---------------------------------------------------------------------

constexpr CanvasPoint ToCanvas(ReferencePoint r) { return {r.x - kReferenceWidth / 2, kReferenceHeight / 2 - r.y}; }
constexpr ReferencePoint ToReference(CanvasPoint c) { return {c.x + kReferenceWidth / 2, kReferenceHeight / 2 - c.y}; }
/// A displacement in reference axes (y down) as the same displacement in canvas axes (y up).
constexpr Vector2 ToCanvasAxes(Vector2 referenceDisplacement) { return {referenceDisplacement.x, -referenceDisplacement.y}; }
/// A point inside an element as the child's transform position: the offset from the parent's
/// centre in canvas axes (y up).
constexpr Vector2 ToLocal(ElementPoint e) { return ToCanvasAxes(e - ElementPoint{}); }

// -- Screen ↔ reference ---------------------------------------------------------------------

/// How the 9:16 field sits in a screen of any size: centred, scaled to fit, bars around it.
struct Letterbox {
    int screenWidth = 1080, screenHeight = 1920;   ///< pixels, at least 1
    float scale = 1;                               ///< screen pixels per reference pixel
    float offsetX = 0, offsetY = 0;                ///< the field's bottom-left corner, screen pixels

    static Letterbox For(int screenWidth, int screenHeight);
    ReferencePoint ToReference(ScreenPoint s) const {
        return {(s.x - offsetX) / scale, kReferenceHeight - (s.y - offsetY) / scale};
    }
    ScreenPoint ToScreen(ReferencePoint r) const {
        return {offsetX + r.x * scale, offsetY + (kReferenceHeight - r.y) * scale};
    }
};

// -- Canvas, reference, screen ↔ world ----------------------------------------------------------

/// What an orthographic camera shows: the world point at the screen's centre and the reference
/// pixels per world unit (the view is orthographicSize × 2 units tall, like the reference screen).
struct CameraView {
    Vector2 centre;                 ///< world units
    float pixelsPerUnit = 192;      ///< reference pixels per world unit

    /// A camera at `centre` of this orthographic size (half the view's height, world units);
    /// a size too small to draw with stands for the default 5, as it does in the renderer.
    static constexpr CameraView Of(Vector2 centre, float orthographicSize) {
        float size = orthographicSize > 1e-4f ? orthographicSize : 5.f;
        return {centre, (kReferenceHeight / 2) / size};
    }
    /// The engine's main camera (the object tagged "MainCamera"); size 5 at the origin when there is none.
    static CameraView Main(Engine& e);

    constexpr Vector2 ToWorld(CanvasPoint c) const { return {centre.x + c.x / pixelsPerUnit, centre.y + c.y / pixelsPerUnit}; }
    constexpr CanvasPoint ToCanvas(Vector2 w) const { return {(w.x - centre.x) * pixelsPerUnit, (w.y - centre.y) * pixelsPerUnit}; }
    constexpr Vector2 ToWorld(ReferencePoint r) const { return ToWorld(::ToCanvas(r)); }
    constexpr ReferencePoint ToReference(Vector2 w) const { return ::ToReference(ToCanvas(w)); }
    Vector2 ToWorld(ScreenPoint s, const Letterbox& lb) const { return ToWorld(lb.ToReference(s)); }
    ScreenPoint ToScreen(Vector2 w, const Letterbox& lb) const { return lb.ToScreen(ToReference(w)); }
};
