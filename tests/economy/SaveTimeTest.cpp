/*
 * Runs the device-clock measurement through several launches that share one store, with the clock
 * replaced by a number the test moves. A launch that finds "start" at 0 stores a start reading;
 * one that finds 1 stores the end reading and "Total", then makes that end the next start.
 */
#include "economy/SaveTime.h"
#include "economy/TimeAway.h"
#include "play/PlayFixture.h"

namespace {
class SaveTimeTest : public PlayTest {
protected:
    int64_t now = 0;
    // The clock reads `now` through the fixture, so a test sets it before each launch.
    void Launch() {
        t.Load(2, [this](Engine& en) { en.CreateObject("SaveTime")->AddComponent<SaveTime>()->clock = [this] { return now; }; });
    }
};
}  // namespace

TEST_F(SaveTimeTest, MeasuresTheTimeAwayWithTheDeviceClockAndStartsTheNextMeasurement) {
    now = 1715943030;   // 2024-05-17 10:50:30 UTC
    // Set to 1 because a fresh store reads 0, which would hide whether the launch wrote it.
    store.WriteInt("isActive", 1);
    Launch();
    EXPECT_EQ(store.ReadInt("isActive"), 0);
    EXPECT_EQ(store.ReadInt("start"), 1);
    ClockReading s = TimeAway::ReadStart(store);
    EXPECT_EQ(s.hours, 10);
    EXPECT_EQ(s.minutes, 50);
    EXPECT_EQ(s.seconds, 30);
    EXPECT_EQ(store.ReadFloat("Total"), 0);

    EXPECT_EQ(TimeAway::ReadStartDays(store), 19860) << "the start reading's date";

    now += 1200;   // twenty minutes later
    Launch();
    EXPECT_EQ(store.ReadFloat("Total"), 1200);
    // The clock time is 11:10:30 on both days, so only the stored date tells a day away from none.
    now += 86400;   // a day later: a day's worth, less the second that keeps it within a day
    Launch();
    EXPECT_EQ(store.ReadFloat("Total"), 86399);
    ClockReading end = TimeAway::ReadEnd(store);
    EXPECT_EQ(end.hours, 11);
    EXPECT_EQ(end.minutes, 10);
    EXPECT_EQ(store.ReadInt("start"), 1) << "the end reading is the next start reading";
    EXPECT_EQ(TimeAway::ReadStart(store).minutes, 10);
    EXPECT_EQ(store.ReadInt("isActive"), 0);
}

TEST_F(SaveTimeTest, AnyOtherStartValueDoesNothing) {
    store.WriteInt("start", 5);
    Launch();
    EXPECT_EQ(store.ReadInt("start"), 5);
    EXPECT_EQ(store.ReadFloat("currentTimeHours"), 0);
    EXPECT_EQ(store.ReadInt("isActive"), 0);
}
