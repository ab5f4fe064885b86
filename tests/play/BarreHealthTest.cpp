/*
 * Follows bar health from the store to the screen. Loading copies the stored full health into
 * BarreHealthState, the tests or the ball's hits lower the three healths there, and the next frame
 * turns them into gauge fills, explosions and saw speeds. The state is static and is filled during
 * a load, so tests change it after LoadBars and run a frame before looking at the results.
 */
#include "play/BarreHealth.h"
#include "play/PlayerController.h"
#include "platform/Ui.h"
#include "PlayFixture.h"

namespace {
class BarreHealthTest : public PlayTest {
protected:
    BarreHealth* bh = nullptr;
    // These animators are not assigned to the component; it has to reach them through the names of
    // their objects.
    Animator* sawsBottom = nullptr;
    Animator* sawsTopLeft = nullptr;

    // The flags decide which bars are active. The gauges are always built active and the
    // explosions hidden, whatever the bars' state.
    void LoadBars(bool bottom = true, bool left = true, bool right = true) {
        Load([&](Engine& e) {
            bh = Object(e, "Bars")->AddComponent<BarreHealth>();
            bh->BarreB = Object(e, "BarreBas", bottom);
            bh->BarreG = Object(e, "BarreHautG", left);
            bh->BarreD = Object(e, "BarreHautD", right);
            bh->healthBarB = Object(e, "GaugeB")->AddComponent<UIImage>();
            bh->healthBarG = Object(e, "GaugeG")->AddComponent<UIImage>();
            bh->healthBarD = Object(e, "GaugeD")->AddComponent<UIImage>();
            bh->ExplosionB = Object(e, "ExplosionBarreBas", false);
            bh->ExplosionG = Object(e, "ExplosionHautG", false);
            bh->ExplosionD = Object(e, "ExplosionHautD", false);
            sawsBottom = Object(e, "SciesBas")->AddComponent<Animator>();
            sawsTopLeft = Object(e, "SciesHautG")->AddComponent<Animator>();
        });
    }
};
}  // namespace

TEST_F(BarreHealthTest, AFreshStoreStartsEveryBarAtAHundred) {
    LoadBars();
    // The default is written back to the store as well as used.
    EXPECT_FLOAT_EQ(store.ReadFloat("BarHealth"), 100);
    EXPECT_FLOAT_EQ(BarreHealthState::maxHealth, 100);
    EXPECT_FLOAT_EQ(BarreHealthState::healthB, 100);
    EXPECT_FLOAT_EQ(BarreHealthState::healthG, 100);
    EXPECT_FLOAT_EQ(BarreHealthState::healthD, 100);
}

TEST_F(BarreHealthTest, StartsFromTheStoredFullHealthOfTheLevel) {
    // Must be stored before the load, which is when full health is read.
    store.WriteFloat("BarHealth", 337.5f);
    LoadBars();
    EXPECT_FLOAT_EQ(BarreHealthState::maxHealth, 337.5f);
    EXPECT_FLOAT_EQ(BarreHealthState::healthG, 337.5f);
    EXPECT_FLOAT_EQ(store.ReadFloat("BarHealth"), 337.5f);
}

TEST_F(BarreHealthTest, GaugesShowHealthOverFullHealthAndAnInactiveBarsGaugeKeepsItsFill) {
    LoadBars(true, false, true);
    BarreHealthState::healthB = 40;
    BarreHealthState::healthD = 75;
    // Zero health would normally empty the gauge and set off the explosion. As this bar is
    // inactive, its gauge stays at the full 1 and nothing explodes.
    BarreHealthState::healthG = 0;
    t.Frames(1);
    EXPECT_FLOAT_EQ(bh->healthBarB->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(bh->healthBarD->fillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(bh->healthBarG->fillAmount(), 1);
    EXPECT_FALSE(bh->ExplosionG->activeSelf());
}

TEST_F(BarreHealthTest, ABarBelowZeroExplodesLikeOneAtZero) {
    // With full health 100, -10 would be a fill of -0.1. The gauge must read exactly 0, and the
    // explosion must still go off when a hit overshoots zero.
    for (float health : {0.f, -10.f}) {
        SCOPED_TRACE(health);
        LoadBars();
        BarreHealthState::healthG = health;
        BarreHealthState::healthD = health;
        t.Frames(1);
        EXPECT_EQ(bh->healthBarG->fillAmount(), 0);
        EXPECT_TRUE(bh->ExplosionG->activeSelf());
        EXPECT_TRUE(bh->ExplosionD->activeSelf());
        EXPECT_FALSE(bh->ExplosionB->activeSelf());
    }
}

TEST_F(BarreHealthTest, TheBottomExplosionGoesOffEvenAfterItsBarIsGone) {
    LoadBars(false, true, true);
    // An inactive bar's gauge is no longer refreshed, so the empty fills are set by hand. Bottom
    // and right are then in the same state, an empty gauge and an inactive bar, yet only the
    // bottom one explodes.
    bh->healthBarB->SetFillAmount(0);
    bh->healthBarD->SetFillAmount(0);
    bh->BarreD->SetActive(false);
    t.Frames(1);
    EXPECT_TRUE(bh->ExplosionB->activeSelf());
    EXPECT_FALSE(bh->ExplosionD->activeSelf());
}

TEST_F(BarreHealthTest, SpeedsTheSawsUpAsTheBarsWeaken) {
    struct Case { int level; float healthB, healthG; float bottomSpeed, topLeftSpeed; };
    // From level 12 the bottom saws react: a fill of 0.75 or 0.6 gives 1.5, 0.5 or 0.4 gives 2,
    // and 0.1 gives 2.5, while 0.8 and an empty gauge give 1. At levels 10 and 11 the top-left
    // saws react instead, with 2.5 at 0.5 or 0.4 and 1 at 0.6 or when empty. At level 9 neither
    // does.
    const Case cases[] = {
        {12, 60, 100, 1.5f, 1}, {12, 40, 100, 2, 1}, {12, 10, 100, 2.5f, 1}, {12, 0, 100, 1, 1},
        {12, 80, 100, 1, 1},    {30, 75, 100, 1.5f, 1}, {12, 50, 10, 2, 1}, {11, 10, 40, 1, 2.5f},
        {10, 100, 50, 1, 2.5f}, {10, 100, 60, 1, 1}, {10, 100, 0, 1, 1}, {9, 10, 10, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " bottom " + std::to_string(c.healthB) + " top-left " +
                     std::to_string(c.healthG));
        // A fresh scene per row, so no saw speed carries over from the row before.
        LoadBars();
        LevelCounterState::level = c.level;
        BarreHealthState::healthB = c.healthB;
        BarreHealthState::healthG = c.healthG;
        t.Frames(1);
        EXPECT_FLOAT_EQ(sawsBottom->speed, c.bottomSpeed);
        EXPECT_FLOAT_EQ(sawsTopLeft->speed, c.topLeftSpeed);
    }
}

TEST_F(BarreHealthTest, AFreezeHoldsTheSawsWhateverTheGaugesShow) {
    LoadBars();
    LevelCounterState::level = 20;
    BonusManagerState::timeUpFrozen = true;
    // A fill of 0.1 would give speed 2.5 at this level; the freeze keeps it at 1 until the flag is
    // cleared.
    BarreHealthState::healthB = 10;
    t.Frames(1);
    EXPECT_FLOAT_EQ(sawsBottom->speed, 1);
    BonusManagerState::timeUpFrozen = false;
    t.Frames(1);
    EXPECT_FLOAT_EQ(sawsBottom->speed, 2.5f);
}

TEST_F(BarreHealthTest, TheBallsHitsEmptyTheBottomBarAtTheRightContact) {
    store.WriteFloat("Dommage", 20);
    store.WriteInt("Tuto", 1);
    PlayerController* pc = nullptr;
    GameObject *bottom = nullptr, *perfect = nullptr;
    LoadBars();
    // Add the ball to the running scene: its creation step runs at the next start batch.
    GameObject* ball = Ball(e);
    pc = ball->AddComponent<PlayerController>();
    pc->Player = ball;
    bottom = e.CreateObject("BarreBas1");
    perfect = e.CreateObject("Perfect");
    t.Frames(1);
    // The contact changes the health, and the frame after it lets the gauge and the explosion
    // follow.
    auto hit = [&](GameObject* o) { pc->OnContactBegin(*o); t.Frames(1); };
    hit(bottom);
    hit(bottom);
    // With damage 20 the two plain hits leave 60, and the perfect hit takes half as much again: 60
    // - 30 = 30.
    hit(perfect);
    EXPECT_FLOAT_EQ(BarreHealthState::healthB, 30);
    EXPECT_FLOAT_EQ(bh->healthBarB->fillAmount(), 0.3f);
    hit(bottom);
    EXPECT_FLOAT_EQ(BarreHealthState::healthB, 10);
    EXPECT_FALSE(bh->ExplosionB->activeSelf());
    hit(bottom);
    // The stored health is not stopped at zero: 10 - 20 = -10.
    EXPECT_FLOAT_EQ(BarreHealthState::healthB, -10);
    EXPECT_TRUE(bh->ExplosionB->activeSelf());
}

TEST_F(BarreHealthTest, AMissingGaugeIsReportedOnceAndTheOthersStillWork) {
    LoadBars();
    bh->healthBarG = nullptr;
    BarreHealthState::healthB = 50;
    // Several frames with the gauge unset must still give a single error, one that names the
    // component and the field.
    t.Frames(5);
    EXPECT_FLOAT_EQ(bh->healthBarB->fillAmount(), 0.5f);
    EXPECT_EQ(ErrorsMentioning("healthBarG"), 1);
    EXPECT_EQ(ErrorsMentioning("BarreHealth.healthBarG is not set in the scene"), 1);
}
