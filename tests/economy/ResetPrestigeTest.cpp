/*
 * Checks the prestige reset, which turns pending points into spendable ones and puts part of the
 * player's progress back to its start. The store carries the data between the parts:
 * PrestigeCounter0 settles the pending points, ResetPrestige converts them, and PrestigeCost then
 * spends them. These components read the store in their own frame steps, so some checks need a
 * frame or two between a write and its effect. The "Tuto" value, 1 after the tutorial and 0 during
 * it, decides which keys are reset and which hints move.
 */
#include <climits>
#include "economy/PrestigeCost.h"
#include "economy/PrestigeCounter.h"
#include "economy/PrestigeCounter0.h"
#include "economy/ResetPrestige.h"
#include "play/Inisialisation.h"
#include "play/LevelFill.h"
#include "play/LevelManager.h"
#include "play/PlayFixture.h"
#include "platform/Ui.h"
#include "support/SpendDoubles.h"
#include "upgrades/EtoileManager.h"

namespace {
class ResetPrestigeTest : public PlayTest {
protected:
    ResetPrestige* reset = nullptr;
    PrestigeCost* offer = nullptr;
    // These three count how often the level setup runs, so a test can tell a new layout from the
    // one made by the load.
    RunCounter<LevelManager>* plan = nullptr;
    RunCounter<Inisialisation>* setup = nullptr;
    RunCounter<LevelFill>* levelBar = nullptr;
    std::vector<EtoileManager*> stars;

    void SetUp() override {
        PlayTest::SetUp();
        store.WriteInt("Tuto", 1);
    }
    void LoadScreen() {
        // Each load creates nine new stars. Without this, the indexes would still reach those of
        // the scene before.
        stars.clear();
        Load([&](Engine& e) {
            GameObject* cam = MainCamera(e);
            plan = cam->AddComponent<RunCounter<LevelManager>>();
            setup = cam->AddComponent<RunCounter<Inisialisation>>();
            Sound(e, "CoinsReward");
            reset = Object(e, "PrestigeInter")->AddComponent<ResetPrestige>();
            ResetPrestige& r = *reset;
            r.BarreNiveau = Object(e, "BarreNiveau");
            levelBar = r.BarreNiveau->AddComponent<RunCounter<LevelFill>>();
            r.PrestigeCount = Object(e, "PrestigeCount");
            r.PrestigeCount->AddComponent<PrestigeCounter>()->uiText = Object(e, "A")->AddComponent<TextLabel>();
            r.PrestigeCount0 = Object(e, "PrestigeCount0");
            r.PrestigeCount0->AddComponent<PrestigeCounter0>()->uiText = Object(e, "B")->AddComponent<TextLabel>();
            r.Affiche = Object(e, "Affiche", false);
            r.Particles = Object(e, "Particles", false);
            r.ButtonReset = Object(e, "ButtonReset")->AddComponent<Button>();
            r.Tap3 = Object(e, "Tap3");
            r.Tap4 = Object(e, "Tap4", false);
            r.Tap5 = Object(e, "Tap5", false);
            r.Stop5 = Object(e, "Stop5", false);
            for (int i = 0; i < 9; ++i) {
                GameObject* star = Object(e, "Etoile" + std::to_string(i));
                stars.push_back(star->AddComponent<EtoileManager>());
                r.Etoiles.push_back(star);
            }
            offer = Object(e, "PrestigeCost")->AddComponent<PrestigeCost>();
            // The offer gets none of its labels or sprites here, since these tests look at what a
            // purchase writes to the store.
            offer->LevelUp = Object(e, "LevelUp");
        });
        // This frame starts the components and lets PrestigeCounter0 settle the pending points, so
        // a test can open or reset straight after loading.
        t.Frames(1);
    }
};
}  // namespace

// What a reset writes and what it keeps, after the tutorial and during it.
TEST_F(ResetPrestigeTest, AResetConvertsThePendingPointsAndStartsTheClimbAgain) {
    // One stored value before the reset and what it must be after it, for each of the two "Tuto"
    // states. Numbers are kept as float, and isInt picks the store accessor.
    struct Key { const char* key; float before, afterTutorial, inTutorial; bool isInt; };
    // The first row traces the conversion: 3 spendable plus 7 pending make 10. During the tutorial
    // the pending 7 has already been replaced by 1 when the reset runs, so 3 plus 1 make 4.
    const Key keys[] = {
        {"prestigeCount", 3, 10, 4, true},   // 7 pending after the tutorial, the lesson's 1 during it
        {"prestigeCount0", 7, 0, 0, true},
        {"GameLevel", 17, 1, 1, true},
        // The ball upgrade starts again in both.
        {"Dommage", 300, 20, 20, false},
        {"costBall", 900, 10, 10, false},
        {"ballLevel", 30, 0, 0, true},
        {"levelBarBall", 0.2f, 0, 0, false},
        {"index", 1, 0, 0, true},
        // The saw upgrade only in the tutorial.
        {"autoCount", 60, 60, 1, false},
        {"costScie", 4000, 4000, 500, false},
        {"scieLevel", 12, 12, 0, true},
        {"levelBarScie", 0.4f, 0.4f, 0, false},
        {"indexS", 2, 2, 0, true},
        // The bonus stock and double income only after it.
        {"eclairCount", 4, 0, 4, true},
        {"frozenCount", 5, 0, 5, true},
        {"forceCount", 6, 0, 6, true},
        {"timeLeft", 7200, 0, 7200, false},
        // Always kept.
        {"coinsCount", 12345, 12345, 12345, false},
        {"gemsCount", 80, 80, 80, true},
        {"prestigeLevel", 3, 3, 3, true},
        {"prestigeReward", 3, 3, 3, true},
        {"eclairLevel", 2, 2, 2, true},
        {"eclairForce", 0.35f, 0.35f, 0.35f, false},
        {"frozenLevel", 1, 1, 1, true},
        {"forceLevel", 5, 5, 5, true},
    };
    for (int tuto : {1, 0}) {
        SCOPED_TRACE("Tuto " + std::to_string(tuto));
        // All keys are written again for each round, because the reset of the round before has
        // changed them, and before the load, because the components read them when they start.
        store.WriteInt("Tuto", tuto);
        for (const Key& k : keys) {
            if (k.isInt) store.WriteInt(k.key, int(k.before));
            else store.WriteFloat(k.key, k.before);
        }
        LoadScreen();
        // Opening first shows the dialog and, in the lesson, Tap4. The checks below can then see
        // that the reset hides both again.
        reset->Open();
        reset->Reset();
        for (const Key& k : keys) {
            const float expected = tuto ? k.afterTutorial : k.inTutorial;
            if (k.isInt) EXPECT_EQ(store.ReadInt(k.key), int(expected)) << k.key;
            else EXPECT_EQ(store.ReadFloat(k.key), expected) << k.key;
        }
        EXPECT_TRUE(reset->Particles->activeSelf());
        EXPECT_FALSE(reset->Affiche->activeSelf());
        // After the tutorial the field is laid out again for level 1; the lesson moves its hints on.
        EXPECT_EQ(plan->runs, tuto ? 2 : 1);
        // The load accounts for one run. The second comes from the reset and happens only after
        // the tutorial.
        EXPECT_EQ(setup->runs, tuto ? 2 : 1);
        EXPECT_EQ(levelBar->runs, tuto ? 2 : 1);
        EXPECT_EQ(reset->Tap5->activeSelf(), tuto == 0);
        EXPECT_EQ(reset->Stop5->activeSelf(), tuto == 0);
        // Hidden in both rounds: after the tutorial it was not shown, and in the lesson the reset
        // takes it away.
        EXPECT_FALSE(reset->Tap4->activeSelf());
    }
}

TEST_F(ResetPrestigeTest, TheResetButtonWorksOnlyWhilePointsArePending) {
    struct Case { int pending; bool enabled; };
    for (Case c : {Case{0, false}, Case{1, true}, Case{40, true}}) {
        // SetUp has put "Tuto" at 1, so the pending number is taken as stored; in the lesson 0
        // would become 1 and the button could not be off.
        store.WriteInt("prestigeCount0", c.pending);
        LoadScreen();
        EXPECT_EQ(reset->ButtonReset->interactable, c.enabled) << c.pending;
        EXPECT_EQ(reset->nombre, c.pending);
    }
    // The scene is still that of the last case.
    reset->Reset();   // converts the 40
    // The counters read the store in their own step, the reset reads them in its own: two frames.
    t.Frames(2);
    EXPECT_FALSE(reset->ButtonReset->interactable);
}

TEST_F(ResetPrestigeTest, OpeningTheDialogRearmsItsStarsAndMovesTheLessonOn) {
    for (int tuto : {1, 0}) {
        SCOPED_TRACE("Tuto " + std::to_string(tuto));
        store.WriteInt("Tuto", tuto);
        LoadScreen();
        for (EtoileManager* star : stars) {
            // Both values are ones that opening must replace: -1 lies outside the range from 0 to
            // 4 checked below, so a star that was skipped is noticed.
            star->on = false;
            star->time = -1;
        }
        reset->Open();
        EXPECT_TRUE(reset->Affiche->activeSelf());
        for (EtoileManager* star : stars) {
            EXPECT_TRUE(star->on);
            EXPECT_GE(star->time, 0);
            EXPECT_LE(star->time, 4);
        }
        // Tap3 starts shown and Tap4 hidden. The lesson swaps them, and after the tutorial both
        // stay as built.
        EXPECT_EQ(reset->Tap3->activeSelf(), tuto != 0);
        EXPECT_EQ(reset->Tap4->activeSelf(), tuto == 0);
        reset->NotNow();
        EXPECT_FALSE(reset->Affiche->activeSelf());
    }
}

TEST_F(ResetPrestigeTest, AStarMissingFromTheDialogIsReportedAndTheOthersStillTwinkle) {
    LoadScreen();
    // The gap sits in the middle and the star checked comes after it, so the loop has to go on
    // past the null entry instead of stopping there. The message names the index.
    reset->Etoiles[4] = nullptr;
    stars[8]->on = false;
    reset->Open();
    EXPECT_TRUE(stars[8]->on);
    EXPECT_EQ(ErrorsMentioning("ResetPrestige.Etoiles[4] is not set in the scene"), 1);
}

TEST_F(ResetPrestigeTest, ConvertingNeverOverflowsTheSpendablePoints) {
    store.WriteInt("prestigeCount", INT_MAX - 2);
    store.WriteInt("prestigeCount0", 5);
    LoadScreen();
    reset->Reset();
    // INT_MAX - 2 plus 5 would pass the limit by 3. The sum stops at INT_MAX, and the pending
    // points are cleared all the same, so those 3 are lost.
    EXPECT_EQ(store.ReadInt("prestigeCount"), INT_MAX);
    EXPECT_EQ(store.ReadInt("prestigeCount0"), 0);
}

TEST_F(ResetPrestigeTest, TheTutorialsResetGivesExactlyThePointThatBuysDoubleCoins) {
    store.WriteInt("Tuto", 0);
    LoadScreen();
    // The store is empty, so this button is on only because the lesson sets the pending points to
    // 1.
    ASSERT_TRUE(reset->ButtonReset->interactable);
    reset->Open();
    reset->Reset();
    // The spendable counter has to read the new point from the store before Buy can use it.
    t.Frames(1);
    EXPECT_EQ(store.ReadInt("prestigeCount"), 1);
    offer->Buy();
    // The point gained equals the price of the first offer, so the lesson ends with 0 points,
    // level 2 and reward 2.
    EXPECT_EQ(store.ReadInt("prestigeCount"), 0);
    EXPECT_EQ(store.ReadInt("prestigeLevel"), 2);
    EXPECT_EQ(store.ReadInt("prestigeReward"), 2);
}
