/*
 * Drives the script console the way a script author would: short scripts go in, and the tests look
 * at the failure count, the reported text and the state the script leaves behind. Most tests go
 * through a fixture that owns the game, the console and two string streams, and whose successive
 * runs continue on the same console. Two tests call RunScript instead, which reads its script from
 * a temporary file and returns an exit code. Shared static state outlives a test, so the fixture
 * resets it before building a game. Most expected reports are matched as fragments, because the
 * error stream keeps growing for as long as the fixture lives.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include "automation/Console.h"
#include "app/Game.h"
#include "automation/ShopScene.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"

namespace {
// A console on a game whose scene 0 is the shop; every script is reported as "test.zs".
class ShopConsole {
public:
    // ResetSharedState comes before the game is made, so values left in the class statics by an
    // earlier test can't show up in this one. The options hold pointers to the fixture's own
    // streams, so those streams must live as long as the console writes to them.
    ShopConsole() {
        ResetSharedState();
        options.out = &out;
        options.err = &err;
        options.registerScenes = RegisterShopScene;
        game = std::make_unique<Game>(Game::Config{});
    }
    // The console was built on *game, so it has to go before the game it refers to.
    ~ShopConsole() {
        console.reset();
        game.reset();
    }
    /// Runs the lines; returns the failures they added.
    int Run(const std::string& script) {
        // Making the console here and not in the constructor leaves a test time to set
        // options.screenshot or options.frameBudget after building the fixture. Before the first
        // Run the pointer is null, so console-> may be used only after a Run. Later Runs keep the
        // same console, and with it the scene, the store and the frame count.
        if (!console) console = std::make_unique<Console>(*game, options);
        // Each Run reads a new stream, so line numbers in the reports start again at 1 even though
        // the game carries on.
        std::istringstream in(script);
        // failures() counts over the console's whole life, so the count before the run is
        // subtracted to get what this script added.
        int before = console->failures();
        console->Run(in, "test.zs");
        return console->failures() - before;
    }
    // Returns all error text since the fixture was built, not just that of the last Run. After
    // several failing Runs, search it for a fragment; an exact comparison or a test of its start
    // sees the oldest report first.
    std::string Errors() const { return err.str(); }

    // Change these before the first Run, which is when the console is built from them.
    ScriptOptions options;
    std::ostringstream out, err;
    std::unique_ptr<Game> game;
    std::unique_ptr<Console> console;
};

// The process id keeps test processes running at the same time from writing to one file, and the
// name keeps tests within one process apart. The file isn't created here; the caller writes it and
// removes it.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("zorblet-console-" + std::to_string(::getpid()) + "-" + name)).string();
}
}  // namespace

// -- the script: lines, comments, reports ---------------------------------------------------------

TEST(Console, ReportsAFailedCheckWithItsFileLineExpectedAndFound) {
    // Comment lines and blank lines still count towards the line number: the failing check is the
    // third command but the fourth line. The fifth line passes, which shows that a failure doesn't
    // stop the script.
    ShopConsole s;
    EXPECT_EQ(s.Run("# the shop starts empty\n"
                    "\n"
                    "frames 1   # a first frame\n"
                    "expect text CoinsLabel \"5\"\n"
                    "expect text CoinsLabel \"0\"\n"),
              1);
    EXPECT_EQ(s.Errors(), "test.zs:4: expect text CoinsLabel: expected \"5\", found \"0\"\n");
    // The failed check counts as a check too, while "frames 1" does not: one failed plus one
    // passed makes 2.
    EXPECT_EQ(s.console->checks(), 2);
}

TEST(Console, CountsAMalformedLineAsAFailureAtItsLine) {
    // The lines cover missing arguments, wrong types, unknown words, an unclosed quote and values
    // out of range. 2024-02-30 has the right shape but is no real day, and 1e40 is a valid number
    // but too large for a float, whose limit is about 3.4e38.
    const char* lines[] = {
        "frames", "frames -1", "frames 1.5", "seconds abc", "press", "tap 1", "swipe 1 2 3 4",
        "clock 2024-02-30 10:00:00", "clock noon", "store set k int 1.5", "store set k double 1",
        "store set k float 1e40", "ad next maybe", "net maybe", "key return", "screen 0 100",
        "pointer press 1 2", "launch rockets", "expect store coins", "expect color Ball 1 1 1",
        "expect nothing 1", "expect text Label \"open", "expect static Foo.bar 1",
        "expect animator Spinner enabled speed", "expect store coins 1 2", "expect static GameManager.lose maybe",
        "expect interactable BuyButton perhaps", "toggle MusicToggle sideways",
        "store set \"\" int 1", "store set \"a\tb\" int 1",
    };
    for (const char* line : lines) {
        // A fresh console for each line keeps the error text to that line's report, so the check
        // on its start below is meaningful.
        ShopConsole s;
        EXPECT_EQ(s.Run(std::string(line) + "\n"), 1) << line;
        // rfind with position 0 can match at the very start only, so this is a "starts with" test
        // that doesn't search the rest of the text.
        EXPECT_EQ(s.Errors().rfind("test.zs:1: ", 0), 0u) << line << " -> " << s.Errors();
    }
}

TEST(Console, RunScriptExitsOneWhenAnythingFailedAndZeroOtherwise) {
    std::string path = TempPath("run.zs");
    ScriptOptions o;
    std::ostringstream out, err;
    o.out = &out;
    o.err = &err;
    o.registerScenes = RegisterShopScene;
    o.file = path;
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before RunScript opens it.
        std::ofstream(path) << "press Shop.Earn\nexpect store coins 5\n";
    }
    EXPECT_EQ(RunScript(o), 0) << err.str();
    EXPECT_NE(out.str().find("1 check passed"), std::string::npos) << out.str();
    {
        // One press again gives 5 coins, not 10, so the store of the first run must not carry over
        // into the second. The third line is the one meant to fail.
        std::ofstream(path) << "press Shop.Earn\nexpect store coins 5\nexpect store coins 6\n";
    }
    EXPECT_EQ(RunScript(o), 1);
    // The report names the script by the path given in o.file, where the fixture's scripts are
    // reported as "test.zs".
    EXPECT_NE(err.str().find(path + ":3: expect store coins: expected 6, found 5 (int)"), std::string::npos) << err.str();
    std::remove(path.c_str());
    // A script file that can't be found gives the same exit code as a failed check.
    o.file = path + ".missing";
    EXPECT_EQ(RunScript(o), 1);
}

TEST(Console, RunScriptStartsEveryRunFromTheFirstValuesOfTheClassStatics) {
    // Leaves a stale value behind on purpose. The script's first line expects 0, so it passes only
    // if RunScript resets the statics itself; the press then takes the level from 0 to 1. The
    // fixture isn't used here because its constructor would do the reset and hide the difference.
    LevelCounterState::level = 9;
    std::string path = TempPath("statics.zs");
    { std::ofstream(path) << "expect static LevelCounter.level 0\npress Shop.Earn\nexpect static LevelCounter.level 1\n"; }
    ScriptOptions o;
    std::ostringstream out, err;
    o.out = &out;
    o.err = &err;
    o.registerScenes = RegisterShopScene;
    o.file = path;
    EXPECT_EQ(RunScript(o), 0) << err.str();
    std::remove(path.c_str());
}

// -- before the first frame, restart -----------------------------------------------------------------

TEST(Console, PreparesTheStoreAndTheDeviceBeforeTheSceneIsBuiltAndAgainAfterARestart) {
    // The commands before the first "frames 1" must take effect before the scene starts, since the
    // shop copies its coins into startCoins at that point. "restart" opens that phase again: the
    // new coins (7) and consent (0) are picked up, while language, screen size and clock carry
    // over without being set again. Day 17 appears only in the second half because the network was
    // off in the first.
    ShopConsole s;
    EXPECT_EQ(s.Run("store set coins int 40\n"
                    "store set consent int 1\n"
                    "net off\n"
                    "language fr\n"
                    "screen 720 1280\n"
                    "clock 2024-03-17 23:59:55\n"
                    "frames 1\n"
                    "expect field Shop.startCoins 40\n"
                    "expect store online 0\n"
                    "expect store french 1\n"
                    "expect store screenW 720\n"
                    "expect ads-init personalised yes\n"
                    "expect store timeFails 1\n"      // no network: the time service was not reached
                    "restart\n"
                    "net on\n"
                    "store set coins int 7\n"
                    "store set consent int 0\n"
                    "frames 1\n"
                    "expect field Shop.startCoins 7\n"
                    "expect store online 1\n"
                    "expect store french 1\n"         // the device keeps its language
                    "expect store screenW 720\n"
                    "expect ads-init personalised no\n"
                    "expect store day 17\n"),
              0)
        << s.Errors();
}

TEST(Console, ChangesTheStoreTooLateForTheSceneOnceAFrameHasRun) {
    ShopConsole s;
    // Once a frame has run, the store still takes the 40, but startCoins keeps the 0 it read when
    // the scene started. A script that wants the scene to see a stored value must set it before
    // the first frame.
    EXPECT_EQ(s.Run("frames 1\nstore set coins int 40\nexpect field Shop.startCoins 0\nexpect store coins 40\n"), 0)
        << s.Errors();
    EXPECT_TRUE(s.console->begun());
}

TEST(Console, LoadsANamedSandboxSceneAndRefusesOneThatDoesNotExist) {
    ShopConsole s;
    EXPECT_EQ(s.Run("scene demo\nframes 2\nexpect scene demo\nexpect active Player\nexpect camera 0 0 5\n"), 0) << s.Errors();
    // A second scene command in the same session replaces the demo scene, and its objects can be
    // checked without advancing any frames first.
    EXPECT_EQ(s.Run("scene shop\nexpect scene shop\nexpect active EarnButton\n"), 0) << s.Errors();
    EXPECT_EQ(s.Run("scene nowhere\n"), 1);
    EXPECT_NE(s.Errors().find("there is no scene named nowhere"), std::string::npos);
}

// -- actions ----------------------------------------------------------------------------------------------

TEST(Console, PressClicksTheFirstActiveInteractableButtonThatCallsTheHandler) {
    // Coins go 0, 5, 10. At 10 the Buy button becomes interactable, since the price is 10, and
    // buying takes the count back to 0. HiddenEarn has the same handler but is inactive, so the
    // press must pass over it and land on EarnButton.
    ShopConsole s;
    EXPECT_EQ(s.Run("press Shop.Earn\n"
                    "expect text CoinsLabel \"5\"\n"
                    "press Shop.Earn\n"
                    "expect store coins 10\n"
                    "expect store hidden 0\n"          // the switched-off button of the same handler
                    "expect static LevelCounter.level 2\n"
                    "expect interactable BuyButton yes\n"
                    "press Shop.Buy\n"
                    "expect store coins 0\n"
                    "expect sprite Look Shop.Looks[1]\n"
                    "expect log \"earned 5\"\n"
                    "expect log \"bought\"\n"),
              0)
        << s.Errors();
    // A press advances two frames and a check none: three presses make 6.
    EXPECT_EQ(s.console->framesRun(), 6);
}

TEST(Console, PressFailsWhenNoButtonCanTakeTheClick) {
    ShopConsole s;
    // Both presses are reported although the first one failed. The text in brackets tells the two
    // causes apart: a button exists but can't be clicked, or no button has that handler at all.
    EXPECT_EQ(s.Run("frames 1\npress Shop.Buy\npress Shop.Nothing\n"), 2);
    EXPECT_NE(s.Errors().find("test.zs:2: press Shop.Buy: no active, interactable button calls it (BuyButton is not interactable)"),
              std::string::npos) << s.Errors();
    EXPECT_NE(s.Errors().find("test.zs:3: press Shop.Nothing: no active, interactable button calls it (no button has that click listener)"),
              std::string::npos) << s.Errors();
}

TEST(Console, ACoverAboveAButtonBlocksItsPressAsItWouldAPlayers) {
    // A covered button doesn't make the press fail. The click goes to whatever lies on top, the
    // coins stay 0, and the script is told by a note on the output stream, not by an error. Use
    // "expect pressable" where a covered button should count as a failure.
    ShopConsole s;
    EXPECT_EQ(s.Run("expect pressable Shop.Earn yes\n"
                    "press Shop.ShowCover\n"
                    "expect active Cover\n"
                    "expect pressable Shop.Earn no\n"
                    "press Shop.Earn\n"
                    "expect store coins 0\n"),
              0)
        << s.Errors();
    EXPECT_NE(s.out.str().find("test.zs:5: note: the press of Shop.Earn lands on Cover, which covers it"), std::string::npos)
        << s.out.str();
    // The cover is still up from the previous Run, so the check that passed at the start now
    // fails.
    EXPECT_EQ(s.Run("expect pressable Shop.Earn yes\n"), 1);
}

TEST(Console, TapsSwipesKeysAndPointerEventsReachTheSceneInReferencePixels) {
    ShopConsole s;
    // Coordinates are given in reference pixels, not screen pixels. Pointer down and up advance no
    // frames of their own, so the script has to supply them; here 3 while held and 1 after
    // release. The swipe runs from x 100 to 600, which gives the stored 500.
    EXPECT_EQ(s.Run("tap 340 1560\n"               // the Earn button's centre
                    "expect store coins 5\n"
                    "pointer down 340 1560\n"
                    "frames 3\n"
                    "pointer up 340 1560\n"
                    "frames 1\n"
                    "expect store coins 10\n"
                    "tap-object Target\n"
                    "expect store taps 1\n"
                    "key space\n"
                    "key-down space\n"
                    "frames 1\n"
                    "expect store jumps 2\n"
                    "swipe 100 1000 600 1000 0.25\n"
                    "expect store swipeDx 500\n"),
              0)
        << s.Errors();
    // By group: tap 2, pointer press 4, tap-object 2, keys 2 and the quarter-second swipe 17,
    // which makes 27.
    EXPECT_EQ(s.console->framesRun(), 2 + 4 + 2 + 2 + 17);
    // On a smaller screen the same reference swipe covers fewer pixels.
    EXPECT_EQ(s.Run("screen 540 960\nswipe 100 1000 600 1000 0.25\nexpect store swipeDx 250\ntap 340 1560\nexpect store coins 15\n"), 0)
        << s.Errors();
}

TEST(Console, TapObjectFailsOnAnObjectThatCannotBeTapped) {
    ShopConsole s;
    // Three different reasons for refusing a tap: the object has no collider, is inactive, or
    // doesn't exist. Cover counts as inactive here because nothing has pressed Shop.ShowCover yet.
    EXPECT_EQ(s.Run("tap-object Gauge\ntap-object Cover\ntap-object Nobody\n"), 3);
    EXPECT_NE(s.Errors().find("test.zs:1: tap-object Gauge: Gauge has no collider"), std::string::npos) << s.Errors();
    EXPECT_NE(s.Errors().find("test.zs:2: tap-object Cover: Cover is inactive"), std::string::npos) << s.Errors();
    EXPECT_NE(s.Errors().find("test.zs:3: tap-object Nobody: no object named \"Nobody\""), std::string::npos) << s.Errors();
}

TEST(Console, ToggleClicksOnlyWhenTheStateDiffers) {
    ShopConsole s;
    EXPECT_EQ(s.Run("toggle MusicToggle off\n"
                    "expect store music 0\n"
                    "expect music volume 0\n"
                    "expect global-volume 0.5\n"),
              0)
        << s.Errors();
    int64_t frames = s.console->framesRun();
    // The toggle is already off, so this must neither fail nor click. A click would show as extra
    // frames, which is why the frame count is compared and not just the stored value.
    EXPECT_EQ(s.Run("toggle MusicToggle off\n"), 0);
    EXPECT_EQ(s.console->framesRun(), frames);
    // The target may be named by object, as above, or by a component's field, as here. Switching
    // back on restores the music volume to 0.8 and the global volume to 1.
    EXPECT_EQ(s.Run("toggle Shop.MusicToggle on\nexpect store music 1\nexpect music volume 0.8\nexpect global-volume 1\n"), 0)
        << s.Errors();
}

TEST(Console, TheTimeServiceAnswersTheClockAsItRunsWithGameTime) {
    ShopConsole s;
    // The scripted clock is a starting point and moves with the frames: 23:59:55 plus 10 seconds
    // is 00:00:05 on the next day, hence day 18, hour 0, minute 0, second 5. The stored values
    // change only when an answer arrives, so each request is followed by a frame before the
    // checks. With the clock off, the request ends in a counted failure.
    EXPECT_EQ(s.Run("clock 2024-03-17 23:59:55\n"
                    "frames 1\n"                 // the shop asked when it started
                    "expect store month 3\n"
                    "expect store day 17\n"
                    "expect store hour 23\n"
                    "expect store second 55\n"
                    "expect log \"time 03-17-2024/23:59:55\"\n"
                    "seconds 10\n"
                    "press Shop.AskTime\n"       // asked at frame 603: 10 s after the clock was set
                    "frames 1\n"
                    "expect store day 18\n"
                    "expect store hour 0\n"
                    "expect store minute 0\n"
                    "expect store second 5\n"
                    "clock off\n"
                    "press Shop.AskTime\n"
                    "frames 1\n"
                    "expect store timeFails 1\n"
                    "expect log \"time: no answer\"\n"),
              0)
        << s.Errors();
}

TEST(Console, DrivesTheVideoServiceAndTheAlertDialogs) {
    ShopConsole s;
    // "ad next" has to come before the press, because it decides how the video that the press
    // starts will end. The result reaches the store after a further frame: 2 for skipped, 3 for
    // failed. Answering the dialog stores its result without an extra frames command.
    EXPECT_EQ(s.Run("ad unready\n"
                    "press Shop.Watch\n"
                    "expect log \"video not ready\"\n"
                    "ad ready\n"
                    "ad next skipped\n"
                    "press Shop.Watch\n"
                    "frames 1\n"
                    "expect store video 2\n"
                    "ad next failed\n"
                    "press Shop.Watch\n"
                    "frames 1\n"
                    "expect store video 3\n"
                    "press Shop.Ask\n"
                    "expect dialog \"Rate us\"\n"
                    "answer \"No\"\n"
                    "expect store answer 2\n"),
              0)
        << s.Errors();
    // The first answer closed the dialog, so the same answer now has nothing to act on and fails,
    // listing the open dialogs as none.
    EXPECT_EQ(s.Run("answer \"No\"\n"), 1);
    EXPECT_NE(s.Errors().find("answer \"No\": no open dialog has that button (open: none)"), std::string::npos) << s.Errors();
}

TEST(Console, ChecksWhatTheGameSentToTheOutsideServices) {
    ShopConsole s;
    // A single press sets off all the outgoing calls. The checks compare what was recorded of
    // them, so the script can test a link or a share without leaving the game.
    EXPECT_EQ(s.Run("press Shop.Share\n"
                    "expect share \"Play Zorblet!\"\n"
                    "expect analytics \"Shared\"\n"
                    "expect vibrations 1\n"
                    "expect url \"https://example.org/zorblet\"\n"
                    "expect webview \"OpenWebView TermsOfUse.html\"\n"),
              0)
        << s.Errors();
}

// -- checks ---------------------------------------------------------------------------------------

TEST(Console, ChecksOfTheSceneAndTheStatePassWhenTheyHold) {
    ShopConsole s;
    // A few forms need care. A key that isn't in the store reads as 0, so "expect store missing 0"
    // passes. A tolerance may be attached or follow a space: 1.3~0.1 accepts 1.2 to 1.4, which
    // includes the stored 1.25. An object may be given by name or through a field, and
    // Shop.Buttons[2] is the hidden button.
    const char* script =
        "store set rate float 1.25\n"
        "frames 1\n"
        "expect store rate 1.25\n"
        "expect store rate 1.3~0.1\n"
        "expect store missing 0\n"
        "expect static LevelCounter.level 0\n"
        "expect static BarreHealth.maxHealth 100\n"
        "expect static GameManager.lose false\n"
        "expect field Shop.price 10\n"
        "expect field Shop.rate 1.5\n"
        "expect field Shop.open yes\n"
        "expect field Shop.title \"Corner shop\"\n"
        "expect field Shop.anchor 1 2\n"
        "expect field Shop.Cover Cover\n"
        "expect field Image.sprite none\n"     // the first image is the hidden button's
        "expect active EarnButton\n"
        "expect active Shop.Buttons[0]\n"
        "expect inactive Shop.Buttons[2]\n"
        "expect inactive Cover\n"
        "expect active Shop.CoinsLabel\n"
        "expect text CoinsLabel \"0\"\n"
        "expect text Shop.CoinsLabel \"0\"\n"
        "expect fill Gauge 0\n"
        "expect color Ball 1 0.5 0.25 1\n"
        "expect color CoinsLabel 1 0.8 0 1 ~0.001\n"
        "expect sprite Look Shop.Looks[0]\n"
        "expect position Ball 1 2\n"
        "expect position EarnButton -200 -600\n"
        "expect interactable BuyButton no\n"
        "expect interactable MusicToggle yes\n"
        "expect pressable Shop.Earn yes\n"
        "expect pressable Shop.Buy no\n"
        "expect animator Spinner enabled\n"
        "expect animator Spinner enabled speed 2\n"
        "expect scene 0\n"
        "expect camera 0 0 5\n"
        "expect music volume 0.8\n"
        "expect music pitch 1\n"
        "expect global-volume 1\n"
        "expect log \"Shop ready\"\n"
        "expect vibrations 0\n"
        "expect ads-init personalised no\n";
    EXPECT_EQ(s.Run(script), 0) << s.Errors();
    // The script has 42 lines; "store set" and "frames" are not checks, which leaves 40. Adding a
    // check to the script means raising this number.
    EXPECT_EQ(s.console->checks(), 40);
}

TEST(Console, EachCheckFailsWhenItsValueDiffers) {
    // The line goes into the script as its third line; says is a fragment the report must contain,
    // not the whole report.
    struct Case { const char* line; const char* says; };
    // The failing values sit close to the passing ones of the test above. 1.2~0.01 accepts 1.19 to
    // 1.21 and so refuses 1.25, and 1.4 ~0.05 stops at 1.45, short of 1.5. CoverText is reported
    // as inactive because of its parent, and Buttons[7] is past a list of 3 entries.
    const Case cases[] = {
        {"expect store coins 5", "expected 5, found nothing (the key is missing: 0)"},
        {"expect store rate 1.2~0.01", "expected 1.2~0.01, found 1.25 (float)"},
        {"expect static LevelCounter.level 3", "expected 3, found 0"},
        {"expect static GameManager.lose true", "expected true, found false"},
        {"expect field Shop.price 11", "expected 11, found 10"},
        {"expect field Shop.rate 1.4 ~0.05", "expected 1.4 ~0.05, found 1.5"},
        {"expect field Shop.open no", "expected false, found true"},
        {"expect field Shop.title \"Shop\"", "expected \"Shop\", found \"Corner shop\""},
        {"expect field Shop.anchor 1 3", "expected 1 3, found (1, 2)"},
        {"expect field Shop.Cover Ball", "expected Ball, found Cover"},
        {"expect field Shop.nothing 1", "Shop has no field nothing"},
        {"expect field Nobody.price 1", "no component of class Nobody"},
        {"expect active Cover", "expected active, found inactive"},
        {"expect active Shop.Buttons[2]", "expected active, found inactive"},
        {"expect active CoverText", "found inactive (its parent Cover is inactive)"},
        {"expect inactive EarnButton", "expected inactive, found active"},
        {"expect active Nobody", "no object named \"Nobody\""},
        {"expect active Shop.Looks[0]", "is a sprite, not an object"},
        {"expect active Shop.Buttons[7]", "the list has 3 entries"},
        {"expect active Shop.Buttons", "is a list"},
        {"expect active Shop.price", "holds a value, not an object"},
        {"expect text CoinsLabel \"5\"", "expected \"5\", found \"0\""},
        {"expect text Ball \"5\"", "Ball has no text label"},
        {"expect fill Gauge 0.5", "expected 0.5, found 0"},
        {"expect color Ball 1 0.5 0.25 0.5", "found 1 0.5 0.25 1"},
        {"expect sprite Look Shop.Looks[1]", "expected gold, found plain"},
        {"expect sprite Look Shop.Cover", "is not a sprite field"},
        {"expect position Ball 1 2.5", "expected 1 2.5, found 1 2"},
        {"expect interactable BuyButton yes", "expected yes, found no"},
        {"expect pressable Shop.Buy yes", "found no (BuyButton is not interactable)"},
        {"expect pressable Shop.Earn no", "expected no, found yes"},
        {"expect animator Spinner disabled", "expected disabled, found enabled"},
        {"expect animator Spinner enabled speed 1", "expected enabled speed 1, found enabled speed 2"},
        {"expect animator Ball enabled", "Ball has no animator"},
        {"expect scene 3", "found scene 0"},
        {"expect camera 0 0 6", "expected 0 0 6, found 0 0 5"},
        {"expect music volume 1", "expected 1, found 0.8"},
        {"expect global-volume 0.5", "expected 0.5, found 1"},
        {"expect log \"no such line\"", "no such line among the"},
        {"expect url \"https://example.org\"", "expected \"https://example.org\", found none"},
        {"expect share \"hello\"", "found none"},
        {"expect analytics \"Shared\"", "found none"},
        {"expect vibrations 1", "expected 1, found 0"},
        {"expect dialog \"Rate us\"", "found none"},
        {"expect ads-init personalised yes", "found personalised no"},
    };
    for (const Case& c : cases) {
        // Each case starts from an untouched shop, so the "found" values are the scene's starting
        // values and no case depends on the one before it.
        ShopConsole s;
        // Exactly one failure is expected, so the two setup lines must pass. They also put the
        // tested line at 3, which the next check relies on.
        EXPECT_EQ(s.Run(std::string("store set rate float 1.25\nframes 1\n") + c.line + "\n"), 1) << c.line;
        EXPECT_EQ(s.Errors().rfind("test.zs:3: ", 0), 0u) << c.line << " -> " << s.Errors();
        EXPECT_NE(s.Errors().find(c.says), std::string::npos) << c.line << " -> " << s.Errors();
    }
}

TEST(Console, ExpectLogSearchesOnlyAfterTheLineThePreviousOneFound) {
    ShopConsole s;
    // Two presses write two equal lines, and each check uses up one of them. The search position
    // lasts across Runs, so the third check finds nothing although the text is in the log twice.
    // Checks of the log therefore have to follow the order in which the lines were written.
    EXPECT_EQ(s.Run("press Shop.Earn\npress Shop.Earn\nexpect log \"earned 5\"\nexpect log \"earned 5\"\n"), 0) << s.Errors();
    EXPECT_EQ(s.Run("expect log \"earned 5\"\n"), 1);
    // A restart is a new launch with a new log.
    EXPECT_EQ(s.Run("restart\nframes 1\nexpect log \"Shop ready\"\n"), 0) << s.Errors();
}

// -- dumps and screenshots --------------------------------------------------------------------------

TEST(Console, DumpsTheStoreTheTreeAndEchoes) {
    ShopConsole s;
    // The store is dumped before the first frame, so it holds just the two keys set here. The tree
    // is dumped after it, once the scene exists and its label shows the 12 coins.
    EXPECT_EQ(s.Run("store set coins int 12\nstore set \"odd key\" float 0.1\ndump store\nframes 1\ndump tree\necho all  done # here\n"), 0)
        << s.Errors();
    std::string out = s.out.str();
    // A key with a space is printed in quotes, in the same form the script uses to set it.
    EXPECT_NE(out.find("coins int 12\n\"odd key\" float 0.1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Shop at (0, 0)\n  - Shop CoinsLabel=CoinsLabel"), std::string::npos) << out;
    EXPECT_NE(out.find("price=10 rate=1.5 open=true title=\"Corner shop\" anchor=(1, 2)"), std::string::npos) << out;
    EXPECT_NE(out.find("Looks=[plain, gold] Buttons=[EarnButton, BuyButton, HiddenEarn]"), std::string::npos) << out;
    EXPECT_NE(out.find("    - Text color=(1, 0.8, 0, 1) text=\"12\""), std::string::npos) << out;
    EXPECT_NE(out.find("- TapCounter"), std::string::npos) << out;          // a class without a table
    // HiddenEarn does appear in the dump as an entry of Shop's Buttons list, so the search
    // includes " at" to look for the object's own line.
    EXPECT_EQ(out.find("HiddenEarn at"), std::string::npos) << out;          // inactive: not listed
    // echo keeps the two spaces inside the text but drops the trailing comment and the space
    // before it.
    EXPECT_NE(out.find("\nall  done\n"), std::string::npos) << out;
    EXPECT_EQ(s.Run("store erase-all\nexpect store coins 0\n"), 0);
}

TEST(Console, ScreenshotsGoThroughTheHookOrAreReportedUnavailable) {
    {
        ShopConsole s;
        // Without a hook the command adds no failure and just says so on the output stream, so the
        // same script can run where no picture can be taken.
        EXPECT_EQ(s.Run("screenshot shot.png\n"), 0);
        EXPECT_NE(s.out.str().find("screenshots are unavailable"), std::string::npos);
    }
    {
        ShopConsole s;
        std::string asked;
        s.options.screenshot = [&](Engine&, const std::string& path) { asked = path; return path != "bad.png"; };
        EXPECT_EQ(s.Run("screenshot shot.png\nscreenshot bad.png\n"), 1);
        EXPECT_EQ(asked, "bad.png");
        EXPECT_NE(s.Errors().find("test.zs:2: screenshot bad.png"), std::string::npos) << s.Errors();
    }
}

// -- buttons that share a handler, negative checks, waiting, the time service ------------------------

TEST(Console, PressPicksOneOfSeveralButtonsThatShareAHandlerByIndexOrName) {
    ShopConsole s;
    // The index counts the buttons that share the handler, including those that can't be clicked.
    // HiddenEarn is therefore 0 and EarnButton 1 for Shop.Earn, although in the Shop.Buttons list
    // they stand at 2 and 0. An object name may be used in place of the index.
    EXPECT_EQ(s.Run("press Shop.Pick 2\n"
                    "expect store picked 2\n"
                    "press Shop.Pick Pick0\n"
                    "expect store picked 0\n"
                    "press Shop.Earn 1\n"               // HiddenEarn is button 0 of Shop.Earn, switched off
                    "expect store coins 5\n"
                    "expect pressable Shop.Pick 2 yes\n"
                    "expect pressable Shop.Pick Pick1 no\n"
                    "expect pressable Shop.Earn 0 no\n"),
              0)
        << s.Errors();
    struct Case { const char* line; const char* says; };
    // With an index or name given, the press never falls back to another button: asking for Pick1
    // fails even though Pick0 and button 2 could be clicked. The twenty-digit index doesn't fit in
    // 64 bits and must be reported as out of range, not wrapped round to a valid button.
    const Case cases[] = {
        {"press Shop.Pick 1", "press Shop.Pick 1: no active, interactable button calls it (Pick1 is not interactable)"},
        {"press Shop.Pick Pick1", "(Pick1 is not interactable)"},
        {"press Shop.Earn 0", "(HiddenEarn is inactive)"},
        {"press Shop.Pick 3", "(only 3 buttons call it, 0 to 2)"},
        {"press Shop.Pick 99999999999999999999", "(only 3 buttons call it, 0 to 2)"},
        {"press Shop.Pick EarnButton", "(no object named EarnButton has a button that calls it)"},
        {"press Shop.Nothing 0", "(no button has that click listener)"},
        {"expect pressable Shop.Pick 1 yes", "expected yes, found no (Pick1 is not interactable)"},
    };
    for (const Case& c : cases) {
        ShopConsole t;
        EXPECT_EQ(t.Run(std::string(c.line) + "\n"), 1) << c.line;
        EXPECT_NE(t.Errors().find(c.says), std::string::npos) << c.line << " -> " << t.Errors();
        EXPECT_EQ(t.Run("expect store picked 0\n"), 0) << c.line << ": a refused press clicked something";
    }
}

TEST(Console, NegativeChecksPassUntilTheThingHappensAndThenSayWhatHappened) {
    ShopConsole s;
    // The first five checks pass because nothing has happened yet; the ones after the press pass
    // because something else happened. Without "prefix" the whole text is compared, so the shorter
    // address doesn't match the opened one. "expect no dialog" with a title ignores a dialog of
    // another title.
    EXPECT_EQ(s.Run("expect no dialog\n"
                    "expect not analytics \"Shared\"\n"
                    "expect not url\n"
                    "expect not share \"Play Zorblet!\"\n"
                    "expect not webview prefix \"open\"\n"
                    "press Shop.Share\n"
                    "expect url prefix \"https://example.org/\"\n"
                    "expect not url \"https://example.org/\"\n"      // only the whole address was opened
                    "expect not url prefix \"http://\"\n"
                    "expect not analytics \"AllBallUnclock\"\n"
                    "press Shop.Ask\n"
                    "expect no dialog \"Quit?\"\n"),
              0)
        << s.Errors();
    struct Case { const char* line; const char* says; };
    const Case cases[] = {
        {"expect no dialog", "expect no dialog: expected no open dialog, found \"Rate us\""},
        {"expect no dialog \"Rate us\"", "expected no open dialog \"Rate us\", found \"Rate us\""},
        {"expect not analytics \"Shared\"", "expect not analytics: expected no event \"Shared\", found it 1 time"},
        {"expect not url", "expect not url: expected nothing, found \"https://example.org/zorblet\""},
        {"expect not url prefix \"https://example\"", "expected nothing starting with \"https://example\", found \"https://"},
        {"expect not share \"Play Zorblet!\"", "expected nothing equal to \"Play Zorblet!\", found \"Play Zorblet!\""},
        {"expect url prefix \"http://\"", "expect url: expected one starting with \"http://\", found \"https://example.org/zorblet\""},
        {"expect url \"https://example.org/\"", "expected \"https://example.org/\", found \"https://example.org/zorblet\""},
    };
    for (const Case& c : cases) {
        // These cases share the console above on purpose: they need the share, the opened address
        // and the still open "Rate us" dialog. The error text keeps growing, so each report is
        // searched for, not compared from the start.
        EXPECT_EQ(s.Run(std::string(c.line) + "\n"), 1) << c.line;
        EXPECT_NE(s.Errors().find(c.says), std::string::npos) << c.line << " -> " << s.Errors();
    }
    // Too many texts, a missing text after "prefix", and a missing subject are mistakes in the
    // script. They count as failures but not as checks, so checks() must stay at 0; the fresh
    // console makes that number readable.
    for (const char* line : {"expect no dialog \"A\" \"B\"", "expect not url prefix", "expect not analytics", "expect url prefix \"a\" \"b\"",
                             "expect not", "expect no"}) {
        ShopConsole t;
        EXPECT_EQ(t.Run(std::string(line) + "\n"), 1) << line;
        EXPECT_EQ(t.console->checks(), 0) << line << ": a malformed line is no check";
    }
}

TEST(Console, ChecksWhetherAnAudioSourceIsEnabledAndHowOftenItPlayed) {
    ShopConsole s;
    // plays counts the times the source really sounded. The second Earn asks for the jingle while
    // the source is disabled, so the count stays at 1.
    EXPECT_EQ(s.Run("press Shop.Earn\n"
                    "expect audio Jingle enabled plays 1\n"
                    "toggle MusicToggle off\n"
                    "expect audio Jingle disabled\n"
                    "press Shop.Earn\n"
                    "expect audio Jingle disabled plays 1\n"),  // a disabled source stays silent
              0)
        << s.Errors();
    EXPECT_EQ(s.Run("expect audio Jingle enabled\n"), 1);
    EXPECT_NE(s.Errors().find("expect audio Jingle: expected enabled, found disabled"), std::string::npos) << s.Errors();
    EXPECT_EQ(s.Run("expect audio Ball enabled\n"), 1);
    EXPECT_NE(s.Errors().find("Ball has no audio source"), std::string::npos) << s.Errors();
    // Both lines are malformed: "on" is not one of the accepted states, and "plays" needs a number
    // after it.
    EXPECT_EQ(s.Run("expect audio Jingle on\nexpect audio Jingle enabled plays\n"), 2);
}

TEST(Console, UntilAdvancesOnlyAsFarAsTheCheckNeeds) {
    ShopConsole s;
    // The shop asks the time as it starts; the answer arrives with the first frame.
    EXPECT_EQ(s.Run("clock 2024-03-17 23:59:55\nseconds 5 until store day 17\n"), 0) << s.Errors();
    EXPECT_EQ(s.console->framesRun(), 1);
    EXPECT_EQ(s.Run("frames 100 until store day 17\n"), 0) << s.Errors();   // already true: no frame
    EXPECT_EQ(s.console->framesRun(), 1);
    // The day is stored only when the shop asks for the time, and nothing asks here, so the wait
    // uses up its 30 frames and then fails once. With the one frame from before, that makes 31.
    EXPECT_EQ(s.Run("frames 30 until store day 18\n"), 1);
    EXPECT_NE(s.Errors().find("test.zs:1: frames 30 until store day: not within 30 frames: expected 18, found 17 (int)"),
              std::string::npos)
        << s.Errors();
    EXPECT_EQ(s.console->framesRun(), 31);
    // In order: no check after "until", a word other than "until", an unknown check, and a check
    // without its expected value. The line is refused before any frame runs, so a typing mistake
    // doesn't move the game on.
    EXPECT_EQ(s.Run("frames 5 until\nframes 5 while store day 17\nframes 5 until launch 3\nframes 5 until store day\n"), 4);
    EXPECT_EQ(s.console->framesRun(), 31) << "a malformed wait advances nothing";
}

TEST(Console, ScriptsTheTimeServicesTextStatusRefusalAndDelay) {
    ShopConsole s;
    // In the log check, the C++ escape leaves a backslash and a quote in the script, which the
    // script in turn reads as a quote inside its text. An unreadable answer is not counted in
    // timeFails, so the 2 there comes from the 503 and the refused connection. The 4 requests are
    // the one made at the start plus three presses. Status 200 with a readable text works as a
    // normal answer.
    EXPECT_EQ(s.Run("clock text \"17/03/2024 at noon\"\n"
                    "frames 2\n"
                    "expect log \"time: unreadable \\\"17/03/2024 at noon\\\"\"\n"
                    "expect store day 0\n"
                    "clock status 503 \"busy\"\n"
                    "press Shop.AskTime\n"
                    "frames 1\n"
                    "expect log \"time: no answer (HTTP status 503)\"\n"
                    "clock refused\n"
                    "press Shop.AskTime\n"
                    "frames 1\n"
                    "expect log \"time: no answer (connection refused)\"\n"
                    "expect store timeFails 2\n"
                    "clock status 200 \"03-18-2024/08:00:00\"\n"
                    "press Shop.AskTime\n"
                    "frames 1\n"
                    "expect store day 18\n"
                    "expect requests 4\n"),
              0)
        << s.Errors();
    // A slow service: the answer lands two seconds after the request, and holds the time asked.
    EXPECT_EQ(s.Run("clock delay 2\n"
                    "clock 2024-03-17 10:00:00\n"
                    "press Shop.AskTime\n"          // asked at the first of these two frames
                    "seconds 1.9\n"
                    "expect store day 18\n"
                    "frames 30 until store day 17\n"
                    "expect store second 0\n"
                    "clock delay 0\n"
                    "press Shop.AskTime\n"
                    "frames 1\n"
                    "expect store second 2\n"),
              0)
        << s.Errors();
    // 99 and 600 lie just outside the accepted status codes. The others lack an argument, have one
    // too many, or give a word or a negative number where a delay in seconds is needed.
    for (const char* line : {"clock status 99", "clock status 600 \"x\"", "clock status ok", "clock delay -1", "clock delay soon",
                             "clock text", "clock refused now", "clock"}) {
        ShopConsole t;
        EXPECT_EQ(t.Run(std::string(line) + "\n"), 1) << line;
    }
}

TEST(Console, AFrameBudgetStopsTheRunAdvancingAndSaysSoOnce) {
    ShopConsole s;
    s.options.frameBudget = 10;
    EXPECT_EQ(s.Run("frames 4\nseconds 1\nframes 3\npress Shop.Earn\n"), 1);
    EXPECT_EQ(s.console->framesRun(), 10);
    EXPECT_NE(s.Errors().find("test.zs:2: the run has used its budget of 10 frames"), std::string::npos) << s.Errors();
}

TEST(Console, HelpListsEveryCommandAndCheckThatConsoleHDocuments) {
    ShopConsole s;
    EXPECT_EQ(s.Run("help\nhelp clock\nhelp expect\n"), 0) << s.Errors();
    std::string help = s.out.str();
    // The header is the reference: every usage of the table must read the same there.
    std::ifstream header(std::string(ZORBLET_SOURCE_DIR) + "/src/automation/Console.h");
    std::stringstream text;
    text << header.rdbuf();
    std::string doc;
    // Runs of spaces shrink to one, so the header may line up its columns freely without breaking
    // the comparison.
    for (char c : text.str()) if (!(c == ' ' && !doc.empty() && doc.back() == ' ')) doc += c;
    // Returns the first alternative that the header lacks, or an empty string when all are there,
    // so a failing comparison prints the missing text itself.
    auto documented = [&doc](std::string usage) {
        // Alternatives separated by " | " are documented one per line.
        for (size_t at = 0; at != std::string::npos;) {
            size_t bar = usage.find(" | ", at);
            std::string one = usage.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
            if (doc.find("// " + one) == std::string::npos) return one;
            // Skips the three characters of " | ". For "a | b" the bar is at 1, "a" is looked up,
            // and the next round starts at 4 with "b"; with no further bar, npos ends the loop.
            at = bar == std::string::npos ? bar : bar + 3;
        }
        return std::string();
    };
    // A usage has to match in two places, the printed help and the header, so a command added or
    // reworded in the table needs the same change in Console.h.
    for (const Console::Command& c : Console::Commands()) {
        EXPECT_NE(help.find(c.usage), std::string::npos) << c.usage;
        EXPECT_EQ(documented(c.usage), "") << "Console.h does not document " << c.usage;
    }
    for (const ConsoleCheck& c : ConsoleChecks()) {
        EXPECT_NE(help.find(c.usage), std::string::npos) << c.usage;
        EXPECT_EQ(documented(c.usage), "") << "Console.h does not document " << c.usage;
    }
    EXPECT_EQ(s.Run("help launch\n"), 1);
}

TEST(Console, AddsStoredNumbersTimesTheirFactorsForARandomPrizesWorth) {
    ShopConsole s;
    // With a = 2 and b = 1.5 the sums are 2 + 1.5*4 + 0 = 8, where the missing key adds 0, then
    // 2*0.5 + 1.5 = 2.5, which is within 0.2 of 2.6, and last 2 + 1.5 = 3.5, which is not 4 and is
    // the one failure.
    EXPECT_EQ(s.Run("store set a int 2\n"
                    "store set b float 1.5\n"
                    "expect store-sum a b*4 missing*9 8\n"
                    "expect store-sum a*0.5 b 2.6 ~0.2\n"
                    "expect store-sum a b 4\n"),
              1);
    // The report lists each key with its stored value, so the reader can see which part of the sum
    // is off.
    EXPECT_EQ(s.Errors(), "test.zs:5: expect store-sum a: expected 4, found 3.5 = a (2) + b (1.5)\n");
    // The last number is taken as the expected sum, so a lone 1 leaves no key before it and the
    // line is refused.
    EXPECT_EQ(s.Run("expect store-sum 1\n"), 1) << "no key to add";
    EXPECT_EQ(s.Run("expect store-sum a*x 1\n"), 1) << "a factor that is not a number";
}
