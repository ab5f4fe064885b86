/*
 * Drives the twinkling of stars and the placing of smoke behind the ball. For a star, Start()
 * draws a delay and sets on; the next frame clears on and begins the wait, whose end enables the
 * Animator, and Etoile() disables it again and leads to the next wait. The smoke tests share the
 * fixture but build their own scene, with an object named Player as the ball.
 */
#include <gtest/gtest.h>
#include "play/PlayFixture.h"
#include "upgrades/EtoileManager.h"
#include "upgrades/ParticlesManager.h"

namespace {
class StarsTest : public PlayTest {
protected:
    std::vector<EtoileManager*> stars;
    void LoadStars(int n) {
        Load([this, n](Engine& en) {
            for (int i = 0; i < n; ++i) {
                GameObject* s = en.CreateObject("Etoile" + std::to_string(i));
                auto* a = s->AddComponent<Animator>();
                // Animators begin disabled, so one found enabled later was switched on by the
                // star's wait.
                a->SetEnabled(false);
                stars.push_back(s->AddComponent<EtoileManager>());
            }
        });
    }
    static Animator* Anim(EtoileManager* s) { return s->GetComponent<Animator>(); }
};
}  // namespace

TEST_F(StarsTest, EachStarDrawsItsOwnDelayAndTwinklesAfterIt) {
    LoadStars(12);
    bool differ = false;
    for (EtoileManager* s : stars) {
        EXPECT_GE(s->time, 0.f);
        EXPECT_LE(s->time, EtoileManager::kLongestDelay);
        differ = differ || s->time != stars[0]->time;
    }
    EXPECT_TRUE(differ) << "the stars of a screen twinkle out of step";
    EtoileManager* s = stars[0];
    s->time = 0.5f;
    // A wait begins at the next frame (the first one's delay was drawn above).
    s->Etoile();
    // Drops the wait left over from loading, so the one armed on the next line is the only one
    // that can enable the Animator.
    s->StopAllSequences();
    s->on = true;
    t.Frames(1);
    EXPECT_FALSE(s->on);
    EXPECT_FALSE(Anim(s)->enabled());
    // The half second is bracketed in frames: still off 29 frames after the wait began, on two
    // frames later.
    t.Frames(29);
    EXPECT_FALSE(Anim(s)->enabled());
    t.Frames(2);
    EXPECT_TRUE(Anim(s)->enabled());
    s->Etoile();   // the twinkle's end event
    EXPECT_FALSE(Anim(s)->enabled());
}

TEST_F(StarsTest, AStarWithNoDelayIsSwitchedOnAgainAsSoonAsItsTwinkleEnds) {
    LoadStars(1);
    EtoileManager* s = stars[0];
    s->StopAllSequences();
    s->time = 0;
    s->on = true;
    // A wait of no time still ends at a frame's sequences: a new one begins at each next frame.
    t.Frames(2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Anim(s)->enabled()) << "twinkle " << i;
        s->Etoile();
        t.Frames(2);
    }
    EXPECT_TRUE(Anim(s)->enabled());
}

TEST_F(StarsTest, RunningTheStartStepAgainDrawsANewDelayAndArmsTheNextWait) {
    LoadStars(1);
    EtoileManager* s = stars[0];
    std::vector<float> drawn;
    for (int i = 0; i < 6; ++i) {
        s->on = false;
        // -1 lies outside the allowed range, so the checks below fail if Start() leaves the delay
        // untouched.
        s->time = -1;
        s->Start();
        EXPECT_TRUE(s->on);
        EXPECT_GE(s->time, 0.f);
        EXPECT_LE(s->time, EtoileManager::kLongestDelay);
        drawn.push_back(s->time);
    }
    EXPECT_NE(drawn.front(), drawn.back());
}

TEST(ParticlesManager, TheDepthBehindTheBallDependsOnTheSmokesName) {
    EXPECT_EQ(ParticlesManager::DepthOffset("FuméeEclair"), 0.3f);
    EXPECT_EQ(ParticlesManager::DepthOffset("Fumée"), 0.4f);
    EXPECT_EQ(ParticlesManager::DepthOffset("Fumee"), 0.5f) << "a plain e is another name";
    EXPECT_EQ(ParticlesManager::DepthOffset("Smoke"), 0.5f);
}

// The smoke takes the ball's x and y, and its z plus the offset for its name: -4 + 0.3 = -3.7.
// Once the ball is inactive, the smoke keeps its last position.
TEST_F(StarsTest, TheSmokeSitsOnTheBallEveryFrameAndStaysPutWithoutIt) {
    GameObject* ball = nullptr;
    GameObject* smoke = nullptr;
    Load([&](Engine& en) {
        ball = en.CreateObject("Player");
        ball->SetPosition({1, 2, -4});
        smoke = en.CreateObject("FuméeEclair");
        smoke->AddComponent<ParticlesManager>();
    });
    t.Frames(1);
    Vector3 p = smoke->position();
    EXPECT_EQ(p.x, 1.f);
    EXPECT_EQ(p.y, 2.f);
    EXPECT_FLOAT_EQ(p.z, -3.7f);
    ball->SetPosition({-0.5f, 0.25f, -4});
    t.Frames(1);
    EXPECT_EQ(smoke->position().x, -0.5f);
    EXPECT_EQ(smoke->position().y, 0.25f);
    ball->SetActive(false);
    t.Frames(1);
    EXPECT_EQ(smoke->position().x, -0.5f);
}
