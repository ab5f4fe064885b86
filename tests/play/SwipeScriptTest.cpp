/*
 * Feeds finger presses and lifts into the engine's input and checks the push that SwipeScript
 * leaves pending on the ball. The expected push is half the finger's speed: 300 pixels in 0.5
 * seconds is 600 per second, giving 300.
 */
#include <cmath>
#include "play/SwipeScript.h"
#include "PlayFixture.h"

namespace {
class SwipeScriptTest : public PlayTest {
protected:
    SwipeScript* swipe = nullptr;
    Rigidbody2D* rb = nullptr;
    void SetUp() override {
        PlayTest::SetUp();
        Load([&](Engine& e) {
            GameObject* ball = Ball(e);
            swipe = ball->AddComponent<SwipeScript>();
            rb = Body(ball);
        });
    }
};
}  // namespace

TEST_F(SwipeScriptTest, ThrowsTheBallTheWayTheFingerMovedHarderForQuickerSwipes) {
    struct Case { ScreenPoint from, to; int frames; Vector2 force; };
    const Case cases[] = {
        {{100, 500}, {400, 500}, 30, {300, 0}},     // 300 px in 0.5 s
        {{100, 500}, {400, 500}, 15, {600, 0}},     // the same in 0.25 s
        {{500, 800}, {500, 200}, 60, {0, -300}},    // 600 px down in 1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // Loads a new ball for each case, so no push is left over, and refreshes the swipe and rb
        // pointers.
        SetUp();
        e.input().PointerDown(0, c.from);
        t.Frames(c.frames);
        e.input().PointerUp(0, c.to);
        t.Frames(1);
        EXPECT_NEAR(rb->pendingForce().x, c.force.x, 0.05f);
        EXPECT_NEAR(rb->pendingForce().y, c.force.y, 0.05f);
        // The stored direction is start minus end, opposite to the push: the first case gives
        // (-300, 0) for a force of (300, 0).
        EXPECT_EQ(swipe->direction, c.from - c.to);
    }
}

TEST_F(SwipeScriptTest, ASwipeWithoutDurationGivesNoPush) {
    e.input().PointerDown(0, {100, 500});
    t.Frames(10);
    // As if the beginning were recorded in the frame the finger lifts (or later).
    swipe->touchTimeStart = 1e6f;
    e.input().PointerUp(0, {400, 500});
    t.Frames(1);
    // A start later than the lift makes the interval negative, and dividing by it would push the
    // ball backwards.
    EXPECT_LE(swipe->timeInterval, 0);
    EXPECT_EQ(rb->pendingForce(), Vector2(0, 0));
    EXPECT_TRUE(std::isfinite(rb->velocity().x));
}
