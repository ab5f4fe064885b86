// The game in its window, played with a game controller whose events are made up: SDL's dummy
// video driver by default, a real display (tools/window-test.sh runs it under Xvfb) when
// ZORBLET_TEST_DISPLAY is set.
#include <gtest/gtest.h>
#include <SDL.h>
#include <cstdlib>
#include <sstream>
#include "app/Console.h"
#include "app/Game.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/sdl/SdlWindow.h"

TEST(WindowPlay, AControllersAStartsARunFromTheMainScreen) {
    const bool display = std::getenv("ZORBLET_TEST_DISPLAY") != nullptr;
    // Override priority makes the hint win over an SDL_VIDEODRIVER set in the environment.
    if (!display) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ResetSharedState();
    Game game(Game::Config{});
    ScriptOptions options;
    std::ostringstream out, err;
    options.out = &out;
    options.err = &err;
    {
        // A console script first brings the game to the main screen; its last line expects
        // StartGame to be active, so zero failures proves the starting point. The console is gone
        // before the window takes over the same game.
        Console console(game, options);
        std::istringstream script("store set popup int 1\nstore set Tuto int 1\nseconds 1\npress WinMenu.Close\n"
                                  "expect active StartGame\n");
        console.Run(script, "main-screen.zs");
        ASSERT_EQ(console.failures(), 0) << err.str();
    }
    WindowConfig cfg;
    // The press comes at frame 5, which leaves the remaining frames for the game to react before
    // the window closes by itself.
    cfg.frames = 30;
    cfg.vsync = false;
    cfg.fixedStep = Game::kFrame;
    cfg.requireDisplay = display;
    bool pressed = false;
    bool startShownWhenPressed = false;
    cfg.onPresented = [&](long frame) {
        if (frame != 5) return;
        // Looked up before the event is queued, so it shows the state the press finds. Without it,
        // a StartGame that had vanished earlier would pass as a started run.
        startShownWhenPressed = game.engine().registry().FindActive("StartGame") != nullptr;
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERBUTTONDOWN;
        ev.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        ev.cbutton.state = SDL_PRESSED;
        // SDL returns 1 only when the event was queued; 0 means it was filtered out and a negative
        // value an error.
        pressed = SDL_PushEvent(&ev) == 1;
    };
    ASSERT_EQ(RunWindow(game.engine(), cfg, [] {}), 0) << SDL_GetError();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(startShownWhenPressed);
    EXPECT_EQ(game.engine().registry().FindActive("StartGame"), nullptr) << "the run started";
}
