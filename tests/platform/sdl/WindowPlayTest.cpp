// The game in its window, played with a game controller whose events are made up: SDL's dummy
// video driver by default, a real display (tools/window-test.sh runs it under Xvfb) when
// ZORBLET_TEST_DISPLAY is set.
#include <gtest/gtest.h>
#include <SDL.h>
#include <cstdlib>
#include <sstream>
#include <string>
#include "automation/Console.h"
#include "app/Game.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/sdl/SdlWindow.h"

namespace {
// A launch brought to the main screen ("TAP TO PLAY") by a script.
bool ToMainScreen(Game& game, std::string& errors) {
    ScriptOptions options;
    std::ostringstream out, err;
    options.out = &out;
    options.err = &err;
    Console console(game, options);
    std::istringstream script("store set popup int 1\nstore set Tuto int 1\nseconds 1\npress WinMenu.Close\n"
                              "expect active StartGame\n");
    console.Run(script, "main-screen.zs");
    errors = err.str();
    return console.failures() == 0;
}

bool UseDisplay() {
    const bool display = std::getenv("ZORBLET_TEST_DISPLAY") != nullptr;
    if (!display) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return display;
}
}  // namespace

// A controller plugged in while the game runs (SDL's virtual gamepad, mapped as a game
// controller): the window opens it, and its A, pressed as a player would, starts the run.
TEST(WindowPlay, AControllerPluggedInWhileTheGameRunsStartsARunWithItsA) {
    const bool display = UseDisplay();
    ResetSharedState();
    Game game(Game::Config{});
    std::string errors;
    ASSERT_TRUE(ToMainScreen(game, errors)) << errors;
    // SDL hands a controller's input only to the focused window, and the dummy driver's never is.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    WindowConfig cfg;
    cfg.frames = 40;
    cfg.vsync = false;
    cfg.fixedStep = Game::kFrame;
    cfg.requireDisplay = display;
    int pad = -1;
    SDL_Joystick* joystick = nullptr;
    bool startShownWhenPressed = false;
    cfg.onPresented = [&](long frame) {
        if (frame == 2) {
            SDL_VirtualJoystickDesc desc{};
            desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = SDL_CONTROLLER_AXIS_MAX;
            desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            desc.name = "Test pad";
            pad = SDL_JoystickAttachVirtualEx(&desc);
        }
        if (frame == 10 && pad >= 0) {
            startShownWhenPressed = game.engine().registry().FindActive("StartGame") != nullptr;
            joystick = SDL_JoystickOpen(pad);
            if (joystick) SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
        }
        if (frame == 12 && joystick) SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    };
    ASSERT_EQ(RunWindow(game.engine(), cfg, [] {}), 0) << SDL_GetError();
    ASSERT_GE(pad, 0) << SDL_GetError();
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    EXPECT_TRUE(startShownWhenPressed);
    EXPECT_EQ(game.engine().registry().FindActive("StartGame"), nullptr) << "the run started";
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(pad);
}

TEST(WindowPlay, AControllersAStartsARunFromTheMainScreen) {
    const bool display = UseDisplay();
    ResetSharedState();
    Game game(Game::Config{});
    std::string errors;
    ASSERT_TRUE(ToMainScreen(game, errors)) << errors;
    WindowConfig cfg;
    cfg.frames = 30;
    cfg.vsync = false;
    cfg.fixedStep = Game::kFrame;
    cfg.requireDisplay = display;
    bool pressed = false;
    bool startShownWhenPressed = false;
    cfg.onPresented = [&](long frame) {
        if (frame != 5) return;
        startShownWhenPressed = game.engine().registry().FindActive("StartGame") != nullptr;
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERBUTTONDOWN;
        ev.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        ev.cbutton.state = SDL_PRESSED;
        pressed = SDL_PushEvent(&ev) == 1;
    };
    ASSERT_EQ(RunWindow(game.engine(), cfg, [] {}), 0) << SDL_GetError();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(startShownWhenPressed);
    EXPECT_EQ(game.engine().registry().FindActive("StartGame"), nullptr) << "the run started";
}
