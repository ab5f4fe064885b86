/*
 * Checks how GameManager handles a level pass, with its new level, coins, prestige points,
 * stronger bars and screens, and how it fades the music after a loss. LoadField builds the field;
 * a win comes from loading it with the three bars inactive, or from hiding them later, and then
 * running a frame. Results are read from the store, the shared state and the objects' active
 * flags. The store lasts through all loads of one test, so the tables of points and coins write
 * their keys again for each case, while other tests rely on what the previous win stored.
 */
#include "play/BarreHealth.h"
#include "play/GameManager.h"
#include "platform/Ui.h"
#include "upgrades/BallUpgrade.h"
#include "upgrades/ScieUpgrade.h"
#include "PlayFixture.h"

namespace {
// Takes the bonus manager's place on the camera. Its class info carries the name "BonusManager"
// and lists StopForce, so a lookup by these names reaches this counter.
class BonusManagerDouble : public Component {
public:
    int stopForceCalls = 0;
    void StopForce() { ++stopForceCalls; }
    const ClassInfo& Info() const override {
        static const ClassInfo info{"BonusManager", 0, {}, {Method("StopForce", &BonusManagerDouble::StopForce)}};
        return info;
    }
};

class GameManagerTest : public PlayTest {
protected:
    GameManager* gm = nullptr;
    GameObject* ball = nullptr;
    BonusManagerDouble* bonus = nullptr;

    void SetUp() override {
        PlayTest::SetUp();
        store.WriteInt("Tuto", 1);
    }

    /// The field at `level`, with its bars present or already gone, and whatever `more` adds.
    void LoadField(int level, bool barsGone, std::function<void(Engine&)> more = {}) {
        Load([&](Engine& e) {
            if (more) more(e);
            bonus = MainCamera(e)->AddComponent<BonusManagerDouble>();
            Sound(e, "SoundWin");
            Sound(e, "CoinsReward");
            ball = Ball(e);
            Object(e, "Bars")->AddComponent<BarreHealth>();
            gm = Object(e, "GameManager")->AddComponent<GameManager>();
            gm->BarreB = Object(e, "BarreBas", !barsGone);
            gm->BarreG = Object(e, "BarreHautG", !barsGone);
            gm->BarreD = Object(e, "BarreHautD", !barsGone);
            // What a win should show starts hidden, and what it should hide starts visible, so
            // both directions can be seen to change.
            gm->NewLevel = Object(e, "NewLevel", false);
            gm->SuperReward = Object(e, "SuperReward", false);
            gm->CoinsWin = Object(e, "CoinsWin", false);
            gm->PlayerTrail = Object(e, "PlayerTrail");
            gm->ParticlesBonus = Object(e, "ParticlesBonus");
            gm->PerfectText = Object(e, "PerfectText");
            gm->PerfectTrail = Object(e, "PerfectTrail");
            gm->uiText = Object(e, "LevelLabel")->AddComponent<TextLabel>();
        });
        // Set after the load and before the first frame, which is the one that handles the win:
        // LoadField(7, true) and one frame give level 8.
        LevelCounterState::level = level;
    }
};
}  // namespace

TEST_F(GameManagerTest, AwardsPendingPrestigePointsByTheLevelReached) {
    struct Case { int levelBefore, prestigeReward, points; };
    // Points depend on the level reached, one above levelBefore: 2 from level 5, 4 from 15, 10
    // from 30, 20 from 45 and none from 60. A prestigeReward of 4 or 5 doubles them and 3 does
    // not: 14 becomes 15, which gives 4, or 8 with reward 4.
    const Case cases[] = {
        {3, 0, 0},  {4, 0, 2},   {4, 4, 4},   {13, 3, 2},  {14, 4, 8},  {14, 0, 4},  {28, 5, 8},
        {29, 0, 10}, {43, 4, 20}, {44, 0, 20}, {44, 5, 40}, {58, 0, 20}, {59, 0, 0},  {60, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("win at level " + std::to_string(c.levelBefore));
        store.WriteInt("prestigeCount0", 5);
        store.WriteInt("prestigeReward", c.prestigeReward);
        LoadField(c.levelBefore, true);
        t.Frames(1);
        EXPECT_EQ(store.ReadInt("prestigeCount0"), 5 + c.points);
    }
}

TEST_F(GameManagerTest, PointsGoOnTopOfThePendingCountAsStoredAtThePass) {
    // The tutorial's reset converts the pending point while the scene runs: the pass that comes
    // after must add to what is stored then (0), not to what was read at the scene's start (1).
    store.WriteInt("prestigeCount0", 1);
    LoadField(4, false);
    t.Frames(1);
    store.WriteInt("prestigeCount0", 0);
    gm->BarreB->SetActive(false);
    gm->BarreG->SetActive(false);
    gm->BarreD->SetActive(false);
    t.Frames(1);
    // Reaching level 5 gives 2 points on top of the stored 0. A count remembered from the scene's
    // start would give 3.
    EXPECT_EQ(store.ReadInt("prestigeCount0"), 2);
}

TEST_F(GameManagerTest, AWinRaisesTheLevelAndMakesTheNextBarsStronger) {
    store.WriteInt("GameLevel", 1);
    // Each win multiplies the bar health by 1.5: 150, 225, 337.5. Each round loads the level that
    // the win before it stored.
    for (float expected : {150.f, 225.f, 337.5f}) {
        LoadField(store.ReadInt("GameLevel"), true);
        t.Frames(1);
        EXPECT_FLOAT_EQ(store.ReadFloat("BarHealth"), expected);
        EXPECT_FLOAT_EQ(BarreHealthState::maxHealth, expected);
    }
    EXPECT_EQ(store.ReadInt("GameLevel"), 4);
    EXPECT_EQ(LevelCounterState::level, 4);
}

TEST_F(GameManagerTest, AWinAtTheLastLevelReplaysItWithTheSameBars) {
    store.WriteFloat("BarHealth", 500);
    LoadField(60, true);
    t.Frames(1);
    EXPECT_EQ(LevelCounterState::level, 60);
    EXPECT_EQ(store.ReadInt("GameLevel"), 60);
    EXPECT_FLOAT_EQ(store.ReadFloat("BarHealth"), 500);
}

TEST_F(GameManagerTest, PaysTheLevelsCoins) {
    struct Case { int tuto, levelBefore; float coins, costScie, costBall; int prestigeReward; float paid; };
    // From new level 3 on, the pay is the sum of both prices times 1.5, or times 2 with
    // prestigeReward 2 or 3: (800 + 20) * 2 = 1640. Below that the starting prices count instead
    // of the stored ones: (500 + 10) * 1.5 = 765.
    const Case cases[] = {
        {1, 1, 0, 800, 20, 0, 765},      // the first levels pay as with nothing bought
        {1, 1, 0, 800, 20, 3, 1020},
        {1, 2, 100, 800, 20, 2, 1640},   // new level 3
        {1, 2, 0, 800, 20, 1, 1230},
        {0, 1, 40, 800, 20, 5, 500},     // the tutorial pays a flat amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Tuto " + std::to_string(c.tuto) + " level " + std::to_string(c.levelBefore));
        store.WriteInt("Tuto", c.tuto);
        store.WriteFloat("coinsCount", c.coins);
        store.WriteFloat("costScie", c.costScie);
        store.WriteFloat("costBall", c.costBall);
        store.WriteInt("prestigeReward", c.prestigeReward);
        LoadField(c.levelBefore, true);
        t.Frames(1);
        EXPECT_FLOAT_EQ(store.ReadFloat("coinsCount"), c.coins + c.paid);
    }
}

TEST_F(GameManagerTest, PaysThePricesTheUpgradePanelsKeep) {
    // A fresh store: the panels' first start writes the prices a win from level 3 on pays.
    BallUpgrade* ball = nullptr;
    ScieUpgrade* saw = nullptr;
    auto panels = [&](Engine& e) {
        ball = Object(e, "BallPanel")->AddComponent<BallUpgrade>();
        saw = Object(e, "SawPanel")->AddComponent<ScieUpgrade>();
    };
    // The bars stand in this load, so only the panels act and no win pays coins yet.
    LoadField(3, false, panels);
    t.Frames(1);
    EXPECT_EQ(store.ReadFloat("costBall"), 10);
    EXPECT_EQ(store.ReadFloat("costScie"), 500);
    // Exactly the two starting prices, 10 + 500, so buying both leaves nothing.
    store.WriteFloat("coinsCount", 510);
    t.Frames(1);
    ball->Buy();
    saw->Buy();
    ASSERT_EQ(store.ReadFloat("coinsCount"), 0);

    LoadField(3, true, panels);
    t.Frames(1);
    // The purchases raised the prices to 575 and 11, and the second load finds them in the store.
    // The win pays 879 into an empty purse.
    EXPECT_EQ(store.ReadFloat("coinsCount"), (575 + 11) * 1.5f);
}

TEST_F(GameManagerTest, ProcessesTheWinOnceWhileTheBarsStayGone) {
    store.WriteFloat("costScie", 100);
    store.WriteFloat("costBall", 20);
    LoadField(7, true);
    Seconds(3);
    EXPECT_EQ(LevelCounterState::level, 8);
    EXPECT_EQ(store.ReadInt("GameLevel"), 8);
    EXPECT_EQ(Plays(e, "SoundWin"), 1);
    EXPECT_EQ(Plays(e, "CoinsReward"), 1);
    // One payment is (100 + 20) * 1.5 = 180. The bars stay gone for 180 frames, so a win handled
    // twice would show here as more.
    EXPECT_FLOAT_EQ(store.ReadFloat("coinsCount"), 180);
}

TEST_F(GameManagerTest, NoWinWhileABarStands) {
    LoadField(7, false);
    gm->BarreB->SetActive(false);
    gm->BarreG->SetActive(false);
    Seconds(1);
    EXPECT_FALSE(gm->win);
    EXPECT_EQ(LevelCounterState::level, 7);
    gm->BarreD->SetActive(false);
    t.Frames(1);
    EXPECT_TRUE(gm->win);
    EXPECT_EQ(LevelCounterState::level, 8);
}

TEST_F(GameManagerTest, TheLevelPassShowsTheScreensAndTheSuperRewardLast) {
    t.services.reachable = false;
    LoadField(7, true);
    BonusManagerState::timeUpForce = true;
    Music(e)->SetVolume(0.7f);
    t.Frames(1);
    EXPECT_FALSE(ball->activeSelf());
    for (GameObject* o : {gm->PerfectText, gm->PerfectTrail, gm->ParticlesBonus, gm->PlayerTrail})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_TRUE(gm->NewLevel->activeSelf());
    EXPECT_TRUE(gm->CoinsWin->activeSelf());
    EXPECT_FALSE(BonusManagerState::timeUpForce);
    // The waits bracket two delayed steps, counted in frames from the load: no log line by frame
    // 127, the line by 139 with the reward still hidden, and the reward by 148.
    Seconds(2.1);
    EXPECT_EQ(Logged("Error. Check internet connection!"), 0);
    EXPECT_FALSE(gm->SuperReward->activeSelf());
    Seconds(0.2);
    EXPECT_EQ(Logged("Error. Check internet connection!"), 1);
    EXPECT_FALSE(gm->SuperReward->activeSelf());
    Seconds(0.15);
    EXPECT_TRUE(gm->SuperReward->activeSelf());
    // The music fades after a win as well.
    EXPECT_EQ(Music(e)->volume(), 0);
}

TEST_F(GameManagerTest, StaysQuietAboutTheNetworkWhenItIsThere) {
    LoadField(7, true);
    Seconds(3);
    EXPECT_EQ(Logged("Error. Check internet connection!"), 0);
    EXPECT_TRUE(gm->SuperReward->activeSelf());
}

// Whether another bonus is still running (isActive) does not matter: a boost still applied is
// undone, one already undone is left alone.
TEST_F(GameManagerTest, UndoesARunningForceBonusAtTheLevelPass) {
    struct Case { bool isActive, isActiveForce; int stops; };
    for (Case c : {Case{false, true, 1}, Case{true, true, 1}, Case{true, false, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(std::string("isActive ") + (c.isActive ? "set" : "clear") + ", isActiveForce " +
                     (c.isActiveForce ? "set" : "clear"));
        // Each load makes a new double, so the count of stops starts from 0 in every case.
        LoadField(7, true);
        BonusManagerState::isActive = c.isActive;
        BonusManagerState::isActiveForce = c.isActiveForce;
        t.Frames(1);
        EXPECT_EQ(bonus->stopForceCalls, c.stops);
    }
}

TEST_F(GameManagerTest, TheLossFadesTheMusicOutInUnderASecond) {
    LoadField(7, false);
    Music(e)->SetVolume(0.7f);
    GameManagerState::lose = true;
    Seconds(0.8);
    EXPECT_TRUE(GameManagerState::lose);
    // The fade takes 0.8 of volume per second: after 48 frames 0.7 - 0.64 = 0.06 is left. The next
    // 6 frames could take 0.08, so the volume stops at 0 and the lose flag is cleared.
    EXPECT_NEAR(Music(e)->volume(), 0.7f - 0.8f * 0.8f, 1e-3f);
    Seconds(0.1);
    EXPECT_FALSE(GameManagerState::lose);
    EXPECT_EQ(Music(e)->volume(), 0);
}

TEST_F(GameManagerTest, BringsTheLevelLabelForwardWhenLevelTenIsReached) {
    LoadField(9, true);
    // Three different values show that only z is set to 0 while x and y are kept.
    gm->uiText->gameObject().SetLocalPosition({3, 4, 7});
    t.Frames(1);
    EXPECT_EQ(gm->uiText->gameObject().position(), Vector3(3, 4, 0));
}

TEST_F(GameManagerTest, InitialisesTheVideoServiceWhereItIsSupported) {
    LoadField(7, false);
    EXPECT_EQ(t.services.videoInitCount, 1);
    EXPECT_EQ(t.services.videoGameId, "zorblet-game");
    EXPECT_TRUE(t.services.videoTestMode);
    t.services.videoSupported = false;
    LoadField(7, false);
    EXPECT_EQ(t.services.videoInitCount, 1);
}

TEST_F(GameManagerTest, AnUnwiredBarNeverGivesAFreeWin) {
    LoadField(7, true);
    // The other two bars are already gone, so only the null reference holds the win back. It
    // counts as a bar still standing, and 60 frames report it once, not once per frame.
    gm->BarreD = nullptr;
    Seconds(1);
    EXPECT_FALSE(gm->win);
    EXPECT_EQ(LevelCounterState::level, 7);
    EXPECT_EQ(ErrorsMentioning("GameManager.BarreD is not set in the scene"), 1);
}
