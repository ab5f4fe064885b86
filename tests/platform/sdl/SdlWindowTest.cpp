#include <gtest/gtest.h>
#include <unistd.h>
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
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
        for (Key k : {Key::Space, Key::Escape, Key::Enter, Key::Bonus1, Key::Bonus2, Key::Bonus3, Key::Up, Key::Down,
                      Key::Left, Key::Right, Key::Confirm})
            if (Input::GetKeyDown(k)) seen.push_back(KeyName(k));
        for (const Input::WheelTurn& w : Engine::Current().input().wheelTurns()) seen.push_back("wheel " + std::to_string(int(w.lines)));
    }
};
}  // namespace

void PushPad(Uint32 type, int buttonOrAxis, int value = 0) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
        ev.caxis.axis = Uint8(buttonOrAxis);
        ev.caxis.value = Sint16(value);
    } else {
        ev.cbutton.button = Uint8(buttonOrAxis);
        ev.cbutton.state = SDL_PRESSED;
    }
    SDL_PushEvent(&ev);
}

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
    bool shaded = false;
    cfg.stopRequested = [&] {
        GameObject* shade = t.engine.registry().FindActive("Paused");
        if (shade && shade->activeInHierarchy() && !shaded) {
            shaded = true;
            // Focus back, the game still waits; a key plays on, and is not played itself.
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            PushKey(SDLK_SPACE);
        }
        return false;
    };
    int64_t framesBefore = t.engine.frameCount();
    ASSERT_EQ(RunWindow(t.engine, cfg, [&] { ++pauses; }), 0);
    EXPECT_TRUE(shaded) << "the paused game showed its shade";
    EXPECT_EQ(t.engine.registry().FindActive("Paused"), nullptr) << "and took it away";

    EXPECT_EQ(t.engine.frameCount() - framesBefore, 4);
    EXPECT_EQ(presented, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"Began 0", "space", "Ended 0"}));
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

TEST(SdlWindow, KeysControllerButtonsTheStickAndTheWheelReachTheGameAsItsKeys) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    TestEngine t;
    InputProbe* probe = nullptr;
    t.Load(1, [&](Engine& e) { probe = e.CreateObject("Main Camera")->AddComponent<InputProbe>(); });
    for (SDL_Keycode k : {SDLK_1, SDLK_KP_2, SDLK_3, SDLK_UP, SDLK_RETURN, SDLK_ESCAPE}) PushKey(k);
    for (int b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
                  SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                  SDL_CONTROLLER_BUTTON_DPAD_DOWN})
        PushPad(SDL_CONTROLLERBUTTONDOWN, b);
    // The stick: pushed right past half way once, held, let back, pushed right again; then up.
    for (int v : {20000, 30000, 12000, 5000, 25000}) PushPad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, v);
    PushPad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    SDL_PushEvent(&wheel);
    WindowConfig cfg;
    cfg.frames = 2;
    cfg.vsync = false;
    cfg.fixedStep = 1.0 / 60;
    ASSERT_EQ(RunWindow(t.engine, cfg, [] {}), 0);
    std::vector<std::string> keys;
    for (const std::string& s : probe->seen) keys.push_back(s);
    // One frame's keys come in the probe's order; every one arrived once.
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> expected{"1", "2", "3", "up", "enter", "escape",                      // keyboard
                                      "confirm", "escape", "1", "2", "1", "3", "left", "down",      // buttons
                                      "right", "right", "up", "wheel 2"};
    std::sort(expected.begin(), expected.end());
    // The probe lists each key once a frame: count what went down instead.
    std::vector<std::string> unique = expected;
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(keys, unique);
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
