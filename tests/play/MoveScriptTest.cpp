/*
 * Checks that MoveScript pushes the ball once for a first finger landing or a space press, and not
 * for holding, dragging or a second finger.
 */
#include "play/MoveScript.h"
#include "PlayFixture.h"

namespace {
class MoveScriptTest : public PlayTest {
protected:
    Rigidbody2D* rb = nullptr;
    void SetUp() override {
        PlayTest::SetUp();
        Load([&](Engine& e) {
            GameObject* ball = Ball(e);
            ball->AddComponent<MoveScript>();
            rb = Body(ball);
            // Without gravity the vertical speed comes from pushes alone, so Pushes can divide it
            // by 350 * 0.02 = 7.
            rb->def.gravityScale = 0;
        });
    }
    /// Velocity gained, in pushes of (−100, 350) on a body of mass 1 over one 0.02 s step.
    float Pushes() const { return rb->velocity().y / (350 * 0.02f); }
};
}  // namespace

TEST_F(MoveScriptTest, ATapGivesExactlyOnePushInTheFrameTheFingerLands) {
    e.input().PointerDown(0, {500, 500});
    t.Frames(1);
    // The push is still waiting after this frame; later physics steps turn it into a velocity of
    // (-2, 7).
    EXPECT_EQ(rb->pendingForce(), Vector2(-100, 350));
    EXPECT_EQ(rb->pendingTorque(), 20);
    e.input().PointerMove(0, {520, 500});
    t.Frames(30);
    e.input().PointerUp(0, {520, 500});
    t.Frames(5);
    EXPECT_NEAR(Pushes(), 1, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, -2, 1e-4f);
}

TEST_F(MoveScriptTest, ASecondFingerWhileTheFirstIsHeldGivesNoPush) {
    e.input().PointerDown(0, {500, 500});
    t.Frames(3);
    e.input().PointerDown(1, {200, 200});
    t.Frames(3);
    EXPECT_NEAR(Pushes(), 1, 1e-4f);
}

TEST_F(MoveScriptTest, TheSpaceKeyAlsoPushes) {
    e.input().KeyDown(Key::Space);
    t.Frames(3);
    e.input().KeyDown(Key::Space);
    t.Frames(3);
    EXPECT_NEAR(Pushes(), 2, 1e-4f);
}
