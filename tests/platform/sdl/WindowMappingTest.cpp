#include <gtest/gtest.h>
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/WindowMapping.h"
#include "support/TestEngine.h"

// A click in the window must land where the field shows it: window points → drawable pixels
// (high-DPI) → bottom-left origin → letterbox → 1080 × 1920 reference (top-left origin).

namespace {
ReferencePoint ClickToReference(const WindowMapping& m, int x, int y) {
    return Letterbox::For(m.drawableWidth, m.drawableHeight).ToReference(m.MouseToScreen(x, y));
}
}  // namespace

TEST(WindowMapping, MapsWindowClicksToReferencePointsThroughTheLetterbox) {
    struct Case {
        const char* what;
        WindowMapping window;
        int x, y;            // click, window points from the top left
        ReferencePoint reference;
    };
    // A click means the centre of the point clicked, hence the halves.
    const Case cases[] = {
        {"portrait centre", {540, 960, 540, 960}, 270, 480, {541, 961}},
        {"portrait top left", {540, 960, 540, 960}, 0, 0, {1, 1}},
        {"portrait bottom right", {540, 960, 540, 960}, 539, 959, {1079, 1919}},
        // Wide: 1280 × 720 → scale 0.375, field 405 px wide from x = 437.5.
        {"wide centre", {1280, 720, 1280, 720}, 640, 360, {541.33f, 961.33f}},
        {"wide field top left", {1280, 720, 1280, 720}, 438, 0, {2.67f, 1.33f}},
        {"wide left bar", {1280, 720, 1280, 720}, 100, 360, {-898.67f, 961.33f}},
        // Tall: 400 × 1000 → scale 0.37037, field 711.1 px tall from y = 144.4.
        {"tall top of field", {400, 1000, 400, 1000}, 200, 145, {541.35f, 2.84f}},
        {"tall bottom bar", {400, 1000, 400, 1000}, 200, 950, {541.35f, 2176.35f}},
        // High DPI: a 540 × 960 window drawn at 1080 × 1920 pixels.
        {"high-DPI quarter", {540, 960, 1080, 1920}, 135, 240, {271, 481}},
    };
    for (const Case& c : cases) {
        ReferencePoint r = ClickToReference(c.window, c.x, c.y);
        EXPECT_NEAR(r.x, c.reference.x, 0.05f) << c.what;
        EXPECT_NEAR(r.y, c.reference.y, 0.05f) << c.what;
    }
}

TEST(WindowMapping, PutsTouchesOnTheSameDrawablePixelsAsTheMouse) {
    WindowMapping m{540, 960, 1080, 1920};
    ScreenPoint mouse = m.MouseToScreen(270, 240);
    ScreenPoint touch = m.TouchToScreen(270.5f / 540, 240.5f / 960);
    EXPECT_NEAR(mouse.x, touch.x, 0.01f);
    EXPECT_NEAR(mouse.y, touch.y, 0.01f);
    EXPECT_NEAR(touch.y, 1920 - 481, 0.01f) << "origin at the bottom left";
}

TEST(WindowMapping, ClicksTheButtonWhereTheRendererDrewItOnAWideWindow) {
    constexpr int kW = 400, kH = 300;
    TestEngine t;
    int clicks = 0;
    t.Load(1, [&](Engine& e) {
        auto* cam = e.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->background = Colour::Hex(0x000000);
        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // Top right of the field, away from its centre in both directions.
        auto* b = e.CreateObject("Button", canvas);
        b->SetLocalPosition({270, 480});
        b->AddComponent<RectTransform>()->size = {160, 160};
        b->AddComponent<UIImage>()->color = Colour::Hex(0xff0000);
        b->AddComponent<Button>()->AddListener("Test.Click", [&] { ++clicks; });
    });
    t.engine.input().SetScreen(kW, kH);
    t.Frames(1);
    OffscreenRenderer off(kW, kH);
    Image img = off.Render(t.engine);
    ASSERT_FALSE(img.Empty());
    // The centre of the red pixels, in window coordinates.
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((img.At(x, y) & 0xFFFFFF) == 0xFF0000) { sx += x; sy += y; ++n; }
    ASSERT_GT(n, 20) << "the button was drawn";
    int cx = int(sx / n), cy = int(sy / n);
    WindowMapping window{kW, kH, kW, kH};
    ReferencePoint r = ClickToReference(window, cx, cy);
    EXPECT_NEAR(r.x, 540 + 270, 8);
    EXPECT_NEAR(r.y, 960 - 480, 8);

    ScreenPoint screen = window.MouseToScreen(cx, cy);
    t.engine.input().PointerDown(0, screen);
    t.Frames(1);
    t.engine.input().PointerUp(0, screen);
    t.Frames(1);
    EXPECT_EQ(clicks, 1);
}
