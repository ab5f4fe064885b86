/*
 * Plays the shop scene by hand-made input, turns the recorded events into a script, and runs that
 * script through a console in a second game to see whether it ends the same. PlayerAtAWindow feeds
 * each event to the engine and the recorder with the same pixel and frame number, so the two
 * cannot disagree about what happened. The recorder takes the store before play and again after
 * it; the second snapshot becomes the checks that close the script. Further tests pin the script
 * text itself and the exact screen pixels of replayed touches.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include "automation/Console.h"
#include "automation/ConsoleInspector.h"
#include "app/Game.h"
#include "automation/Recorder.h"
#include "automation/ShopScene.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Component.h"
#include "platform/Engine.h"

namespace {
// A player at a window: whole-pixel events fed to the engine and the recorder alike.
class PlayerAtAWindow {
public:
    // Shared state outlives a Game, so it is reset here or an earlier test would leak into this
    // one. The scene must be registered before Begin is called.
    PlayerAtAWindow(int w, int h) : game(Game::Config{{}, 1, w, h}), recorder(w, h), m_letterbox(Letterbox::For(w, h)) {
        ResetSharedState();
        RegisterShopScene(game.engine());
    }
    // A real pointer reports whole pixels, so the reference point is rounded after scaling. The
    // recorder then has to write positions that are not round numbers in reference units.
    ScreenPoint Pixel(ReferencePoint reference) const {
        ScreenPoint s = m_letterbox.ToScreen(reference);
        return {std::round(s.x), std::round(s.y)};
    }
    int64_t frame() { return game.engine().frameCount(); }
    void Down(ReferencePoint ref, int finger = 0) {
        game.engine().input().PointerDown(finger, Pixel(ref));
        recorder.PointerDown(frame(), finger, Pixel(ref));
    }
    void Move(ReferencePoint ref, int finger = 0) {
        game.engine().input().PointerMove(finger, Pixel(ref));
        recorder.PointerMove(frame(), finger, Pixel(ref));
    }
    void Up(ReferencePoint ref, int finger = 0) {
        game.engine().input().PointerUp(finger, Pixel(ref));
        recorder.PointerUp(frame(), finger, Pixel(ref));
    }
    void Space() {
        game.engine().input().KeyDown(Key::Space);
        recorder.KeyDown(frame(), Key::Space);
    }
    void Frames(int n) { for (int i = 0; i < n; ++i) game.Frame(); }

    Game game;
    InputRecorder recorder;

private:
    Letterbox m_letterbox;
};

// Keeps where every touch began, in screen pixels, as the game saw it.
class TouchWatcher : public Component {
public:
    // Static because the scene builder creates the component, leaving the test no pointer to it.
    // It keeps its contents between games, so it is cleared before each run.
    static inline std::vector<ScreenPoint> seen;
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).phase == TouchPhase::Began) seen.push_back(Input::GetTouch(i).position);
    }
};

// The lines of a script that are not comments.
std::string Commands(const std::string& script) {
    std::istringstream in(script);
    std::string line, out;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') out += line + "\n";
    return out;
}
}  // namespace

TEST(InputRecorder, ReplaysWhatThePlayerDidToTheSameStore) {
    std::string played, script;
    {
        PlayerAtAWindow p(777, 1333);   // an odd window: positions do not fall on whole reference pixels
        p.game.store().WriteInt("coins", 20);
        p.game.store().WriteFloat("bonus", 2.5f);
        // Taken before Begin, because the shop's Start already writes keys such as screenW. Those
        // must come from the replayed play, not from the starting store.
        p.recorder.StartFrom(p.game.store());
        p.game.Begin();
        p.Frames(3);
        // Coins go 20 + 5 - 10 + 5 = 20 over the two Earn presses and the one Buy, which is the
        // "coins int 20" expected below.
        p.Down({340, 1560}); p.Frames(1); p.Up({340, 1560}); p.Frames(1);        // Earn: a quick tap
        p.Frames(5);
        p.Down({740, 1560}); p.Frames(4); p.Up({740, 1560}); p.Frames(1);        // Buy: held a while
        p.Space(); p.Frames(1);
        p.Down({348, 1344}); p.Frames(1); p.Up({348, 1344}); p.Frames(1);        // the Target collider
        // Both presses fall in one frame and the shop asks once a frame whether the key went down,
        // so they add one jump. With the earlier press that makes 2.
        p.Space(); p.Space(); p.Frames(1);                                          // two keys in one frame
        p.Down({340, 1560}, 1); p.Frames(1); p.Up({340, 1560}, 1); p.Frames(1);  // Earn with a second finger
        p.Down({840, 660}); p.Move({841, 661}); p.Frames(1); p.Up({841, 661}); p.Frames(1);   // the music toggle
        // Each lifted finger overwrites swipeDx, so the swipe has to come last to be the value
        // that stays. Its 500 reference pixels at a scale of 1333/1920 are about 347 screen
        // pixels.
        p.Down({100, 1000}); p.Frames(1);                                           // a swipe, last
        for (int i = 1; i <= 5; ++i) { p.Move({100.f + 100.f * float(i), 1000}); p.Frames(1); }
        p.Up({600, 1000}); p.Frames(1);
        p.Frames(10);
        played = ConsoleInspector::StoreText(p.game.store());
        p.recorder.EndWith(p.game.store());
        script = p.recorder.Script(p.frame());
    }
    // The play did what it meant to, so an equal replay is worth something.
    for (const char* line : {"coins int 20\n", "bought int 1\n", "jumps int 2\n", "taps int 1\n", "music int 0\n", "screenW int 777\n",
                             "swipeDx float 347\n"})
        EXPECT_NE(played.find(line), std::string::npos) << line << "\n" << played;

    ResetSharedState();
    Game replay(Game::Config{});
    // Values the play never had: the stores can match at the end only if the script replaces what
    // it finds, including a key it does not mention.
    replay.store().WriteInt("coins", 999);
    replay.store().WriteInt("leftover", 1);
    std::ostringstream out, err;
    ScriptOptions o;
    o.out = &out;
    o.err = &err;
    o.registerScenes = RegisterShopScene;
    {
        Console console(replay, o);
        std::istringstream in(script);
        console.Run(in, "recorded.zs");
        EXPECT_EQ(console.failures(), 0) << err.str() << script;
        // The script ends by checking every key the play left behind.
        EXPECT_EQ(console.checks(), std::count(played.begin(), played.end(), '\n')) << script;
    }
    // Compares whole stores, which also catches a key that the replay adds and no closing check
    // asks about.
    EXPECT_EQ(ConsoleInspector::StoreText(replay.store()), played) << script;
}

TEST(InputRecorder, AReplayThatStraysFromThePlayFailsItsClosingChecks) {
    std::string script;
    {
        PlayerAtAWindow p(540, 960);
        p.recorder.StartFrom(p.game.store());
        p.game.Begin();
        p.Frames(2);
        p.Down({340, 1560}); p.Frames(1); p.Up({340, 1560}); p.Frames(1);   // Earn: 5 coins
        p.Frames(2);
        p.recorder.EndWith(p.game.store());
        script = p.recorder.Script(p.frame());
    }
    // The same play without its tap earns nothing.
    size_t tap = script.find("\ntap ");
    ASSERT_NE(tap, std::string::npos) << script;
    // Removes the tap line with its own newline. With the newline before it at 10 and the one
    // after it at 22, characters 11 to 22 go, 12 in all.
    script.erase(tap + 1, script.find('\n', tap + 1) - tap);
    ResetSharedState();
    Game replay(Game::Config{});
    std::ostringstream out, err;
    ScriptOptions o;
    o.out = &out;
    o.err = &err;
    o.registerScenes = RegisterShopScene;
    Console console(replay, o);
    std::istringstream in(script);
    console.Run(in, "recorded.zs");
    // At least one, since the lost tap also leaves out the swipeDx that lifting the finger would
    // have written.
    EXPECT_GE(console.failures(), 1) << script;
    EXPECT_NE(err.str().find("expect store coins: expected 5, found nothing"), std::string::npos) << err.str();
}

// The gaps add up because a tap stands for two frames and a key for one, while low-level events
// take none: 2 + tap 2 + 6 reaches frame 10, and key 1 + 1 reaches 12. Two keys in one frame need
// key-down, as "key" would put a frame between them. Pointer y is flipped, 1920 - 100 = 1820, but
// the wheel position is written as given.
TEST(InputRecorder, WritesTapsKeysAndFrameGapsAndLowLevelEventsForTheRest) {
    InputRecorder r(1080, 1920);
    r.PointerDown(2, 0, {540, 960});
    r.PointerUp(3, 0, {540, 960});           // lifted at the next frame: a tap
    r.KeyDown(10, Key::Space);
    r.PointerDown(12, 0, {100, 100});
    r.PointerUp(20, 0, {100, 100});          // held: not a tap
    r.PointerDown(30, 2, {10, 1910});
    r.PointerMove(31, 2, {20, 1900});
    r.PointerUp(31, 2, {20, 1900});
    r.KeyDown(35, Key::Escape);
    r.KeyDown(35, Key::Space);
    r.KeyDown(37, Key::Bonus2);
    r.Wheel(39, {540, 960.5f}, -1.5f);
    EXPECT_EQ(Commands(r.Script(40)),
              "screen 1080 1920\n"
              "frames 2\n"
              "tap 540 960\n"
              "frames 6\n"
              "key space\n"
              "frames 1\n"
              "pointer down 100 1820 0\n"
              "frames 8\n"
              "pointer up 100 1820 0\n"
              "frames 10\n"
              "pointer down 10 10 2\n"
              "frames 1\n"
              "pointer move 20 20 2\n"
              "pointer up 20 20 2\n"
              "frames 4\n"
              "key-down escape\n"
              "key-down space\n"
              "frames 2\n"
              "key 2\n"
              "frames 1\n"
              "wheel 540 960.5 -1.5\n"
              "frames 1\n");
}

TEST(InputRecorder, ReplaysEveryTouchAtTheVeryScreenPixelItWasMadeAt) {
    const int screens[][2] = {{777, 1333}, {1366, 768}, {1081, 1921}, {333, 999}, {540, 960}};
    for (auto& sc : screens) {
        InputRecorder r(sc[0], sc[1]);
        std::vector<ScreenPoint> made;
        int64_t frame = 0;
        for (int i = 0; i < 97; ++i) {
            // Steps of 37 and 53 wrapped at the screen size scatter the touches. On the wide
            // screen many land beside the letterboxed field, where reference coordinates lie
            // outside 0 to 1080, and these must survive too.
            ScreenPoint px{float((i * 37) % sc[0]), float((i * 53) % sc[1])};
            made.push_back(px);
            r.PointerDown(frame, 0, px);
            r.PointerUp(frame + 1, 0, px);
            // Down and up take two frames, so the next touch starts right after the last one with
            // no gap.
            frame += 2;
        }
        std::string script = r.Script(frame);

        ResetSharedState();
        // Built with the default size: the script's own screen line has to give the game the
        // recorded window, or the pixels could not match.
        Game game(Game::Config{});
        std::ostringstream out, err;
        ScriptOptions o;
        o.out = &out;
        o.err = &err;
        o.registerScenes = [](Engine& e) {
            e.RegisterScene(0, [](Engine& en) { en.CreateObject("Watcher")->AddComponent<TouchWatcher>(); });
        };
        TouchWatcher::seen.clear();
        Console console(game, o);
        std::istringstream in(script);
        console.Run(in, "recorded.zs");
        EXPECT_EQ(console.failures(), 0) << err.str();
        ASSERT_EQ(TouchWatcher::seen.size(), made.size()) << sc[0] << "x" << sc[1];
        for (size_t i = 0; i < made.size(); ++i) {
            // Exact equality on purpose: a position written with too few digits would come back
            // slightly off the whole pixel.
            EXPECT_EQ(TouchWatcher::seen[i].x, made[i].x) << sc[0] << "x" << sc[1] << " touch " << i;
            EXPECT_EQ(TouchWatcher::seen[i].y, made[i].y) << sc[0] << "x" << sc[1] << " touch " << i;
        }
    }
}
