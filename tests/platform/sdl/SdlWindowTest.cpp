#include <gtest/gtest.h>
#include <unistd.h>
#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "platform/Graphics.h"
#include "platform/Png.h"
#include "platform/Ui.h"
#include "platform/sdl/SdlWindow.h"
#include "support/TestEngine.h"

// The window loop on SDL's dummy video driver: a real window and renderer with no display.
// Events pushed before the loop starts arrive in its first frame.

namespace {
struct DummyVideo {
    DummyVideo() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~DummyVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
    bool ok = false;
};

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.which = 0;
    ev.button.x = x;
    ev.button.y = y;
    SDL_PushEvent(&ev);
}

void PushWindowEvent(Uint8 what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    SDL_PushEvent(&ev);
}

void PushKey(SDL_Keycode key) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = key;
    SDL_PushEvent(&ev);
}

// Records what the engine's input saw in each frame.
class InputProbe : public Component {
public:
    std::vector<std::string> seen;
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            const char* phase = t.phase == TouchPhase::Began ? "Began" : t.phase == TouchPhase::Ended ? "Ended" : "Other";
            seen.push_back(std::string(phase) + " " + std::to_string(t.fingerId));
        }
        if (Input::GetKeyDown(Key::Space)) seen.push_back("Space");
    }
};
}  // namespace

TEST(SdlWindow, RunsFramesFeedsClicksAndKeysAndPausesWhileUnfocused) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    TestEngine t;
    int clicks = 0;
    InputProbe* probe = nullptr;
    t.Load(1, [&](Engine& e) {
        auto* cam = e.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        probe = cam->AddComponent<InputProbe>();
        auto* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* b = e.CreateObject("Button", canvas);
        b->AddComponent<RectTransform>()->size = {300, 300};
        b->AddComponent<UIImage>()->color = Colour::Hex(0x00ff00);
        b->AddComponent<Button>()->AddListener("Test.Click", [&] { ++clicks; });
    });
    bool otherRender = false;
    t.engine.onRender = [&](Engine&) { otherRender = true; };
    auto before = t.engine.onRender.target_type().name();

    // Down and up at the window's centre: Began in one frame, Ended (a click) in the next.
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 480);
    PushKey(SDLK_SPACE);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);

    const std::string shot = testing::TempDir() + "window_last_frame_" + std::to_string(::getpid()) + ".png";
    std::remove(shot.c_str());
    WindowConfig cfg;
    cfg.frames = 4;
    cfg.vsync = false;
    cfg.fixedStep = 1.0 / 60;
    cfg.screenshotPath = shot;
    std::vector<std::pair<int, int>> sizes;
    cfg.onResize = [&](int w, int h) { sizes.push_back({w, h}); };
    int resumes = 0, presented = 0;
    cfg.onResume = [&] { ++resumes; };
    cfg.onPresented = [&](long) { ++presented; };
    int pauses = 0;
    int64_t framesBefore = t.engine.frameCount();
    ASSERT_EQ(RunWindow(t.engine, cfg, [&] { ++pauses; }), 0);

    EXPECT_EQ(t.engine.frameCount() - framesBefore, 4);
    EXPECT_EQ(presented, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"Began 0", "Space", "Ended 0"}));
    // Once for the focus loss, once when the window closed.
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(resumes, 1);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), std::make_pair(540, 960));
    EXPECT_TRUE(otherRender) << "the game's own render hook still ran inside the loop";
    EXPECT_STREQ(t.engine.onRender.target_type().name(), before) << "and is back in place afterwards";

    Image img;
    std::string error;
    ASSERT_TRUE(Png::Read(shot, img, &error)) << error;
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);
    EXPECT_EQ(img.At(270, 480) & 0xFFFFFF, 0x00FF00u) << "the button is in the window's last frame";
    std::remove(shot.c_str());
}

TEST(SdlWindow, F11AndAltEnterSwitchFullscreenAndThePlaceIsRemembered) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    TestEngine t;
    t.Load(1, [&](Engine& e) { e.CreateObject("Main Camera")->AddComponent<Camera>(); });
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("window-place-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    WindowConfig cfg;
    cfg.frames = 2;
    cfg.vsync = false;
    cfg.fixedStep = 1.0 / 60;
    cfg.fitToScreen = true;
    cfg.sizeGiven = false;
    cfg.placementFile = (dir / "window.conf").string();
    struct Run { std::vector<SDL_Keycode> keys; Uint16 mod; bool fullscreen; };
    // Each launch starts from what the one before left.
    for (const Run& run : {Run{{SDLK_F11}, KMOD_NONE, true}, Run{{}, KMOD_NONE, true}, Run{{SDLK_RETURN}, KMOD_LALT, false},
                           Run{{SDLK_F11, SDLK_F11}, KMOD_NONE, false}}) {
        for (SDL_Keycode k : run.keys) {
            SDL_Event ev{};
            ev.type = SDL_KEYDOWN;
            ev.key.keysym.sym = k;
            ev.key.keysym.mod = run.mod;
            SDL_PushEvent(&ev);
        }
        ASSERT_EQ(RunWindow(t.engine, cfg, [] {}), 0);
        std::ifstream in(cfg.placementFile);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(run.fullscreen ? "fullscreen 1" : "fullscreen 0"), std::string::npos) << text.str();
        // The dummy display is 1024 × 768: the largest portrait window is 432 × 768.
        EXPECT_NE(text.str().find("width 432\nheight 768"), std::string::npos) << text.str();
    }
    fs::remove_all(dir);

    cfg.requireDisplay = true;
    EXPECT_EQ(RunWindow(t.engine, cfg, [] {}), kWindowNoDisplay) << "a window nobody can see is refused";
}
