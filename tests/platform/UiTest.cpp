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

namespace {
// A 300 × 300 scroll panel whose content is 900 tall: a button at the content's far end starts
// out of view, below the panel, over a button of its own outside the panel.
struct ScrollScene {
    static constexpr ReferencePoint kPanelAt{540, 700};
    static constexpr float kView = 300, kContent = 900;
    int farClicks = 0, belowClicks = 0;
    GameObject* content = nullptr;
    GameObject* far = nullptr;

    void Build(Engine& e) {
        GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto place = [](GameObject* o, ReferencePoint at, Vector2 size) {
            CanvasPoint c = ToCanvas(at);
            o->SetLocalPosition({c.x, c.y});
            o->AddComponent<RectTransform>()->size = size;
            o->AddComponent<UIImage>();
        };
        GameObject* below = e.CreateObject("Below", canvas);
        place(below, {540, 1000}, {300, 100});
        below->AddComponent<Button>()->AddListener("Test.Below", [this] { ++belowClicks; });
        GameObject* panel = e.CreateObject("Panel", canvas);
        place(panel, kPanelAt, {kView, kView});
        auto* scroll = panel->AddComponent<ScrollPanel>();
        content = e.CreateObject("Content", panel);
        scroll->content = content;
        scroll->contentHeight = kContent;
        far = e.CreateObject("Far", content);
        // 300 below the panel's centre: over "Below", out of the panel's view.
        far->SetLocalPosition({0, -300});
        far->AddComponent<RectTransform>()->size = {100, 100};
        far->AddComponent<UIImage>();
        far->AddComponent<Button>()->AddListener("Test.Far", [this] { ++farClicks; });
    }
};

void Drag(TestEngine& t, ReferencePoint from, ReferencePoint to, int steps) {
    Input& in = t.engine.input();
    in.PointerDown(0, in.letterbox().ToScreen(from));
    t.Frames(1);
    for (int k = 1; k <= steps; ++k) {
        in.PointerMove(0, in.letterbox().ToScreen(from + (to - from) * (float(k) / float(steps))));
        t.Frames(1);
    }
    in.PointerUp(0, in.letterbox().ToScreen(to));
    t.Frames(1);
}
}  // namespace

TEST(UiSystem, AScrollPanelsContentIsTouchedOnlyWhereItIsShownAndFollowsTheFinger) {
    TestEngine t;
    ScrollScene scene;
    t.Load(1, [&](Engine& e) { scene.Build(e); });
    t.engine.input().SetScreen(1080, 1920);
    ScreenPoint farAt = t.engine.input().letterbox().ToScreen({540, 1000});
    Tap(t, farAt);
    EXPECT_EQ(scene.farClicks, 0) << "hidden below the panel";
    EXPECT_EQ(scene.belowClicks, 1);

    // Up 200 pixels: the content comes up with the finger (less the first 30, the drag threshold)
    // and nothing is clicked by the drag itself.
    Drag(t, {540, 800}, {540, 600}, 20);
    float moved = scene.content->localPosition().y;
    EXPECT_GT(moved, 160);
    EXPECT_LE(moved, 200);
    EXPECT_EQ(scene.belowClicks, 1);
    EXPECT_EQ(scene.farClicks, 0);
    Tap(t, t.engine.input().letterbox().ToScreen(UiSystem::ReferenceCentre(*scene.far)));
    EXPECT_EQ(scene.farClicks, 1) << "now inside the panel";

    // It stops at the content's end, and comes back down with the finger.
    Drag(t, {540, 840}, {540, 560}, 10);
    Drag(t, {540, 840}, {540, 560}, 10);
    Drag(t, {540, 840}, {540, 560}, 10);
    EXPECT_EQ(scene.content->localPosition().y, ScrollScene::kContent - ScrollScene::kView);
    Drag(t, {540, 560}, {540, 840}, 10);
    EXPECT_LT(scene.content->localPosition().y, ScrollScene::kContent - ScrollScene::kView);
}

TEST(UiSystem, TheMouseWheelScrollsThePanelUnderThePointerAndNothingElse) {
    TestEngine t;
    ScrollScene scene;
    t.Load(1, [&](Engine& e) { scene.Build(e); });
    t.engine.input().SetScreen(1080, 1920);
    const Letterbox& lb = t.engine.input().letterbox();
    // Down two lines over the panel: the content comes up 240 reference pixels.
    t.engine.input().Wheel(lb.ToScreen(ScrollScene::kPanelAt), -2);
    t.Frames(1);
    EXPECT_EQ(scene.content->localPosition().y, 240);
    // Over the button below the panel: nothing scrolls, nothing is clicked.
    t.engine.input().Wheel(lb.ToScreen({540, 1000}), -1);
    t.Frames(1);
    EXPECT_EQ(scene.content->localPosition().y, 240);
    EXPECT_EQ(scene.belowClicks, 0);
    // Up past the top: it stops there.
    t.engine.input().Wheel(lb.ToScreen(ScrollScene::kPanelAt), 5);
    t.Frames(1);
    EXPECT_EQ(scene.content->localPosition().y, 0);
}

namespace {
// A button on a card, the card on a dialog's shade: the card pops up under the finger.
struct PopScene {
    int clicks = 0;
    GameObject* card = nullptr;
    GameObject* button = nullptr;
    GameObject* cover = nullptr;
    void Build(Engine& e) {
        GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* shade = e.CreateObject("Shade", canvas);
        shade->AddComponent<RectTransform>()->fillsScreen = true;
        shade->AddComponent<UIImage>();
        card = e.CreateObject("Card", shade);
        card->AddComponent<RectTransform>()->size = {800, 800};
        card->AddComponent<UIImage>();
        button = e.CreateObject("Claim", card);
        button->SetLocalPosition({0, -300});
        button->AddComponent<RectTransform>()->size = {300, 40};
        button->AddComponent<UIImage>();
        button->AddComponent<Button>()->AddListener("Test.Claim", [this] { ++clicks; });
        cover = e.CreateObject("Cover", canvas);
        cover->AddComponent<RectTransform>()->fillsScreen = true;
        cover->AddComponent<UIImage>();
        cover->SetActive(false);
    }
};
}  // namespace

TEST(UiSystem, APressOnAButtonThatMovesBeforeTheReleaseCountsWhereItWasOrIsDrawn) {
    using Outcome = UiSystem::Release::Outcome;
    struct Case {
        const char* what;
        float scaleAtRelease;   // of the card, from 0.9 at the press
        bool coverComes;
        float slip;             // how far the finger slid down before it lifted (no drag yet)
        bool clicked;
        Outcome outcome;
    };
    const Case cases[] = {
        {"the card still", 0.9f, false, 0, true, Outcome::Clicked},
        // Grown to full size the button is 30 px lower: the finger is off it, but on it as drawn at the press.
        {"the card popping up", 1.0f, false, 0, true, Outcome::Clicked},
        {"a dialog over it", 1.0f, true, 0, false, Outcome::Covered},
        // The finger slid off where it was, and the button grew away from it: a miss, told as such.
        {"the button gone far", 1.5f, false, 25, false, Outcome::Moved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        PopScene scene;
        t.Load(1, [&](Engine& e) { scene.Build(e); });
        scene.card->SetLocalScale({0.9f, 0.9f, 1});
        t.Frames(1);
        const Letterbox& lb = t.engine.input().letterbox();
        ReferencePoint at = UiSystem::ReferenceCentre(*scene.button);
        t.engine.input().PointerDown(0, lb.ToScreen(at));
        t.Frames(1);
        scene.card->SetLocalScale({c.scaleAtRelease, c.scaleAtRelease, 1});
        if (c.coverComes) scene.cover->SetActive(true);
        t.engine.input().PointerUp(0, lb.ToScreen(at + Vector2{0, c.slip}));
        t.Frames(1);
        EXPECT_EQ(scene.clicks, c.clicked ? 1 : 0);
        EXPECT_EQ(t.engine.ui().lastRelease().handler, scene.button);
        EXPECT_EQ(t.engine.ui().lastRelease().outcome, c.outcome);
    }
}
