/*
 * Checks what the player sees when the ball touches something. The tests call OnContactBegin by
 * hand and count particles straight away, since they are emitted during the call; the flash needs
 * a frame before it shows. The emitters stay silent on their own, so any particle found comes from
 * a contact.
 */
#include "play/HitFeedback.h"
#include "platform/Particles.h"
#include "PlayFixture.h"

namespace {
class HitFeedbackTest : public PlayTest {
protected:
    HitFeedback* hits = nullptr;
    GameObject* ball = nullptr;
    ParticleSystem *sparks = nullptr, *gold = nullptr, *glow = nullptr, *burst = nullptr;
    // Shares its index with bars: 0 is the bottom bar, 1 the top left, 2 the top right.
    SpriteRenderer* flash[3] = {};
    GameObject* bars[3] = {};

    void SetUp() override {
        PlayTest::SetUp();
        Load([&](Engine& e) {
            auto emitter = [&](const char* name) {
                auto* p = Object(e, name)->AddComponent<ParticleSystem>();
                p->def.playOnAwake = false;
                p->def.ratePerSecond = 0;
                // Long enough that particles do not die between a hit and the count.
                p->def.lifetime = 5;
                return p;
            };
            sparks = emitter("HitSparks");
            gold = emitter("PerfectSparks");
            glow = emitter("HitGlow");
            // Loaded inactive, so the burst cannot play before a death switches it on.
            GameObject* explode = Object(e, "BallExplode", false);
            burst = explode->AddComponent<ParticleSystem>();
            // With no steady rate and no loop, one play gives exactly ten particles.
            burst->def.burst = 10;
            burst->def.ratePerSecond = 0;
            burst->def.loop = false;
            const char* names[3] = {"BarreBas1", "BarreHautG", "BarreHautD"};
            for (int i = 0; i < 3; ++i) {
                bars[i] = Object(e, names[i]);
                flash[i] = Object(e, std::string(names[i]) + "Flash")->AddComponent<SpriteRenderer>();
                // Clear from the start, so any alpha seen later was put there by a hit.
                flash[i]->color.a = 0;
            }
            ball = Ball(e, {1, -2, 0});
            hits = ball->AddComponent<HitFeedback>();
            hits->Sparks = &sparks->gameObject();
            hits->PerfectSparks = &gold->gameObject();
            hits->Glow = &glow->gameObject();
            hits->FlashB = &flash[0]->gameObject();
            hits->FlashG = &flash[1]->gameObject();
            hits->FlashD = &flash[2]->gameObject();
            hits->BallExplode = explode;
        });
        // Gravity would otherwise move the ball between frames and shift the expected contact
        // points.
        Body(ball)->SetKinematic(true);   // held where the test puts it
    }
};
}  // namespace

// Sparks from the point of contact (the ball's underside on the bottom bar, its top on a top
// bar), and the bar that was hit lights up, then goes clear again within a fifth of a second.
TEST_F(HitFeedbackTest, ABarHitThrowsSparksFromThePointOfContactAndLightsThatBarForAMoment) {
    struct Case { int bar; float dy; };
    // The offset is a quarter unit from the ball's centre at y = -2: sparks at -2.25 for the
    // bottom bar and at -1.75 for the top ones.
    for (Case c : {Case{0, -0.25f}, Case{1, 0.25f}, Case{2, 0.25f}}) {
        SCOPED_TRACE(bars[c.bar]->name());
        // Sparks from the previous bar live for five seconds and would be added to this bar's
        // count.
        sparks->Clear();
        hits->OnContactBegin(*bars[c.bar]);
        ASSERT_EQ(sparks->particles().size(), size_t(HitFeedback::kSparks));
        EXPECT_EQ(glow->particles().size(), 1u);
        glow->Clear();
        EXPECT_FLOAT_EQ(sparks->gameObject().position().x, 1);
        EXPECT_FLOAT_EQ(sparks->gameObject().position().y, -2 + c.dy);
        t.Frames(1);
        // The other two flashes must stay at exactly 0, so a hit lights its own bar and no
        // neighbour.
        for (int i = 0; i < 3; ++i)
            if (i == c.bar) EXPECT_GT(flash[i]->color.a, 0.4f);
            else EXPECT_EQ(flash[i]->color.a, 0);
        Seconds(0.2);
        EXPECT_EQ(flash[c.bar]->color.a, 0);
    }
    // Plain hits on all three bars must leave the golden emitter unused.
    EXPECT_EQ(gold->particles().size(), 0u);
}

TEST_F(HitFeedbackTest, APerfectHitThrowsGoldenSparksAndAWallNothing) {
    GameObject* pad = Object(e, "Perfect");
    GameObject* wall = Object(e, "BorGauche");
    hits->OnContactBegin(*wall);
    EXPECT_EQ(sparks->particles().size() + gold->particles().size() + glow->particles().size(), 0u);
    hits->OnContactBegin(*pad);
    EXPECT_EQ(gold->particles().size(), size_t(HitFeedback::kPerfectSparks));
    EXPECT_EQ(sparks->particles().size(), 0u);
    t.Frames(1);
    // The pad has no flash of its own; it uses the one at index 0.
    EXPECT_GT(flash[0]->color.a, 0.4f) << "the pad is on the bottom bar";
}

// Whichever death it is, the burst plays where the ball is, again from its start.
TEST_F(HitFeedbackTest, OnASawTheBallBurstsWhereItIsEveryTime) {
    GameObject* saw = Object(e, "SciesHautG");
    saw->SetTag("Scie");
    // The second death, at another place, shows that the burst moves with the ball and restarts
    // although its object is already active.
    for (Vector3 at : {Vector3{-2, 2, 0}, Vector3{2, -1, 0}}) {
        ball->SetPosition(at);
        hits->OnContactBegin(*saw);
        ASSERT_TRUE(burst->gameObject().activeInHierarchy());
        EXPECT_FLOAT_EQ(burst->gameObject().position().x, at.x);
        EXPECT_FLOAT_EQ(burst->gameObject().position().y, at.y);
        // Particles left over from the first death would push this above ten.
        ASSERT_EQ(burst->particles().size(), 10u) << "played again";
        // Particles have to start at the ball too, which the position of the object alone does not
        // prove.
        for (const Particle& p : burst->particles()) EXPECT_NEAR(p.position.x, at.x, 1e-4f);
        t.Frames(1);
    }
}
