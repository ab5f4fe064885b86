/*
 * Checks that each Jump call adds one push to the force and torque waiting on the ball, and that
 * presses without a ball are reported a single time.
 */
#include "play/JumpBall.h"
#include "PlayFixture.h"

namespace {
class JumpBallTest : public PlayTest {};
}  // namespace

TEST_F(JumpBallTest, EveryPressAddsOnePushToTheBallsMotion) {
    JumpBall* jump = nullptr;
    Load([&](Engine& e) {
        jump = Object(e, "JumpButton")->AddComponent<JumpBall>();
        jump->Player = Ball(e);
    });
    Rigidbody2D* rb = Body(jump->Player);
    rb->SetVelocity({1, 1});
    jump->Jump();
    jump->Jump();
    jump->Jump();
    // The presses change only the pending sums, three times (-100, 350) and three times 20, and
    // leave the velocity alone.
    EXPECT_EQ(rb->velocity(), Vector2(1, 1));
    EXPECT_EQ(rb->pendingForce(), Vector2(-300, 1050));
    EXPECT_EQ(rb->pendingTorque(), 60);
}

TEST_F(JumpBallTest, WithoutABallThePressIsReportedOnce) {
    JumpBall* jump = nullptr;
    Load([&](Engine& e) { jump = Object(e, "JumpButton")->AddComponent<JumpBall>(); });
    jump->Jump();
    jump->Jump();
    EXPECT_EQ(ErrorsMentioning("Player"), 1);
    EXPECT_EQ(ErrorsMentioning("JumpBall.Player is not set in the scene"), 1);
}
