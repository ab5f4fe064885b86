/*
 * Drives the real game with console scripts and checks that keys and controller buttons do what a
 * finger does. The first test compares whole runs, one played by taps and others by keys, down to
 * the ball's position and the frame count. The others follow the focus as it appears, moves
 * between buttons, presses one and goes away. Each MainScreen is a launch with the same seed,
 * brought to the same starting point, which is what makes the runs comparable.
 */
#include "ui/DesktopControls.h"
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include "automation/Console.h"
#include "app/Game.h"
#include "core/SharedState.h"
#include "platform/AlertOverlay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace {
// A launch at the main screen ("TAP TO PLAY"), driven by console lines.
class MainScreen {
public:
    MainScreen() {
        // Clears what an earlier launch in this process left behind. A test with several
        // MainScreens therefore finishes one launch's script before it builds the next, and
        // afterwards only reads the older one.
        ResetSharedState();
        options.out = &out;
        options.err = &err;
        Game::Config cfg;
        cfg.seed = 3;
        game = std::make_unique<Game>(cfg);
        console = std::make_unique<Console>(*game, options);
        Run("store set popup int 1\nstore set Tuto int 1\nseconds 1\npress WinMenu.Close\nexpect active StartGame\n");
    }
    ~MainScreen() {
        // The console was built on the game, so it goes first.
        console.reset();
        game.reset();
    }
    void Run(const std::string& script) {
        std::istringstream in(script);
        // The console's failure count runs on over all scripts. Comparing it with the count before
        // blames only the script that failed.
        const int before = console->failures();
        console->Run(in, "test.zs");
        EXPECT_EQ(console->failures(), before) << err.str();
    }
    Engine& engine() { return game->engine(); }
    Vector3 Ball() { return engine().registry().FindActive("Player")->position(); }
    DesktopControls* controls() { return engine().registry().FindActive("DesktopControls")->GetComponent<DesktopControls>(); }

    ScriptOptions options;
    std::ostringstream out, err;
    std::unique_ptr<Game> game;
    std::unique_ptr<Console> console;
};

// A finger's tap where the controls tap, down in one frame and up in the next.
const char* kFingerTap = "frames 1\npointer down 540 1000\nframes 1\npointer up 540 1000\nframes 1\n";
}  // namespace

TEST(DesktopControls, EnterAndAControllersAStartTheRunAndPushTheBallExactlyAsAFingerDoes) {
    // The finger's play: a tap starts the run, a second tap two seconds on pushes the ball.
    MainScreen finger;
    finger.Run(std::string(kFingerTap) + "expect inactive StartGame\nseconds 2\n" + kFingerTap + "seconds 2\n");
    MainScreen once;
    // The control run: the same number of frames as the finger's, with three idle ones in place of
    // the second tap.
    once.Run(std::string(kFingerTap) + "seconds 2\nframes 3\nseconds 2\n");
    // Without this difference the comparisons below could pass even if the second key press did
    // nothing.
    ASSERT_NE(finger.Ball().y, once.Ball().y) << "the second tap changed where the ball went";

    // The key is seen in a frame and taps from the next one: the same frames as the finger's.
    for (const char* key : {"enter", "confirm"}) {
        MainScreen keys;
        // Three frames, as in a finger's tap: the key is seen in the first, the pointer is down in
        // the second and up in the third.
        const std::string press = std::string("key-down ") + key + "\nframes 3\n";
        keys.Run(press + "expect inactive StartGame\nseconds 2\n" + press + "seconds 2\n");
        // Exact equality, with no tolerance: the same seed and the same input in the same frames
        // must give the same floats.
        EXPECT_EQ(keys.Ball().x, finger.Ball().x) << key;
        EXPECT_EQ(keys.Ball().y, finger.Ball().y) << key;
        EXPECT_EQ(keys.engine().frameCount(), finger.engine().frameCount());
    }
}

TEST(DesktopControls, TheFocusShowsOnADialogsButtonsMovesBetweenThemAndPressesTheFocusedOne) {
    MainScreen s;
    s.Run("key escape\nexpect dialog \"Quit Zorblet?\"\nframes 1\n");
    EXPECT_EQ(s.controls()->focused(), nullptr) << "no focus until asked for";
    auto* alerts = dynamic_cast<AlertOverlay*>(s.engine().services.dialog);
    ASSERT_NE(alerts, nullptr);
    GameObject* no = alerts->ButtonTitled("NO");
    GameObject* quit = alerts->ButtonTitled("QUIT");
    ASSERT_TRUE(no && quit);
    EXPECT_EQ(s.controls()->Reachable(), (std::vector<GameObject*>{no, quit})) << "only the dialog's buttons";

    // The first arrow key only brings the focus up, whatever its direction. It moves from the
    // second one on.
    s.Run("key down\n");
    EXPECT_EQ(s.controls()->focused(), quit) << "a dialog's focus starts on its main button";
    GameObject* ring = s.engine().registry().FindActive("FocusRing");
    ASSERT_NE(ring, nullptr) << "the focus shows";
    s.Run("key left\n");
    EXPECT_EQ(s.controls()->focused(), no);
    s.Run("key left\n");
    EXPECT_EQ(s.controls()->focused(), no) << "nothing further left";
    s.Run("key confirm\nexpect no dialog\nframes 1\n");
    EXPECT_FALSE(s.engine().quitRequested());
    EXPECT_EQ(s.engine().registry().FindActive("FocusRing"), nullptr) << "the focus went with its dialog";

    // Without a focus shown, a controller's A presses the dialog's main button.
    s.Run("key escape\nframes 1\nkey confirm\n");
    // The main button is QUIT, so the same key that answered NO above, with the focus there, now
    // quits.
    EXPECT_TRUE(s.engine().quitRequested());
}

TEST(DesktopControls, ATouchHidesTheFocusAndTheMainScreensButtonsCanBeReached) {
    MainScreen s;
    // This press shows the focus and the next one moves it, so two presses are needed to compare
    // two buttons.
    s.Run("key right\n");
    GameObject* first = s.controls()->focused();
    ASSERT_NE(first, nullptr);
    s.Run("key right\n");
    GameObject* second = s.controls()->focused();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "right moves the focus to another button";
    EXPECT_GT(UiSystem::ReferenceCentre(*second).x, UiSystem::ReferenceCentre(*first).x);
    s.Run("pointer down 540 300\nframes 1\npointer up 540 300\nframes 1\n");
    EXPECT_EQ(s.controls()->focused(), nullptr);
}
