#include <gtest/gtest.h>
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"
#include "support/TestEngine.h"

namespace {
class TapCount : public Component {
public:
    int taps = 0;
    void OnTap() override { ++taps; }
};

// A button drawn at a mock-up position and a target in the world, under a camera that is
// neither at the origin nor of the default size, so no two spaces coincide by luck.
struct TapScene {
    static constexpr ReferencePoint kButtonAt{860, 300};
    static constexpr Vector2 kTargetAt{2.2f, -3.1f};
    int clicks = 0;
    TapCount* target = nullptr;

    void Build(Engine& e) {
        GameObject* cam = e.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetLocalPosition({0.7f, -0.4f, -10});
        cam->AddComponent<Camera>()->orthographicSize = 6;
        GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* b = e.CreateObject("Button", canvas);
        CanvasPoint c = ToCanvas(kButtonAt);
        b->SetLocalPosition({c.x, c.y});
        b->AddComponent<RectTransform>()->size = {60, 60};
        b->AddComponent<UIImage>();
        b->AddComponent<Button>()->AddListener("Test.Click", [this] { ++clicks; });
        GameObject* t = e.CreateObject("Target");
        t->SetLocalPosition({kTargetAt.x, kTargetAt.y});
        t->AddComponent<BoxCollider2D>()->size = {0.1f, 0.1f};
        target = t->AddComponent<TapCount>();
    }
};

void Tap(TestEngine& t, ScreenPoint p) {
    t.engine.input().PointerDown(0, p);
    t.Frames(1);
    t.engine.input().PointerUp(0, p);
    t.Frames(1);
}
}  // namespace

TEST(UiSystem, ATapLandsOnTheButtonAndTheWorldTargetUnderItOnWindowsOfAnyShape) {
    const int windows[][2] = {{1080, 1920}, {540, 960}, {480, 1040}, {1280, 720}, {777, 1333}};
    for (auto& w : windows) {
        SCOPED_TRACE(std::to_string(w[0]) + "x" + std::to_string(w[1]));
        TestEngine t;
        TapScene scene;
        t.Load(1, [&](Engine& e) { scene.Build(e); });
        t.engine.input().SetScreen(w[0], w[1]);
        t.Frames(1);
        const Letterbox& lb = t.engine.input().letterbox();
        CameraView view = CameraView::Main(t.engine);

        Tap(t, lb.ToScreen(TapScene::kButtonAt));
        EXPECT_EQ(scene.clicks, 1);
        EXPECT_EQ(scene.target->taps, 0);

        Tap(t, view.ToScreen(TapScene::kTargetAt, lb));
        EXPECT_EQ(scene.target->taps, 1);
        EXPECT_EQ(scene.clicks, 1);

        // Half a button away from it (the button is 60 reference pixels wide): a miss.
        Tap(t, lb.ToScreen(TapScene::kButtonAt + Vector2{45, 0}));
        EXPECT_EQ(scene.clicks, 1);
    }
}
