/*
 * Checks how Input turns pointer and key events that arrive between frames into one state per
 * frame. PointerDown, PointerMove, PointerUp and KeyDown only hand in events; BeginFrame applies
 * them, and touches() and KeyWentDown then answer for that frame until the next one begins.
 */
#include <gtest/gtest.h>
#include "platform/Input.h"
#include "support/Points.h"

namespace {
// A missing finger fails the test without stopping it. The Ended returned then is only there to
// give a value.
TouchPhase PhaseOf(const Input& in, int finger) {
    for (const Touch& t : in.touches()) if (t.fingerId == finger) return t.phase;
    ADD_FAILURE() << "finger " << finger << " is not down";
    return TouchPhase::Ended;
}
}  // namespace

TEST(Input, AQuickTapStillBeginsInOneFrameAndEndsInTheNext) {
    Input in;
    in.PointerDown(0, {10, 10});
    in.PointerUp(0, {10, 10});
    // Both events are waiting, yet this frame takes only the landing and leaves the lift for the
    // next, so no tap goes unseen.
    in.BeginFrame();
    EXPECT_EQ(PhaseOf(in, 0), TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(PhaseOf(in, 0), TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_TRUE(in.touches().empty());
}

TEST(Input, HoldingMovingAndLiftingGiveTheirPhases) {
    Input in;
    in.PointerDown(3, {0, 0});
    in.BeginFrame();
    in.BeginFrame();
    EXPECT_EQ(PhaseOf(in, 3), TouchPhase::Stationary);
    in.PointerMove(3, {5, 7});
    in.BeginFrame();
    EXPECT_EQ(PhaseOf(in, 3), TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].position, ScreenPoint(5, 7));
    in.PointerUp(3, {5, 7});
    in.BeginFrame();
    EXPECT_EQ(PhaseOf(in, 3), TouchPhase::Ended);
}

TEST(Input, ALandingOnAFingerAlreadyDownNeverLeavesItStuck) {
    // A missed lift (two downs in a row) used to park every later event of that finger for ever.
    Input in;
    in.PointerDown(0, {1, 1});
    in.BeginFrame();
    for (int i = 0; i < 50; ++i) {
        in.PointerDown(0, {2, 2});
        in.BeginFrame();
        in.PointerUp(0, {2, 2});
        in.BeginFrame();
    }
    // One more frame must be enough to clear the finger, so the 50 rounds may not build up a
    // backlog.
    in.BeginFrame();
    EXPECT_TRUE(in.touches().empty()) << "the finger lifted";
    in.PointerDown(0, {4, 4});
    in.BeginFrame();
    EXPECT_EQ(PhaseOf(in, 0), TouchPhase::Began);
}

TEST(Input, TheSpaceKeyCountsForTheFrameAfterItWentDown) {
    Input in;
    in.KeyDown(Key::Space);
    EXPECT_FALSE(in.KeyWentDown(Key::Space));
    in.BeginFrame();
    EXPECT_TRUE(in.KeyWentDown(Key::Space));
    in.BeginFrame();
    EXPECT_FALSE(in.KeyWentDown(Key::Space));
}
