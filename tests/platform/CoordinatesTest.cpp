/*
 * Checks the conversions between screen pixels, the 1080x1920 reference screen, the canvas centred
 * on it and world units. The static_asserts settle at compile time which point types each
 * conversion takes, and the tests then check the arithmetic. Letterbox links screen and reference
 * for one window size, while CameraView links reference, canvas and world for one camera, so the
 * trip from screen to world needs both. The tests share a table of screens, a table of reference
 * points and one tolerance.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <concepts>
#include <type_traits>
#include "platform/Coordinates.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "support/TestEngine.h"

// Mixing the spaces must not compile: no point turns into another space's point or into a bare
// vector, and each conversion takes only the space it converts from.
static_assert(!std::is_convertible_v<ScreenPoint, ReferencePoint> && !std::is_convertible_v<ReferencePoint, ScreenPoint>);
static_assert(!std::is_convertible_v<ReferencePoint, CanvasPoint> && !std::is_convertible_v<CanvasPoint, ReferencePoint>);
static_assert(!std::is_convertible_v<Vector2, ScreenPoint> && !std::is_convertible_v<ScreenPoint, Vector2>);
static_assert(!std::is_convertible_v<Vector2, ReferencePoint> && !std::is_convertible_v<CanvasPoint, Vector2>);
// A call that would not compile makes the requires expression false instead of stopping the build,
// which is what lets a rejected point type be asserted. No Letterbox or point is ever built here.
template <class P> concept LetterboxTakesAsScreen = requires(Letterbox lb, P p) { lb.ToReference(p); };
template <class P> concept LetterboxTakesAsReference = requires(Letterbox lb, P p) { lb.ToScreen(p); };
// Asks for the call with one argument and for a result of exactly Vector2. Screen points go
// through the form that also takes a Letterbox, used further down.
template <class P> concept ViewTakesForWorld = requires(CameraView v, P p) { { v.ToWorld(p) } -> std::same_as<Vector2>; };
template <class P> concept InputTakes = requires(Input in, P p) { in.PointerDown(0, p); };
template <class P> concept UiTakes = requires(UiSystem ui, Engine& e, P p) { ui.Raycast(e, p); };
static_assert(LetterboxTakesAsScreen<ScreenPoint> && !LetterboxTakesAsScreen<ReferencePoint> && !LetterboxTakesAsScreen<Vector2>);
static_assert(LetterboxTakesAsReference<ReferencePoint> && !LetterboxTakesAsReference<ScreenPoint> && !LetterboxTakesAsReference<CanvasPoint>);
static_assert(ViewTakesForWorld<ReferencePoint> && ViewTakesForWorld<CanvasPoint> && !ViewTakesForWorld<Vector2>);
static_assert(InputTakes<ScreenPoint> && !InputTakes<ReferencePoint> && !InputTakes<Vector2>);
static_assert(UiTakes<ReferencePoint> && !UiTakes<ScreenPoint> && !UiTakes<CanvasPoint>);

namespace {
// Screens of several shapes, with where the 9:16 field lies on each, worked out by hand.
struct Screen {
    const char* what;
    int width, height;
    float left, bottom, right, top;   // the field, screen pixels
};
// The field takes the smaller of width/1080 and height/1920 as its scale, and the space left over
// is split evenly. At 480x1040 it is 480 * 16 / 9 = 853.333 high, so 93.333 stays free below and
// above. At 1280x720 it is 405 wide, which leaves 437.5 at each side.
const Screen kScreens[] = {
    {"reference phone 1080x1920", 1080, 1920, 0, 0, 1080, 1920},
    {"half size 540x960", 540, 960, 0, 0, 540, 960},
    {"19.5:9 480x1040, bars above and below", 480, 1040, 0, 93.333f, 480, 946.667f},
    {"19.5:9 1440x3120", 1440, 3120, 0, 280, 1440, 2840},
    {"landscape 1280x720, bars at the sides", 1280, 720, 437.5f, 0, 842.5f, 720},
    {"odd 777x1333", 777, 1333, 13.59375f, 0, 763.40625f, 1333},
};

// Reference points inside the field, on its edges and out in the bars.
const ReferencePoint kReferencePoints[] = {
    {0, 0}, {1080, 1920}, {540, 960}, {1, 1919}, {333.3f, 1234.5f}, {-200, 960}, {540, 2300}, {1300, -150},
};

// Floats near 3000 lie about 0.00024 apart, so this leaves room for several roundings on the
// tallest screen.
constexpr float kClose = 2e-3f;   // reference pixels, or screen pixels, after a round trip
}  // namespace

TEST(Coordinates, TheLetterboxPutsTheReferenceScreenOnTheFieldOfEveryScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.what);
        Letterbox lb = Letterbox::For(s.width, s.height);
        // Two opposite corners pin down scale and offset on both axes. The centre then shows that
        // the bars on opposite sides are equal.
        ScreenPoint topLeft = lb.ToScreen({0, 0}), bottomRight = lb.ToScreen({1080, 1920}), centre = lb.ToScreen({540, 960});
        EXPECT_NEAR(topLeft.x, s.left, kClose);
        // Reference y grows downward and screen y upward, so at 480x1040 reference y 0 lands on
        // 946.667 and y 1920 on 93.333.
        EXPECT_NEAR(topLeft.y, s.top, kClose) << "the reference's top is the screen's high y";
        EXPECT_NEAR(bottomRight.x, s.right, kClose);
        EXPECT_NEAR(bottomRight.y, s.bottom, kClose);
        EXPECT_NEAR(centre.x, float(s.width) / 2, kClose);
        EXPECT_NEAR(centre.y, float(s.height) / 2, kClose);
    }
}

TEST(Coordinates, ScreenAndReferencePointsRoundTripInsideTheFieldAndInTheBars) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.what);
        Letterbox lb = Letterbox::For(s.width, s.height);
        for (ReferencePoint r : kReferencePoints) {
            // Neither direction may clamp to the field or the window: at 540x960 the reference
            // point (-200, 960) becomes screen x -100 and must still come back as -200.
            ReferencePoint back = lb.ToReference(lb.ToScreen(r));
            EXPECT_NEAR(back.x, r.x, kClose);
            EXPECT_NEAR(back.y, r.y, kClose);
        }
        // Whole pixels of the screen, corners and bars included.
        for (ScreenPoint p : {ScreenPoint{0, 0}, ScreenPoint{float(s.width), float(s.height)},
                              ScreenPoint{float(s.width) / 3, 5}, ScreenPoint{1, float(s.height) - 1}}) {
            // The other direction, starting from pixels. On the landscape screen (0, 0) lies in
            // the left bar, and at a scale of 0.375 it becomes reference (-1166.67, 1920).
            ScreenPoint back = lb.ToScreen(lb.ToReference(p));
            EXPECT_NEAR(back.x, p.x, kClose);
            EXPECT_NEAR(back.y, p.y, kClose);
        }
    }
}

TEST(Coordinates, CanvasPointsAreReferencePointsFromTheCentreWithYUp) {
    struct Case { ReferencePoint reference; CanvasPoint canvas; };
    // Canvas x is x - 540 and canvas y is 960 - y, so (700, 900) gives (160, 60). Whole numbers of
    // this size are exact in a float, so the checks compare for equality.
    const Case cases[] = {
        {{540, 960}, {0, 0}},
        {{0, 0}, {-540, 960}},
        {{1080, 1920}, {540, -960}},
        {{700, 900}, {160, 60}},
        {{-100, 2000}, {-640, -1040}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToCanvas(c.reference), c.canvas);
        EXPECT_EQ(ToReference(c.canvas), c.reference);
    }
    // A displacement has no origin: only the sign of y changes. Converted as a point, (30, 40)
    // would come out as (-510, 920).
    EXPECT_EQ(ToCanvasAxes({30, 40}), Vector2(30, -40)) << "a drag down the reference screen goes down the canvas";
}

TEST(Coordinates, TheCameraViewMapsTheReferenceScreenOntoWhatTheCameraShows) {
    struct Case {
        const char* what;
        Vector2 camera;
        float size;            // orthographic: half the view's height, world units
        ReferencePoint reference;
        Vector2 world;
    };
    // A unit covers 960 / size reference pixels: 192 at size 5, so the right edge lies 540 / 192 =
    // 2.8125 from the centre. At size 2.5 it is 384, and the left edge lies at 1.5 - 540 / 384 =
    // 0.09375.
    const Case cases[] = {
        {"centre", {0, 0}, 5, {540, 960}, {0, 0}},
        {"top middle", {0, 0}, 5, {540, 0}, {0, 5}},
        {"bottom right", {0, 0}, 5, {1080, 1920}, {2.8125f, -5}},
        {"moved and zoomed, centre", {1.5f, -2}, 2.5f, {540, 960}, {1.5f, -2}},
        {"moved and zoomed, top", {1.5f, -2}, 2.5f, {540, 0}, {1.5f, 0.5f}},
        {"moved and zoomed, left edge", {1.5f, -2}, 2.5f, {0, 960}, {0.09375f, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraView v = CameraView::Of(c.camera, c.size);
        Vector2 w = v.ToWorld(c.reference);
        EXPECT_NEAR(w.x, c.world.x, 1e-5f);
        EXPECT_NEAR(w.y, c.world.y, 1e-5f);
        ReferencePoint r = v.ToReference(c.world);
        EXPECT_NEAR(r.x, c.reference.x, kClose);
        EXPECT_NEAR(r.y, c.reference.y, kClose);
        // The direct way from world to canvas must agree with going through the reference screen.
        CanvasPoint cp = v.ToCanvas(c.world);
        EXPECT_NEAR(cp.x, ToCanvas(c.reference).x, kClose);
        EXPECT_NEAR(cp.y, ToCanvas(c.reference).y, kClose);
    }
}

TEST(Coordinates, ScreenAndWorldPointsRoundTripThroughTheLetterboxAndTheView) {
    const CameraView views[] = {CameraView::Of({0, 0}, 5), CameraView::Of({1.5f, -2}, 2.5f), CameraView::Of({-30, 12}, 9)};
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.what);
        Letterbox lb = Letterbox::For(s.width, s.height);
        for (const CameraView& v : views) {
            // The screen's centre shows the camera's centre, however the screen is shaped.
            Vector2 middle = v.ToWorld(ScreenPoint{float(s.width) / 2, float(s.height) / 2}, lb);
            EXPECT_NEAR(middle.x, v.centre.x, 1e-4f);
            EXPECT_NEAR(middle.y, v.centre.y, 1e-4f);
            for (ReferencePoint r : kReferencePoints) {
                ScreenPoint p = lb.ToScreen(r);
                Vector2 w = v.ToWorld(p, lb);
                // Reference points in the bars get world positions beyond the camera's own view,
                // and they too must return to the pixel they came from.
                ScreenPoint back = v.ToScreen(w, lb);
                EXPECT_NEAR(back.x, p.x, kClose);
                EXPECT_NEAR(back.y, p.y, kClose);
            }
        }
    }
}

TEST(Coordinates, TheMainCameraViewFollowsTheCameraAndFallsBackToTheDefaultView) {
    TestEngine t;
    Camera* camera = nullptr;
    t.Load(1, [&](Engine& e) {
        GameObject* cam = e.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetLocalPosition({1.5f, -2, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 2.5f;
    });
    CameraView v = CameraView::Main(t.engine);
    // The camera's depth of -10 plays no part in the view.
    EXPECT_EQ(v.centre, Vector2(1.5f, -2));
    EXPECT_FLOAT_EQ(v.pixelsPerUnit, 384);
    // A camera of no usable size must not divide by zero: it shows what the default one does.
    for (float broken : {0.f, -3.f, 1e-6f, std::nanf("")}) {
        // The view is worked out anew at each call, so a changed size shows at once. 1e-6 is above
        // zero, so a plain check for positive sizes would let it through, and NaN makes every
        // ordered comparison false.
        camera->orthographicSize = broken;
        EXPECT_FLOAT_EQ(CameraView::Main(t.engine).pixelsPerUnit, 192) << broken;
    }

    // With no camera in the scene the view centres on the origin and shows 960 / 192 = 5 units
    // above and below it.
    TestEngine none;
    none.Load(1, [](Engine&) {});
    CameraView d = CameraView::Main(none.engine);
    EXPECT_EQ(d.centre, Vector2(0, 0));
    EXPECT_FLOAT_EQ(d.pixelsPerUnit, 192);
}
