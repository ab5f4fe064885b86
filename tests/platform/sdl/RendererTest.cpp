#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Png.h"
#include "platform/Ui.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "support/TestEngine.h"

// Software screenshots of small known scenes: layering, letterbox, the cached text, and one
// whole picture compared with tests/data/render_reference.png.
// ZORBLET_UPDATE_REFERENCE=1 rewrites the reference (look at it before committing it).

namespace {
constexpr uint32_t kBackground = 0x203040;

uint32_t Rgb(uint32_t p) { return p & 0xFFFFFF; }

std::string Hex(uint32_t rgb) {
    char s[16];
    std::snprintf(s, sizeof s, "0x%06x", unsigned(rgb));
    return s;
}

int Channel(uint32_t p, int shift) { return int((p >> shift) & 255); }

// Close enough to a colour: the software rasteriser rounds colours by a step or two.
::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance = 3) {
    for (int s : {16, 8, 0})
        if (std::abs(Channel(got, s) - Channel(want, s)) > tolerance)
            return ::testing::AssertionFailure() << "got " << Hex(Rgb(got)) << ", expected " << Hex(want);
    return ::testing::AssertionSuccess();
}

GameObject* MakeCamera(Engine& e, float orthographicSize = 5) {
    auto* cam = e.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = orthographicSize;
    c->background = Colour::Hex(kBackground);
    return cam;
}

SpriteRenderer* Block(Engine& e, const char* name, Vector2 at, Vector2 size, unsigned rgb, int order = 0) {
    auto* o = e.CreateObject(name);
    o->SetLocalPosition({at.x, at.y});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->size = size;
    s->color = Colour::Hex(rgb);
    s->sortingOrder = order;
    return s;
}

GameObject* UiElement(Engine& e, const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    auto* o = e.CreateObject(name, parent);
    o->SetLocalPosition({at.x, at.y});
    o->AddComponent<RectTransform>()->size = size;
    return o;
}

// A rounded white panel with a one-pixel darker rim, sliced so its corners keep their shape.
std::unique_ptr<Image> PanelPicture() {
    auto img = std::make_unique<Image>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = std::max(0.f, std::abs(x + 0.5f - 16) - 6), dy = std::max(0.f, std::abs(y + 0.5f - 16) - 6);
            float d = std::sqrt(dx * dx + dy * dy);
            uint32_t a = d > 10 ? 0 : d > 9 ? uint32_t((10 - d) * 255) : 255;
            uint32_t rgb = d > 8 ? 0x8090A0 : 0xFFFFFF;
            img->At(x, y) = (a << 24) | rgb;
        }
    return img;
}

struct KnownScene {
    std::unique_ptr<Image> panel = PanelPicture();
    Sprite panelSprite;
    KnownScene() {
        panelSprite.name = "panel";
        panelSprite.image = panel.get();
        panelSprite.pixelsPerUnit = 32;
        for (float& b : panelSprite.border) b = 12;
    }

    void Build(Engine& e) {
        MakeCamera(e);
        Block(e, "Floor", {0, -4}, {5, 0.4f}, 0x3a3f7a);
        Block(e, "Red", {-1, 0}, {2, 2}, 0xe04040, 1);
        // Created later but drawn below the red block: sorting order wins over scene order.
        Block(e, "Green", {-0.2f, 0.6f}, {2, 2}, 0x40c060, 0);
        auto* blue = Block(e, "Blue", {1.4f, -1.6f}, {1.5f, 1.5f}, 0x4080ff, 2);
        blue->gameObject().SetLocalRotation(30);
        auto* sliced = Block(e, "Sliced", {0, 2.8f}, {4, 1.2f}, 0xffd060, 0);
        sliced->sprite = &panelSprite;
        auto* glow = e.CreateObject("Glow");
        glow->SetLocalPosition({1.5f, 1.5f});
        auto* l = glow->AddComponent<Light2D>();
        l->color = Colour::Hex(0xffa040);
        l->radius = 1.2f;

        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* title = UiElement(e, "Title", canvas, {0, 760}, {1000, 160});
        auto* label = title->AddComponent<TextLabel>();
        label->fontSize = 110;
        label->SetText("Zorblet 123");
        auto* gaugeBack = UiElement(e, "GaugeBack", canvas, {0, -700}, {800, 80});
        gaugeBack->AddComponent<UIImage>()->color = Colour::Hex(0x101018);
        auto* gauge = UiElement(e, "Gauge", canvas, {0, -700}, {800, 80});
        auto* fill = gauge->AddComponent<UIImage>();
        fill->color = Colour::Hex(0x50e0ff);
        fill->fillMethod = FillMethod::Horizontal;
        fill->SetFillAmount(0.6f);
        auto* ring = UiElement(e, "Ring", canvas, {380, -380}, {200, 200});
        auto* r = ring->AddComponent<UIImage>();
        r->color = Colour::Hex(0xff60c0);
        r->fillMethod = FillMethod::Radial360;
        r->SetFillAmount(0.3f);
        auto* button = UiElement(e, "Button", canvas, {-300, -380}, {360, 140});
        auto* bi = button->AddComponent<UIImage>();
        bi->sprite = &panelSprite;
        bi->color = Colour::Hex(0x40d070);
        button->AddComponent<Button>()->interactable = false;
        auto* bl = UiElement(e, "ButtonText", button, {0, 0}, {360, 140})->AddComponent<TextLabel>();
        bl->fontSize = 56;
        bl->SetText("Buy");
    }
};

// Reference screen size of the known scene: a quarter of the phone's reference resolution.
constexpr int kShotW = 270, kShotH = 480;

// Where a world point lands on a portrait screenshot of `h` pixels (camera at 0, size 5).
std::pair<int, int> WorldToPixel(Vector2 w, int width, int height) {
    float ppu = float(height) / 10.f;
    return {int(float(width) / 2 + w.x * ppu), int(float(height) / 2 - w.y * ppu)};
}
}  // namespace

TEST(Renderer, DrawsHigherSortingOrdersOverLowerOnesWhateverTheSceneOrder) {
    TestEngine t;
    t.Load(1, [](Engine& e) {
        MakeCamera(e);
        Block(e, "Top", {0, 0}, {2, 2}, 0xff0000, 5);
        Block(e, "Bottom", {0, 0}, {2, 2}, 0x00ff00, 1);
        Block(e, "SameOrderFirst", {1.8f, 3.5f}, {0.6f, 0.6f}, 0x0000ff, 0);
        Block(e, "SameOrderLater", {1.8f, 3.5f}, {0.6f, 0.6f}, 0xffffff, 0);
    });
    OffscreenRenderer off(kShotW, kShotH);
    ASSERT_TRUE(off.ok());
    Image img = off.Render(t.engine);
    auto [x, y] = WorldToPixel({0, 0}, kShotW, kShotH);
    EXPECT_TRUE(Near(img.At(x, y), 0xff0000));
    // Same sorting order: the later object in the scene is drawn on top.
    auto [x2, y2] = WorldToPixel({1.8f, 3.5f}, kShotW, kShotH);
    EXPECT_TRUE(Near(img.At(x2, y2), 0xffffff)) << "at the second pair";
}

// The play area keeps its 9:16 shape and its scale on every screen. On a screen taller than
// that, the world goes on above and below it (the camera shows more sky and ground, no black
// bands), and so do the screen-filling UI shades; a wider screen keeps bars at its sides.
TEST(Renderer, KeepsTheFieldNineBySixteenWithTheWorldAboveAndBelowOnATallScreenAndBarsOnAWideOne) {
    struct Case { int w, h; bool sideBars; };
    for (Case c : {Case{400, 300, true}, Case{200, 600, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        TestEngine t;
        GameObject* shade = nullptr;
        t.Load(1, [&](Engine& e) {
            MakeCamera(e);
            // Just outside the field's top edge (y = 5) and bottom edge.
            Block(e, "Sky", {0, 5.6f}, {1, 1}, 0xff8000);
            Block(e, "Ground", {0, -5.6f}, {1, 1}, 0x00ff80);
            auto* canvas = e.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            shade = UiElement(e, "Shade", canvas, {0, 0}, {kReferenceWidth, kReferenceHeight});
            shade->GetComponent<RectTransform>()->fillsScreen = true;
            shade->AddComponent<UIImage>()->color = Colour::Hex(0xff00ff);
            shade->SetActive(false);
        });
        OffscreenRenderer off(c.w, c.h);
        Image img = off.Render(t.engine);
        ASSERT_FALSE(img.Empty());
        uint32_t bar = 0x05050a;
        EXPECT_TRUE(Near(img.At(c.w / 2, c.h / 2), kBackground)) << "centre";
        if (c.sideBars) {
            // 300 px tall → field 168.75 px wide, centred: bars to x = 115 and from 284.
            EXPECT_TRUE(Near(img.At(5, c.h / 2), bar)) << "left bar";
            EXPECT_TRUE(Near(img.At(c.w - 5, c.h / 2), bar)) << "right bar";
            EXPECT_TRUE(Near(img.At(120, c.h / 2), kBackground)) << "field edge";
        } else {
            // 200 px wide → field 355.5 px tall, 35.55 px per world unit, its top at y = 122.
            EXPECT_TRUE(Near(img.At(c.w / 2, 300 - int(5.6f * 35.55f)), 0xff8000)) << "sky above the field";
            EXPECT_TRUE(Near(img.At(c.w / 2, 300 + int(5.6f * 35.55f)), 0x00ff80)) << "ground below it";
            EXPECT_TRUE(Near(img.At(5, 5), kBackground)) << "the camera's background fills the rest";
        }
        shade->SetActive(true);
        img = off.Render(t.engine);
        EXPECT_TRUE(Near(img.At(c.w / 2, 3), 0xff00ff)) << "the shade at the top";
        EXPECT_TRUE(Near(img.At(c.w / 2, c.h - 3), 0xff00ff)) << "the shade at the bottom";
        if (c.sideBars) {
            EXPECT_TRUE(Near(img.At(5, c.h / 2), bar)) << "the side bars stay";
        }
    }
}

TEST(Renderer, FollowsTheMainCameraSoAShakeMovesTheWorld) {
    TestEngine t;
    GameObject* cam = nullptr;
    t.Load(1, [&](Engine& e) {
        cam = MakeCamera(e);
        Block(e, "Marker", {0, 0}, {0.5f, 0.5f}, 0xff0000);
    });
    OffscreenRenderer off(kShotW, kShotH);
    auto [x, y] = WorldToPixel({0, 0}, kShotW, kShotH);
    EXPECT_TRUE(Near(off.Render(t.engine).At(x, y), 0xff0000));
    // The camera moves right by a block: the marker moves left on screen, off the centre.
    cam->SetLocalPosition({1, 0, -10});
    Image moved = off.Render(t.engine);
    EXPECT_TRUE(Near(moved.At(x, y), kBackground));
    auto [mx, my] = WorldToPixel({-1, 0}, kShotW, kShotH);
    EXPECT_TRUE(Near(moved.At(mx, my), 0xff0000));
}

TEST(Renderer, DrawsTheCanvasesOverTheWorldAndGreysAButtonThatCannotBePressed) {
    TestEngine t;
    Button* button = nullptr;
    t.Load(1, [&](Engine& e) {
        MakeCamera(e);
        Block(e, "World", {0, 0}, {10, 10}, 0xff0000, 100);
        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* b = UiElement(e, "Button", canvas, {0, 0}, {400, 400});
        b->AddComponent<UIImage>()->color = Colour::Hex(0x00ff00);
        button = b->AddComponent<Button>();
    });
    t.Frames(1);
    OffscreenRenderer off(kShotW, kShotH);
    EXPECT_TRUE(Near(off.Render(t.engine).At(kShotW / 2, kShotH / 2), 0x00ff00));
    button->interactable = false;
    uint32_t grey = off.Render(t.engine).At(kShotW / 2, kShotH / 2);
    EXPECT_LT(Channel(grey, 8), 0xc0) << "a greyed button is darker";
    EXPECT_GT(Channel(grey, 16), 0x40) << "and no longer pure green";
}

TEST(Renderer, RastersATextOnceWhileItStaysTheSameAndAgainWhenItChanges) {
    TestEngine t;
    TextLabel* label = nullptr;
    t.Load(1, [&](Engine& e) {
        MakeCamera(e);
        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        label = UiElement(e, "Label", canvas, {0, 0}, {800, 200})->AddComponent<TextLabel>();
        label->SetText("12 coins");
    });
    t.Frames(1);
    OffscreenRenderer off(kShotW, kShotH);
    for (int i = 0; i < 5; ++i) off.Draw(t.engine);
    EXPECT_EQ(off.stats().textRenders, 1);
    label->color = Colour::Hex(0xff0000, 0.5f);   // a tint alone is free
    off.Draw(t.engine);
    EXPECT_EQ(off.stats().textRenders, 1);
    label->SetText("13 coins");
    off.Draw(t.engine);
    off.Draw(t.engine);
    EXPECT_EQ(off.stats().textRenders, 2);
}

TEST(Renderer, MatchesTheReferencePictureOfAKnownScene) {
    TestEngine t;
    KnownScene scene;
    t.Load(1, [&](Engine& e) { scene.Build(e); });
    t.Frames(1);
    OffscreenRenderer off(kShotW, kShotH, &t.engine.log);
    ASSERT_TRUE(off.ok());
    Image got = off.Render(t.engine);
    ASSERT_EQ(got.width, kShotW);

    const std::string path = std::string(ZORBLET_SOURCE_DIR) + "/tests/data/render_reference.png";
    const char* update = std::getenv("ZORBLET_UPDATE_REFERENCE");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(Png::Write(path, got));
        GTEST_SKIP() << "reference rewritten: " << path;
    }
    Image want;
    std::string error;
    ASSERT_TRUE(Png::Read(path, want, &error)) << path << ": " << error
                                               << " (ZORBLET_UPDATE_REFERENCE=1 writes it)";
    ASSERT_EQ(want.width, got.width);
    ASSERT_EQ(want.height, got.height);
    double sum = 0;
    for (size_t i = 0; i < got.pixels.size(); ++i)
        for (int s : {16, 8, 0}) sum += std::abs(Channel(got.pixels[i], s) - Channel(want.pixels[i], s));
    double mean = sum / double(got.pixels.size() * 3);
    if (mean > 1.5) Png::Write(testing::TempDir() + "render_actual.png", got);
    EXPECT_LE(mean, 1.5) << "mean absolute difference per channel; the picture drawn is in "
                         << testing::TempDir() << "render_actual.png";
}

TEST(Renderer, WrapsATextWiderThanItsBoxInsideTheBox) {
    TestEngine t;
    t.Load(1, [](Engine& e) {
        MakeCamera(e);
        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* label = UiElement(e, "Message", canvas, {0, 0}, {400, 600})->AddComponent<TextLabel>();
        label->fontSize = 60;
        label->shadow = false;
        label->SetText("Watch a video to double the coins of this chest");
    });
    t.Frames(1);
    OffscreenRenderer off(kShotW, kShotH);
    Image img = off.Render(t.engine);
    int left = kShotW, right = -1, top = kShotH, bottom = -1;
    for (int y = 0; y < kShotH; ++y)
        for (int x = 0; x < kShotW; ++x)
            if (Channel(img.At(x, y), 8) > 0x80) {
                left = std::min(left, x); right = std::max(right, x);
                top = std::min(top, y); bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "the text was drawn";
    // The box is 400 reference px = 100 screen px wide, centred on 135.
    EXPECT_GE(left, 135 - 50);
    EXPECT_LE(right, 135 + 50);
    EXPECT_GT(bottom - top, 3 * 15) << "several lines of 15 px text";
}

TEST(Renderer, RepeatsAStripsPictureWhereItsMaterialTilesItPastOne) {
    TestEngine t;
    Image pic(16, 1);
    for (int x = 0; x < 16; ++x) pic.At(x, 0) = x < 8 ? 0xffff0000u : 0xff0000ffu;   // red | blue
    Sprite sprite;
    sprite.image = &pic;
    t.Load(1, [&](Engine& e) {
        MakeCamera(e);
        auto* m = e.CreateObject("Strip")->AddComponent<StripMesh>();
        m->vertices = {{{-2, -1, 0}, Colour::White(), {0, 1}}, {{2, -1, 0}, Colour::White(), {1, 1}},
                       {{2, 1, 0}, Colour::White(), {1, 0}}, {{-2, 1, 0}, Colour::White(), {0, 0}}};
        m->indices = {0, 1, 2, 0, 2, 3};
        m->sharedMaterial = std::make_shared<Material>();
        m->sharedMaterial->texture = &sprite;
        m->sharedMaterial->additive = false;
        m->sharedMaterial->textureScale = {2, 1};
    });
    OffscreenRenderer off(kShotW, kShotH);
    ASSERT_TRUE(off.ok());
    Image img = off.Render(t.engine);
    // Twice across: red, blue, red, blue.
    const uint32_t want[4] = {0xff0000, 0x0000ff, 0xff0000, 0x0000ff};
    for (int i = 0; i < 4; ++i) {
        auto [x, y] = WorldToPixel({-1.5f + float(i), 0}, kShotW, kShotH);
        EXPECT_TRUE(Near(img.At(x, y), want[i])) << "quarter " << i;
    }
}

TEST(Renderer, DrawsASpriteTurnedAboutItsUpAxisNarrowerAsSeenFromTheFront) {
    TestEngine t;
    t.Load(1, [](Engine& e) {
        MakeCamera(e);
        Block(e, "Coin", {0, 0}, {2, 2}, 0xff0000)->gameObject().SetLocalOrientation(Quaternion::AngleAxis(60, {0, 1, 0}));
    });
    OffscreenRenderer off(kShotW, kShotH);
    ASSERT_TRUE(off.ok());
    Image img = off.Render(t.engine);
    // Two units wide turned 60°: one unit on screen, its full height kept.
    for (auto [w, drawn] : {std::pair{Vector2{0.4f, 0.9f}, true}, std::pair{Vector2{-0.4f, -0.9f}, true},
                            std::pair{Vector2{0.7f, 0}, false}, std::pair{Vector2{-0.7f, 0}, false}}) {
        auto [x, y] = WorldToPixel(w, kShotW, kShotH);
        EXPECT_TRUE(Near(img.At(x, y), drawn ? 0xff0000 : kBackground)) << "at " << w.x << ", " << w.y;
    }
}

TEST(Renderer, DrawsAStripOfACanvasInItsReferencePixelsAndNeverInTheWorld) {
    TestEngine t;
    auto square = [](GameObject* o, float from, float to) {
        auto* m = o->AddComponent<StripMesh>();
        m->additive = false;
        m->vertices = {{{from, from, 0}, Colour::Red(), {}}, {{to, from, 0}, Colour::Red(), {}},
                       {{to, to, 0}, Colour::Red(), {}}, {{from, to, 0}, Colour::Red(), {}}};
        m->indices = {0, 1, 2, 0, 2, 3};
    };
    t.Load(1, [&](Engine& e) {
        MakeCamera(e);
        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        square(e.CreateObject("Big", canvas), 100, 300);   // reference pixels
        square(e.CreateObject("Tiny", canvas), -2, -1);    // as world units it would show
    });
    OffscreenRenderer off(kShotW, kShotH);
    ASSERT_TRUE(off.ok());
    Image img = off.Render(t.engine);
    // The reference screen is four times the shot: 200 reference pixels up and right of the centre.
    EXPECT_TRUE(Near(img.At(kShotW / 2 + 50, kShotH / 2 - 50), 0xff0000));
    auto [x, y] = WorldToPixel({-1.5f, -1.5f}, kShotW, kShotH);
    EXPECT_TRUE(Near(img.At(x, y), kBackground));
}

// The software renderer scales a picture shown at another size ahead, from the second frame that
// asks for that size: every later frame must show the bytes of the first, which SDL scaled on the
// fly; and an opaque picture over the whole screen stands in for clearing it only while it covers.
TEST(Renderer, ShowsPicturesScaledAheadByteForByteAsTheFirstFrameScaledThemOnTheFly) {
    Image sky(37, 61), soft(23, 17);
    for (int y = 0; y < sky.height; ++y)
        for (int x = 0; x < sky.width; ++x) sky.At(x, y) = 0xFF000000u | uint32_t(x * 6) << 16 | uint32_t(y * 4) << 8 | 0x60;
    for (int y = 0; y < soft.height; ++y)
        for (int x = 0; x < soft.width; ++x) soft.At(x, y) = uint32_t((x * 11 + y * 5) % 256) << 24 | 0x00FFE0C0u;
    Sprite skySprite, softSprite;
    skySprite.image = &sky;
    softSprite.image = &soft;
    TestEngine t;
    GameObject* skyObject = nullptr;
    t.Load(1, [&](Engine& e) {
        MakeCamera(e);
        // Past the screen on every side, as the field's background is.
        auto* s = Block(e, "Sky", {0.13f, -0.07f}, {7.3f, 12.9f}, 0xffffff, -10);
        s->sprite = &skySprite;
        skyObject = &s->gameObject();
        auto* panel = Block(e, "Panel", {-0.7f, 1.1f}, {2.6f, 1.3f}, 0x80c0ff, 1);
        panel->sprite = &softSprite;
        panel->color.a = 0.7f;
        auto* glow = Block(e, "Glow", {2.4f, -3.2f}, {3.1f, 2.2f}, 0xffa040, 2);   // half off the screen
        glow->sprite = &softSprite;
        glow->additive = true;
        auto* turned = Block(e, "Turned", {0.5f, -1}, {1.8f, 1.1f}, 0xffffff, 3);
        turned->sprite = &softSprite;
        turned->gameObject().SetLocalRotation(20);
    });
    OffscreenRenderer off(kShotW, kShotH);
    const Image first = off.Render(t.engine);
    for (int frame = 2; frame <= 4; ++frame) EXPECT_EQ(off.Render(t.engine).pixels, first.pixels) << "frame " << frame;
    EXPECT_GE(off.stats().scaledMade, 3);

    // Moved right by a unit, the sky leaves a strip at the left: the camera's background again.
    skyObject->SetLocalPosition({1.13f, -0.07f});
    for (int frame = 0; frame < 3; ++frame) {
        Image moved = off.Render(t.engine);
        EXPECT_TRUE(Near(moved.At(2, kShotH / 2), kBackground)) << "frame " << frame;
        EXPECT_FALSE(Near(moved.At(kShotW / 2, 5), kBackground));
    }

    // A shaken camera (offsets of a fraction of a pixel too) moves the world by whole pixels: no
    // picture changes size on screen, so none is scaled again.
    GameObject* cam = t.engine.mainCamera();
    ASSERT_NE(cam, nullptr);
    const long made = off.stats().scaledMade;
    for (float d : {0.12f, -0.12f, 0.047f, -0.083f, 0.0f})
        for (int frame = 0; frame < 2; ++frame) {
            cam->SetLocalPosition({d, 0.7f * d, -10});
            off.Render(t.engine);
        }
    EXPECT_EQ(off.stats().scaledMade, made);
}

// A scroll view clips what it holds, and only that: a picture drawn just before it (still in the
// batch when the clip begins) shows in full, and the view's own content stops at its edge.
TEST(Renderer, ClipsAScrollViewsContentAndNothingDrawnBeforeIt) {
    Image plain(8, 8);
    for (uint32_t& p : plain.pixels) p = 0xFFFFFFFFu;
    Sprite sprite;
    sprite.image = &plain;
    TestEngine t;
    t.Load(1, [&](Engine& e) {
        MakeCamera(e);
        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* above = UiElement(e, "Above", canvas, {0, 500}, {600, 200})->AddComponent<UIImage>();
        above->sprite = &sprite;
        above->color = Colour::Hex(0xe04040);
        GameObject* view = UiElement(e, "View", canvas, {0, -300}, {600, 400});
        view->AddComponent<ScrollPanel>();
        auto* inside = UiElement(e, "Inside", view, {0, 0}, {400, 1200})->AddComponent<UIImage>();   // taller than the view
        inside->sprite = &sprite;
        inside->color = Colour::Hex(0x40c060);
    });
    OffscreenRenderer off(kShotW, kShotH);
    const Image shot = off.Render(t.engine);
    // Reference pixels are a quarter of a screen pixel here; the canvas's y grows upwards from the centre.
    auto at = [&](float x, float y) { return shot.At(int(kShotW / 2 + x / 4), int(kShotH / 2 - y / 4)); };
    EXPECT_TRUE(Near(at(0, 500), 0xe04040)) << "the picture before the view";
    EXPECT_TRUE(Near(at(0, -300), 0x40c060)) << "the view's content";
    EXPECT_TRUE(Near(at(0, -560), kBackground)) << "the content past the view's bottom edge";
    EXPECT_TRUE(Near(at(0, -40), kBackground)) << "the content past the view's top edge";
}

// A still screen is not drawn again: every kind of visible change draws the next frame, and the
// frame after it, unchanged, is left as it is on the target.
TEST(Renderer, DrawsAFrameAgainOnlyWhenWhatItShowsChanges) {
    TestEngine t;
    SpriteRenderer* block = nullptr;
    TextLabel* label = nullptr;
    UIImage* shade = nullptr;
    GameObject* camera = nullptr;
    t.Load(1, [&](Engine& e) {
        camera = MakeCamera(e);
        block = Block(e, "Block", {0, 0}, {2, 2}, 0xff0000);
        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        label = UiElement(e, "Label", canvas, {0, 600}, {800, 200})->AddComponent<TextLabel>();
        label->SetText("12 coins");
        shade = UiElement(e, "Shade", canvas, {0, -600}, {600, 200})->AddComponent<UIImage>();
        shade->color = Colour::Hex(0x000000, 0.5f);
    });
    t.Frames(1);
    OffscreenRenderer off(kShotW, kShotH);
    ASSERT_TRUE(off.ok());
    off.SkipUnchangedFrames(true);
    Image before = off.Render(t.engine);
    EXPECT_EQ(off.stats().framesDrawn, 1) << "the first frame is drawn";
    struct Change { const char* what; std::function<void()> make; };
    const Change changes[] = {
        {"a sprite's colour", [&] { block->color = Colour::Hex(0x00ff00); }},
        {"an object's place", [&] { block->gameObject().SetLocalPosition({0.5f, 0}); }},
        {"a text", [&] { label->SetText("13 coins"); }},
        {"an image's alpha", [&] { shade->color = Colour::Hex(0x000000, 0.25f); }},
        {"the camera", [&] { camera->SetLocalPosition({0, 1, -10}); }},
        {"an object switched off", [&] { block->gameObject().SetActive(false); }},
    };
    for (const Change& c : changes) {
        const long drawn = off.stats().framesDrawn, unchanged = off.stats().framesUnchanged;
        c.make();
        Image after = off.Render(t.engine);
        EXPECT_EQ(off.stats().framesDrawn, drawn + 1) << c.what << " draws the frame";
        EXPECT_NE(after.pixels, before.pixels) << c.what << " shows";
        Image still = off.Render(t.engine);
        EXPECT_EQ(off.stats().framesDrawn, drawn + 1) << "after " << c.what << ", an unchanged frame is not drawn";
        EXPECT_EQ(off.stats().framesUnchanged, unchanged + 1) << c.what;
        EXPECT_EQ(still.pixels, after.pixels) << "the target keeps the picture after " << c.what;
        before = after;
    }
    off.RedrawNext();
    EXPECT_EQ(off.Render(t.engine).pixels, before.pixels);
    EXPECT_EQ(off.stats().framesUnchanged, long(std::size(changes))) << "a redraw asked for is drawn";

    // Without the switch (screenshots), every frame is drawn.
    OffscreenRenderer always(kShotW, kShotH);
    for (int i = 0; i < 3; ++i) always.Draw(t.engine);
    EXPECT_EQ(always.stats().framesDrawn, 3);
}

// A label that grows leaves a text at every pixel size it passed: those not shown any more are
// dropped past the cache's budget (eight times the target's bytes), the one shown is kept.
TEST(Renderer, KeepsTheTextsNotShownWithinABudgetOfBytes) {
    TestEngine t;
    TextLabel* label = nullptr;
    t.Load(1, [&](Engine& e) {
        MakeCamera(e);
        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        label = UiElement(e, "Label", canvas, {0, 0}, {1000, 400})->AddComponent<TextLabel>();
        label->fontSize = 120;
        label->SetText("TAP TO PLAY");
    });
    t.Frames(1);
    constexpr int w = 270, h = 480;
    const long budget = 8L * 4 * w * h;
    OffscreenRenderer off(w, h);
    ASSERT_TRUE(off.ok());
    long largest = 0;
    for (int i = 0; i < 120; ++i) {
        label->gameObject().SetLocalScale({1 + i * 0.02f, 1 + i * 0.02f, 1});
        off.Draw(t.engine);
        largest = std::max(largest, off.stats().textBytes);
        EXPECT_LE(off.stats().textBytes, budget + budget / 4) << "at size " << i;
    }
    EXPECT_GT(off.stats().textRenders, 100) << "each size is rasterised";
    EXPECT_GT(largest, budget / 2) << "the texts came near the budget, so it was tried";
    const long renders = off.stats().textRenders;
    for (int i = 0; i < 5; ++i) off.Draw(t.engine);
    EXPECT_EQ(off.stats().textRenders, renders) << "the text shown stays";
}
