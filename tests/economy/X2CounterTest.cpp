/*
 * Checks a countdown whose remaining seconds live in the store under "timeLeft", with the label
 * and button driven from it. The tests write the store, load a scene with LoadTimer, step frames
 * and read the store back, so it is both input and output. Time away, in "Total", comes off the
 * stock only when "X2Active" is 0, and the counter then sets that gate to 1. Frames last 1/60 s,
 * which is why expected values carry small fractions.
 */
#include "economy/X2Counter.h"
#include "play/PlayFixture.h"
#include "platform/Ui.h"

namespace {
class X2CounterTest : public PlayTest {
protected:
    X2Counter* timer = nullptr;
    TextLabel* label = nullptr;
    Button* button = nullptr;
    // Each call builds a new scene and repoints all three members, so pointers taken before a
    // second call must not be used after it.
    void LoadTimer(bool interactable = false) {
        Load([&](Engine& en) {
            timer = Object(en, "X2Timer")->AddComponent<X2Counter>();
            timer->uiText = label = Object(en, "X2Text")->AddComponent<TextLabel>();
            timer->button = button = Object(en, "BonusX2")->AddComponent<Button>();
            button->interactable = interactable;
        });
    }
};
}  // namespace

TEST(X2CounterLabel, ShowsHoursMinutesAndSecondsOfTheWholeSeconds) {
    struct Case { float seconds; const char* label; };
    // Fractions are cut, not rounded: 45296.9 is 12 h (43200) + 34 min (2040) + 56.9 s, shown as
    // 12:34:56. NaN and negative input read as zero.
    const Case cases[] = {{7200, "02:00:00"}, {86400, "24:00:00"}, {3599.6f, "00:59:59"}, {0, "00:00:00"},
                          {61, "00:01:01"}, {45296.9f, "12:34:56"}, {NAN, "00:00:00"}, {-5, "00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(X2Counter::Label(c.seconds), c.label) << c.seconds;
}

TEST_F(X2CounterTest, RunsDownInRealTimeBetweenTheBoundsAndKeepsTheButtonAsItWas) {
    store.WriteFloat("timeLeft", 7200);
    store.WriteInt("X2Active", 1);
    LoadTimer(true);
    Seconds(1);
    EXPECT_NEAR(store.ReadFloat("timeLeft"), 7199, 0.01);
    EXPECT_EQ(label->text(), "01:59:59");
    EXPECT_TRUE(button->interactable);
}

TEST_F(X2CounterTest, HoldsTheStockToTwentyFourHoursAndToNothing) {
    struct Case { float timeLeft; float after; const char* label; bool interactable; };
    // 0.01 is less than one frame (about 0.0167 s), so a single step would take it below zero and
    // must stop at exactly 0.
    const Case cases[] = {{100000, 86400, "24:00:00", true}, {0.01f, 0, "00:00:00", false}, {-30, 0, "00:00:00", false}};
    for (const Case& c : cases) {
        store.WriteFloat("timeLeft", c.timeLeft);
        store.WriteInt("X2Active", 1);
        // The button starts in the opposite state to the expected one, so a counter that never
        // touches it fails.
        LoadTimer(!c.interactable);
        t.Frames(1);
        EXPECT_EQ(store.ReadFloat("timeLeft"), c.after) << c.timeLeft;
        EXPECT_EQ(label->text(), c.label) << c.timeLeft;
        EXPECT_EQ(button->interactable, c.interactable) << c.timeLeft;
    }
}

TEST_F(X2CounterTest, ChargesTheTimeAwayOncePerMeasurement) {
    // The gate: 2 while the time service is asked, 0 once a new time away is known, 1 once charged.
    store.WriteFloat("timeLeft", 3600);
    store.WriteFloat("Total", 600);
    store.WriteInt("X2Active", 2);
    LoadTimer();
    t.Frames(1);
    EXPECT_NEAR(store.ReadFloat("timeLeft"), 3600 - 1.f / 60, 0.001) << "not while the measurement runs";
    store.WriteInt("X2Active", 0);
    t.Frames(1);
    // 3600 - 600 charged, less the two frames run so far.
    EXPECT_NEAR(store.ReadFloat("timeLeft"), 3000 - 2.f / 60, 0.001);
    EXPECT_EQ(store.ReadInt("X2Active"), 1);
    EXPECT_EQ(timer->Total, 600);
    t.Frames(1);
    EXPECT_NEAR(store.ReadFloat("timeLeft"), 3000 - 3.f / 60, 0.001) << "charged once";

    // More time away than stock: nothing left, never below.
    store.WriteFloat("Total", 5000);
    store.WriteInt("X2Active", 0);
    t.Frames(1);
    EXPECT_EQ(store.ReadFloat("timeLeft"), 0);
    EXPECT_EQ(store.ReadInt("X2Active"), 1);
    EXPECT_FALSE(button->interactable);
}

// A stored "Total" outside a day (an older build stored a bad answer's) is charged as none: a
// negative one no longer fills the stock to 24 hours.
TEST_F(X2CounterTest, AStoredTimeAwayOutsideADayIsChargedAsNone) {
    store.WriteFloat("timeLeft", 3600);
    LoadTimer();
    for (float total : {-7.2e9f, -1.f, 3.6e33f, NAN}) {
        store.WriteFloat("Total", total);
        store.WriteInt("X2Active", 0);
        // The stock carries over from one total to the next, so each pass compares with its own
        // starting value.
        float before = store.ReadFloat("timeLeft");
        t.Frames(1);
        EXPECT_NEAR(store.ReadFloat("timeLeft"), before - 1.f / 60, 0.001) << total;
        EXPECT_EQ(store.ReadInt("X2Active"), 1) << total;
    }
}

TEST_F(X2CounterTest, WaitsForInternetBeforeCharging) {
    store.WriteFloat("timeLeft", 3600);
    store.WriteFloat("Total", 600);
    store.WriteInt("X2Active", 0);
    t.services.reachable = false;
    LoadTimer();
    t.Frames(3);
    EXPECT_EQ(store.ReadInt("X2Active"), 0);
    EXPECT_NEAR(store.ReadFloat("timeLeft"), 3600 - 3.f / 60, 0.001);
    // One message per frame while the gate stays at 0, since the charge is tried again each frame.
    EXPECT_EQ(Logged("Error. Check internet connection!"), 3);
    t.services.reachable = true;
    t.Frames(1);
    EXPECT_EQ(store.ReadInt("X2Active"), 1);
    // The countdown went on while offline: 600 is charged once, plus all four frames.
    EXPECT_NEAR(store.ReadFloat("timeLeft"), 3000 - 4.f / 60, 0.001);
}
