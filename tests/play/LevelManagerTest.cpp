/*
 * Checks how LevelManager sets up the field from the stored level and the Tuto value. With Tuto 0
 * the early levels show lessons that switch hints, chests and buttons; with Tuto 1 the level alone
 * picks the bars, their movement, the prestige prompts and the consolation chest. LoadLevel stores
 * both values, builds the scene in a known state and loads it, and the tests then read which
 * objects are active. Some tests call a method again on the loaded scene to check a repeated run.
 */
#include "play/LevelCounter.h"
#include "play/LevelManager.h"
#include "platform/Ui.h"
#include "PlayFixture.h"

namespace {
class LevelManagerTest : public PlayTest {
protected:
    LevelManager* lm = nullptr;
    Animator *animG = nullptr, *animD = nullptr, *animBas = nullptr;

    /// The field as the scene holds it before the plan: the bottom bar shown, the top ones hidden.
    void LoadLevel(int level, int tuto) {
        // Both keys have to be in the store before the load, because the plan is applied during
        // it.
        store.WriteInt("GameLevel", level);
        store.WriteInt("Tuto", tuto);
        Load([&](Engine& e) {
            GameObject* cam = MainCamera(e);
            lm = cam->AddComponent<LevelManager>();
            LevelManager& m = *lm;
            // The third entry is the state before the plan runs. Several objects start opposite to
            // what a lesson expects, as Tap starts hidden and Interface shown, so the first lesson
            // has to switch both.
            for (auto [field, name, active] : {std::tuple{&m.Tap, "Tap", false}, {&m.Tap1, "Tap1", false},
                                               {&m.Tap4, "Tap4", false}, {&m.Interface, "Interface", true},
                                               {&m.ScieBas, "ScieBas", true}, {&m.Perfect, "Perfect", true},
                                               {&m.VideoChest, "VideoChest", true}, {&m.FreeChest, "FreeChest", false},
                                               {&m.BonusBlock, "BonusBlock", true}, {&m.TextEscape, "TextEscape", false},
                                               {&m.TextPerfect, "TextPerfect", false},
                                               {&m.TextUpgrade, "TextUpgrade", false},
                                               {&m.CroixMenu, "CroixMenu", true}, {&m.NotNow, "NotNow", true},
                                               {&m.SkipVid, "SkipVid", true}, {&m.StartGame, "StartGame", true},
                                               {&m.UnclickableTuto, "UnclickableTuto", false},
                                               {&m.Stop1, "Stop1", false}, {&m.LoseBonusChest, "LoseBonusChest", false},
                                               {&m.BarreHaut, "BarreHaut", false}})
                *field = Object(e, name, active);
            m.BarreBas = Object(e, "BarreBas");
            m.BarreHautG = Object(e, "BarreG", false);
            m.BarreHautD = Object(e, "BarreD", false);
            animBas = m.BarreBas->AddComponent<Animator>();
            animG = m.BarreHautG->AddComponent<Animator>();
            animD = m.BarreHautD->AddComponent<Animator>();
            // Movement starts off, so an enabled animator was switched on by the level plan.
            for (Animator* a : {animBas, animG, animD}) a->SetEnabled(false);
            m.ScrollPanel = Object(e, "Scroll");
            m.ScrollPanel->AddComponent<ScrollPanel>();
            // The position in this list matters: entry 0 is the prompt from level 60 and entry 1
            // the one at level 30.
            m.PassPrestige = {Object(e, "PassPrestige0", false), Object(e, "PassPrestige1", false)};
            m.Level = Object(e, "Level");
            m.Level->AddComponent<LevelCounter>()->uiText = m.Level->AddComponent<TextLabel>();
            m.Player = Ball(e);
        });
    }
    bool On(GameObject* o) const { return o->activeSelf(); }
};
}  // namespace

// The two chests trade places: the video chest starts shown and the free one hidden, and this
// lesson reverses that.
TEST_F(LevelManagerTest, AFreshStoreShowsTheFirstLesson) {
    LoadLevel(0, 0);
    EXPECT_FALSE(On(lm->Interface));
    EXPECT_FALSE(On(lm->ScieBas));
    EXPECT_TRUE(On(lm->Tap));
    EXPECT_FALSE(On(lm->Perfect));
    EXPECT_TRUE(On(lm->FreeChest));
    EXPECT_FALSE(On(lm->VideoChest));
    EXPECT_FALSE(On(lm->SkipVid));
    EXPECT_TRUE(On(lm->StartGame));
}

// The counts are set to 1, not raised by 1: the stored 4 drops to 1 and the 0 rises to 1. The 9
// written after the first pass must be back at 1 after the second load.
TEST_F(LevelManagerTest, TheBonusLessonGivesOneOfEachBonusAtEveryLoad) {
    store.WriteInt("eclairCount", 4);
    store.WriteInt("frozenCount", 0);
    for (int load = 0; load < 2; ++load) {
        LoadLevel(2, 0);
        EXPECT_EQ(store.ReadInt("eclairCount"), 1);
        EXPECT_EQ(store.ReadInt("frozenCount"), 1);
        EXPECT_EQ(store.ReadInt("forceCount"), 1);
        store.WriteInt("forceCount", 9);
    }
    EXPECT_FALSE(On(lm->Interface));
    EXPECT_TRUE(On(lm->Tap1));
    EXPECT_FALSE(On(lm->BonusBlock));
    EXPECT_TRUE(On(lm->TextEscape));
    EXPECT_FALSE(On(lm->StartGame));
    EXPECT_TRUE(On(lm->Stop1));
}

// Unlike the first lesson, this one keeps the perfect zone and the bottom saw shown, and it also
// moves the zone to a fixed place.
TEST_F(LevelManagerTest, ThePerfectLessonHoldsTheZoneInTheMiddle) {
    LoadLevel(3, 0);
    EXPECT_TRUE(On(lm->Perfect));
    EXPECT_EQ(lm->Perfect->localPosition(), Vector3(0.05f, -0.07f, -0.1f));
    EXPECT_TRUE(On(lm->TextPerfect));
    EXPECT_FALSE(On(lm->BonusBlock));
    EXPECT_TRUE(On(lm->ScieBas));
}

// The interface stays visible, but the ways out of the lesson are hidden, the blocking object is
// shown and the panel no longer scrolls vertically.
TEST_F(LevelManagerTest, TheUpgradeLessonLocksTheMenu) {
    LoadLevel(4, 0);
    EXPECT_TRUE(On(lm->TextUpgrade));
    EXPECT_TRUE(On(lm->Tap4));
    EXPECT_TRUE(On(lm->UnclickableTuto));
    for (GameObject* o : {lm->VideoChest, lm->CroixMenu, lm->NotNow, lm->SkipVid, lm->StartGame})
        EXPECT_FALSE(On(o)) << o->name();
    EXPECT_FALSE(lm->ScrollPanel->GetComponent<ScrollPanel>()->vertical);
    EXPECT_TRUE(On(lm->Interface));
}

// Each pair of levels sits on both sides of a threshold. The left bar appears at 5 and the right
// one at 10; the left starts moving at 15, the right at 30 and the bottom at 45. At 14 all three
// bars stand still, and at 15 only the left moves. Past 1000 just the still bottom bar is left.
TEST_F(LevelManagerTest, TheLevelPlanChoosesTheBarsAndWhichOfThemMove) {
    struct Case { int level; bool top, left, right; bool moveG, moveD, moveBas; };
    const Case cases[] = {
        {2, false, false, false, false, false, false},  {4, false, false, false, false, false, false},
        {5, true, true, false, false, false, false},    {9, true, true, false, false, false, false},
        {10, true, true, true, false, false, false},    {14, true, true, true, false, false, false},
        {15, true, true, true, true, false, false},     {29, true, true, true, true, false, false},
        {30, true, true, true, true, true, false},      {44, true, true, true, true, true, false},
        {45, true, true, true, true, true, true},       {59, true, true, true, true, true, true},
        {60, true, true, true, true, true, true},       {1000, true, true, true, true, true, true},
        {1001, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LoadLevel(c.level, 1);
        EXPECT_TRUE(On(lm->BarreBas));
        EXPECT_EQ(On(lm->BarreHaut), c.top);
        EXPECT_EQ(On(lm->BarreHautG), c.left);
        EXPECT_EQ(On(lm->BarreHautD), c.right);
        EXPECT_EQ(animG->enabled(), c.moveG);
        EXPECT_EQ(animD->enabled(), c.moveD);
        EXPECT_EQ(animBas->enabled(), c.moveBas);
    }
}

// Entry 1 shows at level 30 alone and is gone at 31, while entry 0 shows from 60 up to 1000 and is
// gone at 1001.
TEST_F(LevelManagerTest, ShowsThePrestigePromptsAtLevelThirtyAndFromLevelSixty) {
    struct Case { int level; bool prompt0, prompt1; };
    const Case cases[] = {{29, false, false}, {30, false, true}, {31, false, false}, {59, false, false},
                          {60, true, false},  {1000, true, false}, {1001, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LoadLevel(c.level, 1);
        EXPECT_EQ(On(lm->PassPrestige[0]), c.prompt0);
        EXPECT_EQ(On(lm->PassPrestige[1]), c.prompt1);
    }
}

// The chest needs both level 5 and three losses. Showing it sets Lose back to 0, while a refused
// case keeps its count, as level 4 with 5 losses still holds 5.
TEST_F(LevelManagerTest, OffersTheConsolationChestAfterThreeLossesFromLevelFive) {
    struct Case { int level, lose; bool chest; int loseAfter; };
    const Case cases[] = {{7, 3, true, 0}, {5, 4, true, 0}, {4, 5, false, 5}, {7, 2, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.lose));
        store.WriteInt("Lose", c.lose);
        LoadLevel(c.level, 1);
        EXPECT_EQ(On(lm->LoseBonusChest), c.chest);
        EXPECT_EQ(store.ReadInt("Lose"), c.loseAfter);
    }
    // During the tutorial there is no chest.
    store.WriteInt("Lose", 6);
    LoadLevel(6, 0);
    EXPECT_FALSE(On(lm->LoseBonusChest));
}

// Only the stored level is reset here, while the bar health and the shared level still hold values
// from before. The second Awake must bring them back to 100 and 1 and hide the top bars that the
// run at level 20 had shown.
TEST_F(LevelManagerTest, RunAgainAfterAPrestigeResetItStartsLevelOneAfresh) {
    LoadLevel(20, 1);
    EXPECT_TRUE(On(lm->BarreHautD));
    BarreHealthState::maxHealth = 7000;
    store.WriteFloat("BarHealth", 7000);
    LevelCounterState::level = 20;
    store.WriteInt("GameLevel", 1);
    lm->Awake();
    EXPECT_TRUE(On(lm->BarreBas));
    EXPECT_FALSE(On(lm->BarreHautG));
    EXPECT_FALSE(On(lm->BarreHautD));
    EXPECT_FALSE(On(lm->BarreHaut));
    EXPECT_FLOAT_EQ(BarreHealthState::maxHealth, 100);
    EXPECT_FLOAT_EQ(store.ReadFloat("BarHealth"), 100);
    EXPECT_EQ(LevelCounterState::level, 1);
}

// The method is looked up by name and called on the component. The colour is clear at once, white
// at 1.02 seconds and clear again at 1.52 seconds.
TEST_F(LevelManagerTest, GravityChangeBlinksTheBallUntilStopped) {
    LoadLevel(7, 1);
    lm->transparent = Colour::Clear();
    SpriteRenderer* sprite = lm->Player->GetComponent<SpriteRenderer>();
    lm->Info().FindMethod("GravityChange")->call(*lm);
    EXPECT_EQ(sprite->color, Colour::Clear());
    Seconds(1.02);
    EXPECT_EQ(sprite->color, Colour::White());
    Seconds(0.5);
    EXPECT_EQ(sprite->color, Colour::Clear());
    // Stopping does not restore white; the ball keeps the colour it had at that moment.
    lm->StopAllSequences();
    Seconds(2);
    EXPECT_EQ(sprite->color, Colour::Clear());
}

// Builds its own scene, since LoadLevel would fill the list and the fields. Level 60 asks for
// prompt 0 of an empty list, and both errors appearing in one load show that a gap does not end
// the setup.
TEST_F(LevelManagerTest, AShortPrestigeListIsReportedAndSkipped) {
    store.WriteInt("GameLevel", 60);
    store.WriteInt("Tuto", 1);
    Load([&](Engine& e) {
        lm = MainCamera(e)->AddComponent<LevelManager>();
        lm->BarreBas = Object(e, "BarreBas");
    });
    EXPECT_EQ(ErrorsMentioning("LevelManager.PassPrestige has no entry 0 (it holds 0)"), 1);
    EXPECT_EQ(ErrorsMentioning("LevelManager.BarreHautG is not set in the scene"), 1);
}
