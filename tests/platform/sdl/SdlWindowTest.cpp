/*
 * Runs RunWindow from start to finish on events pushed by hand, then checks the engine, the config
 * callbacks and the files it leaves. Each test first brings up DummyVideo, because the event queue
 * must exist before anything is pushed. The helpers fill one zeroed SDL event and queue it, the
 * loop turns it into engine input, and InputProbe writes that input down as strings. Callbacks in
 * WindowConfig run inside the loop, so they are where a test pushes later events or asks to quit.
 * A frame limit and a fixed step keep the runs repeatable.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <SDL.h>
#include <algorithm>
#include <functional>
#include <set>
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
// Holds SDL's video and event subsystems for the length of a test. SDL counts subsystem starts, so
// a matching start and quit made while this lives does not tear down the queue or lose events
// already in it.
struct DummyVideo {
    DummyVideo() {
        // The hint has to come before the init, which is when SDL picks its driver. Override
        // priority also beats an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~DummyVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
    bool ok = false;
};

// Button state stays zero for a press as well as a release, so only the type tells them apart. A
// `which` of 0 is an ordinary mouse, not the id SDL gives to mouse events made from touches.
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

// Modifiers and the repeat flag stay zero, so this is a fresh, plain press. No key-up follows it.
void PushKey(SDL_Keycode key) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = key;
    SDL_PushEvent(&ev);
}

// Records what the engine's input saw in each frame.
class InputProbe : public Component {
public:
    // Grows over the whole run and is never cleared; to get one frame's share, a reader must
    // remember the size it had before.
    std::vector<std::string> seen;
    void Update() override {
        // Touches are written before keys and keys before the wheel, so a press and a space in one
        // frame always read "Began 0", "space".
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            const char* phase = t.phase == TouchPhase::Began ? "Began" : t.phase == TouchPhase::Ended ? "Ended" : "Other";
            seen.push_back(std::string(phase) + " " + std::to_string(t.fingerId));
        }
        // Keys come out in this list's order, not the order they were pressed, and at most once a
        // frame each.
        for (Key k : {Key::Space, Key::Escape, Key::Enter, Key::Bonus1, Key::Bonus2, Key::Bonus3, Key::Up, Key::Down,
                      Key::Left, Key::Right, Key::Confirm})
            if (Input::GetKeyDown(k)) seen.push_back(KeyName(k));
        for (const Input::WheelTurn& w : Engine::Current().input().wheelTurns()) seen.push_back("wheel " + std::to_string(int(w.lines)));
    }
};
}  // namespace

// The value counts only for axis motion, where it must fit a signed 16-bit number; button events
// are always presses.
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
    // A std::function cannot be compared with another, but each lambda has its own type, so the
    // type's name shows whether this same hook is back after the loop.
    auto before = t.engine.onRender.target_type().name();

    // Down and up at the window's centre: Began in one frame, Ended (a click) in the next.
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 480);
    PushKey(SDLK_SPACE);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);

    // The process id keeps test processes running side by side apart, and removing the file first
    // means an old picture cannot pass for this run's.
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
    // Used as a poll that also runs while the game is paused. It returns false throughout, so the
    // run ends by its frame count.
    cfg.stopRequested = [&] {
        GameObject* shade = t.engine.registry().FindActive("Paused");
        // The latch pushes the pair once. Without it, further polls under the shade could queue
        // more spaces, and one left over after the resume would reach the probe.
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

    // Four frames were asked for and four are counted, so the wait under the shade uses up none of
    // them.
    EXPECT_EQ(t.engine.frameCount() - framesBefore, 4);
    EXPECT_EQ(presented, 4);
    EXPECT_EQ(clicks, 1);
    // The single "space" is the one pushed before the loop; the one that ended the pause must not
    // appear.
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
    // The mask drops the top byte, leaving just the three colour channels to compare.
    EXPECT_EQ(img.At(270, 480) & 0xFFFFFF, 0x00FF00u) << "the button is in the window's last frame";
    std::remove(shot.c_str());
}

// Each step's events are pushed after the frame before it, so frame N sees step N's keys.
TEST(SdlWindow, KeysControllerButtonsTheStickAndTheWheelReachTheGameAsItsKeys) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    TestEngine t;
    InputProbe* probe = nullptr;
    t.Load(1, [&](Engine& e) { probe = e.CreateObject("Main Camera")->AddComponent<InputProbe>(); });
    // Held as vectors: an initializer list's array would be gone by the time a step is pushed.
    auto keys = [](std::vector<SDL_Keycode> ks) { return [ks] { for (SDL_Keycode k : ks) PushKey(k); }; };
    auto pad = [](std::vector<int> bs) { return [bs] { for (int b : bs) PushPad(SDL_CONTROLLERBUTTONDOWN, b); }; };
    // Axis values run from -32768 to 32767, so half way is about 16384. In the steps below 20000
    // gives "right", easing to 12000 does not re-arm the stick and 25000 stays silent; 2000
    // re-arms it, and -20000 then gives "left".
    auto stick = [](int axis, int value) { return [=] { PushPad(SDL_CONTROLLERAXISMOTION, axis, value); }; };
    // What a frame saw is compared as a set, so order and repeats are ignored: X and the left
    // shoulder together give just "1".
    struct Step { std::function<void()> push; std::set<std::string> seen; };
    const std::vector<Step> steps{
        {keys({SDLK_1, SDLK_KP_2, SDLK_3}), {"1", "2", "3"}},
        {keys({SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE}),
         {"up", "down", "left", "right", "enter", "escape", "space"}},
        {pad({SDL_CONTROLLER_BUTTON_A}), {"confirm"}},
        {pad({SDL_CONTROLLER_BUTTON_B}), {"escape"}},
        {pad({SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}), {"1"}},
        {pad({SDL_CONTROLLER_BUTTON_Y}), {"2"}},
        {pad({SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}), {"3"}},
        {pad({SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}), {"up", "right"}},
        // The stick fires once per push past half way: held, or back a little, it fires nothing.
        {stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), {"right"}},
        {stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), {}},
        {stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), {}},
        {stick(SDL_CONTROLLER_AXIS_LEFTX, 25000), {}},
        {stick(SDL_CONTROLLER_AXIS_LEFTX, 2000), {}},
        {stick(SDL_CONTROLLER_AXIS_LEFTX, -20000), {"left"}},
        {stick(SDL_CONTROLLER_AXIS_LEFTY, 30000), {"down"}},
        {[] {
             SDL_Event wheel{};
             wheel.type = SDL_MOUSEWHEEL;
             // SDL reports the turn both as a whole number and as a fraction, so the two are kept
             // in agreement.
             wheel.wheel.y = 2;
             wheel.wheel.preciseY = 2;
             SDL_PushEvent(&wheel);
         },
         {"wheel 2"}},
    };
    std::vector<std::set<std::string>> seen(steps.size());
    size_t before = 0;
    WindowConfig cfg;
    // Sixteen steps make seventeen frames; the last has nothing pushed for it, and the bounds
    // checks in the callback skip it.
    cfg.frames = long(steps.size()) + 1;
    cfg.vsync = false;
    cfg.fixedStep = 1.0 / 60;
    steps[0].push();
    cfg.onPresented = [&](long frame) {
        // Frames count from 1 and steps from 0: after frame 1 the callback stores step 0's input,
        // then pushes step 1 for frame 2.
        const size_t step = size_t(frame) - 1;
        if (step < steps.size()) seen[step] = std::set<std::string>(probe->seen.begin() + long(before), probe->seen.end());
        before = probe->seen.size();
        if (step + 1 < steps.size()) steps[step + 1].push();
    };
    ASSERT_EQ(RunWindow(t.engine, cfg, [] {}), 0);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(seen[i], steps[i].seen) << "step " << i;
}

TEST(SdlWindow, F11AndAltEnterSwitchFullscreenAndThePlaceIsRemembered) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    TestEngine t;
    t.Load(1, [&](Engine& e) { e.CreateObject("Main Camera")->AddComponent<Camera>(); });
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("window-place-" + std::to_string(::getpid()));
    // Clears any saved place so the first launch starts without one. The directory is not made
    // again here, so the launch has to create it.
    fs::remove_all(dir);
    WindowConfig cfg;
    cfg.frames = 2;
    cfg.vsync = false;
    cfg.fixedStep = 1.0 / 60;
    cfg.fitToScreen = true;
    cfg.sizeGiven = false;
    cfg.placementFile = (dir / "window.conf").string();
    // F11 turns fullscreen on, a launch with no keys keeps it, Alt+Enter turns it off, and two F11
    // presses cancel out.
    struct Run { std::vector<SDL_Keycode> keys; Uint16 mod; bool fullscreen; };
    // Each launch starts from what the one before left.
    for (const Run& run : {Run{{SDLK_F11}, KMOD_NONE, true}, Run{{}, KMOD_NONE, true}, Run{{SDLK_RETURN}, KMOD_LALT, false},
                           Run{{SDLK_F11, SDLK_F11}, KMOD_NONE, false}}) {
        for (SDL_Keycode k : run.keys) {
            // Built by hand because PushKey leaves the modifiers empty, and Enter switches only
            // with Alt held.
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
        // The size below is checked on fullscreen launches too, so the file must keep the windowed
        // size: 768 × 540 / 960 = 432.
        EXPECT_NE(text.str().find(run.fullscreen ? "fullscreen 1" : "fullscreen 0"), std::string::npos) << text.str();
        // The dummy display is 1024 × 768: the largest portrait window is 432 × 768.
        EXPECT_NE(text.str().find("width 432\nheight 768"), std::string::npos) << text.str();
    }
    fs::remove_all(dir);

    cfg.requireDisplay = true;
    EXPECT_EQ(RunWindow(t.engine, cfg, [] {}), kWindowNoDisplay) << "a window nobody can see is refused";
}

TEST(SdlWindow, TheEnginesQuitRequestClosesTheWindowAfterItsFrame) {
    DummyVideo video;
    ASSERT_TRUE(video.ok) << SDL_GetError();
    TestEngine t;
    t.Load(1, [&](Engine& e) { e.CreateObject("Main Camera")->AddComponent<Camera>(); });
    WindowConfig cfg;
    // Only a ceiling: if the quit request were ignored, the run would still end, but with 100
    // presented instead of 3.
    cfg.frames = 100;
    cfg.vsync = false;
    cfg.fixedStep = 1.0 / 60;
    int presented = 0;
    cfg.onPresented = [&](long frame) {
        // Keeps the latest frame number, so a final 3 shows that no frame followed the request.
        presented = int(frame);
        if (frame == 3) t.engine.RequestQuit();
    };
    int pauses = 0;
    ASSERT_EQ(RunWindow(t.engine, cfg, [&] { ++pauses; }), 0);
    EXPECT_EQ(presented, 3);
    // One call, for the close alone, as no focus was lost in this run.
    EXPECT_EQ(pauses, 1) << "the store is flushed as at any close";
}
