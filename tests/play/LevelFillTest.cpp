/*
 * Checks that LevelFill counts the active bars at load, hides the gauges of absent bars and then
 * fills the level bar as the remaining gauges empty. LoadLevel builds a scene with a chosen set of
 * bars. Gauge changes reach the level bar only when a frame runs, so the tests advance one before
 * reading it.
 */
#include "play/LevelFill.h"
#include "platform/Ui.h"
#include "PlayFixture.h"

namespace {
class LevelFillTest : public PlayTest {
protected:
    LevelFill* lf = nullptr;

    void LoadLevel(bool bottom, bool right, bool left) {
        Load([&](Engine& e) {
            lf = Object(e, "LevelBar")->AddComponent<LevelFill>();
            lf->levelBar = lf->gameObject().AddComponent<UIImage>();
            lf->BarreB = Object(e, "BarreBas", bottom);
            lf->BarreD = Object(e, "BarreHautD", right);
            lf->BarreG = Object(e, "BarreHautG", left);
            // Gauges start shown whichever bars exist, so a hidden one was hidden by the
            // component.
            lf->BarreHealthB = Object(e, "HealthB");
            lf->BarreHealthD = Object(e, "HealthD");
            lf->BarreHealthG = Object(e, "HealthG");
            lf->BarreHealthB1 = lf->BarreHealthB->AddComponent<UIImage>();
            lf->BarreHealthD1 = lf->BarreHealthD->AddComponent<UIImage>();
            lf->BarreHealthG1 = lf->BarreHealthG->AddComponent<UIImage>();
        });
    }
};
}  // namespace

// The count is the number of active bars, except that a level with none gives 2. An absent bar's
// gauge is also emptied, so it adds nothing to the remaining health.
TEST_F(LevelFillTest, CountsTheBarsOfTheLevelAndHidesTheGaugesOfAbsentOnes) {
    struct Case { bool bottom, right, left; float nbrMulti; };
    const Case cases[] = {
        {true, false, false, 1}, {false, false, true, 1}, {false, true, false, 1}, {true, false, true, 2},
        {true, true, false, 2},  {true, true, true, 3},   {false, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bottom) + std::to_string(c.right) + std::to_string(c.left));
        LoadLevel(c.bottom, c.right, c.left);
        EXPECT_FLOAT_EQ(LevelFillState::nbrMulti, c.nbrMulti);
        EXPECT_EQ(lf->BarreHealthB->activeSelf(), c.bottom);
        EXPECT_EQ(lf->BarreHealthD->activeSelf(), c.right);
        EXPECT_EQ(lf->BarreHealthG->activeSelf(), c.left);
        EXPECT_FLOAT_EQ(lf->BarreHealthB1->fillAmount(), c.bottom ? 1 : 0);
        EXPECT_FLOAT_EQ(lf->BarreHealthD1->fillAmount(), c.right ? 1 : 0);
        EXPECT_FLOAT_EQ(lf->BarreHealthG1->fillAmount(), c.left ? 1 : 0);
    }
}

// The fill is one minus the average gauge. One bar at 0.25 gives 0.75, and three at 0, 0.5 and 1
// give 1 - 1.5 / 3 = 0.5.
TEST_F(LevelFillTest, TheLevelBarFillsAsTheActiveBarsLoseHealth) {
    LoadLevel(true, false, false);
    t.Frames(1);
    EXPECT_FLOAT_EQ(lf->levelBar->fillAmount(), 0);
    lf->BarreHealthB1->SetFillAmount(0.25f);
    t.Frames(1);
    EXPECT_FLOAT_EQ(lf->levelBar->fillAmount(), 0.75f);

    LoadLevel(true, true, true);
    lf->BarreHealthB1->SetFillAmount(0);
    lf->BarreHealthD1->SetFillAmount(0.5f);
    t.Frames(1);
    EXPECT_FLOAT_EQ(lf->levelBar->fillAmount(), 1 - (0 + 0.5f + 1) / 3);
    lf->BarreHealthD1->SetFillAmount(0);
    lf->BarreHealthG1->SetFillAmount(0);
    t.Frames(1);
    EXPECT_FLOAT_EQ(lf->levelBar->fillAmount(), 1);
}

// All gauges are empty here, so with the count of 2 the result is 1 - 0 / 2 = 1; a count of 0
// would divide by zero.
TEST_F(LevelFillTest, ALevelWithoutBarsShowsAFullLevelBar) {
    LoadLevel(false, false, false);
    t.Frames(1);
    EXPECT_FLOAT_EQ(lf->levelBar->fillAmount(), 1);
}

TEST_F(LevelFillTest, WritesTheStartingBarHealthOnAFreshStoreAndRereadsItWhenRunAgain) {
    LoadLevel(true, true, true);
    EXPECT_FLOAT_EQ(lf->maxHealth1, 100);
    EXPECT_FLOAT_EQ(store.ReadFloat("BarHealth"), 100);
    store.WriteFloat("BarHealth", 225);
    // Removed before the second run, which must count again and drop from 3 bars to 2.
    lf->BarreD->SetActive(false);
    lf->Awake();
    EXPECT_FLOAT_EQ(lf->maxHealth1, 225);
    EXPECT_FLOAT_EQ(LevelFillState::nbrMulti, 2);
    EXPECT_FALSE(lf->BarreHealthD->activeSelf());
}
