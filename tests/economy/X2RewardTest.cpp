// The welcome-back panel as the game scene has it: AutoCounter opens it, CoinsReward settles the
// amount, X1Reward and X2Reward collect it once, or twice after a finished video.
#include "economy/X2Reward.h"
#include "economy/AutoCounter.h"
#include "economy/CoinsReward.h"
#include "economy/X1Reward.h"
#include "play/PlayFixture.h"
#include "platform/Ui.h"

namespace {
// Holds the pieces of the panel that the tests touch. The pointers belong to the latest load of
// scene 2 and are replaced by the next one.
class WelcomeBackTest : public PlayTest {
protected:
    AutoCounter* income = nullptr;
    GameObject* panel = nullptr;
    X1Reward* x1 = nullptr;
    X2Reward* x2 = nullptr;
    TextLabel* amount = nullptr;

    void SetUp() override {
        PlayTest::SetUp();
        // Registered as scene 2, so that every LoadSceneNow(2) builds the panel afresh while the
        // store keeps its values, as between two runs of the game.
        e.RegisterScene(2, [this](Engine& en) { Build(en); });
    }
    void Build(Engine& en) {
        Sound(en, "CoinsReward");
        income = Object(en, "AutoCoin")->AddComponent<AutoCounter>();
        income->uiText = Object(en, "AutoCount")->AddComponent<TextLabel>();
        panel = Object(en, "Reward", false);
        GameObject* light = Object(en, "LumiereReward", false);
        GameObject* sparks = Object(en, "ParticlesReward", false);
        // The collectors come first in scene order: their start order puts them after the amount.
        GameObject* collect = Object(en, "CollectX1");
        // As children of the panel, the collectors are active in the scene only while the panel
        // is.
        collect->SetParent(panel);
        x1 = collect->AddComponent<X1Reward>();
        GameObject* video = Object(en, "CollectX2");
        video->SetParent(panel);
        video->AddComponent<Button>();
        x2 = video->AddComponent<X2Reward>();
        auto* reward = panel->AddComponent<CoinsReward>();
        reward->uiText = amount = Object(en, "RewardAmount")->AddComponent<TextLabel>();
        income->CoinsReward = panel;
        income->LumiereReward = light;
        income->Particles = sparks;
        // Both collectors get the same panel, light and particles as the income counter, so
        // whichever one collects closes what the counter opened.
        x1->Reward = x2->Reward = panel;
        x1->Lumière = x2->Lumière = light;
        x1->Particles = x2->Particles = sparks;
    }
    /// A start of the game scene with a fresh measurement of `seconds` away.
    void StartAfter(float seconds, float autoCount = 3) {
        // Setting isActive back to 0 is what makes the measurement count as new. A reload without
        // it, with Total unchanged, does not open the panel.
        store.WriteInt("isActive", 0);
        store.WriteFloat("Total", seconds);
        store.WriteFloat("autoCount", autoCount);
        e.LoadSceneNow(2);
        t.Frames(1);
    }
    // Open means all three are active; a false result alone does not prove that each one is
    // closed, so the first test checks them one by one.
    bool Open() const { return panel->activeSelf() && income->LumiereReward->activeSelf() && income->Particles->activeSelf(); }
};
}  // namespace

TEST_F(WelcomeBackTest, CollectingOnceAddsTheShownAmountAndClosesThePanel) {
    store.WriteFloat("coinsCount", 500);
    StartAfter(600);
    ASSERT_TRUE(Open());
    // 600 seconds at an autoCount of 3 give 1800 coins, shown shortened to 1.80K.
    EXPECT_EQ(amount->text(), "1.80K");
    EXPECT_EQ(x1->coinsReward, 1800);
    store.WriteFloat("coinsCount", 700);   // paid meanwhile (the calendar): kept
    x1->RewardX1();
    // 700 + 1800: the amount is added to the balance at the moment of collecting, not to the 500
    // present when the scene loaded.
    EXPECT_EQ(store.ReadFloat("coinsCount"), 2500);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(income->LumiereReward->activeSelf());
    EXPECT_FALSE(income->Particles->activeSelf());
    EXPECT_EQ(store.ReadInt("VG"), 0);

    // The same measurement again (the game scene loads for every run): nothing more.
    e.LoadSceneNow(2);
    t.Frames(1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(store.ReadFloat("coinsReward"), 0);
    EXPECT_EQ(store.ReadFloat("coinsCount"), 2500);
}

TEST_F(WelcomeBackTest, AFinishedVideoPaysTwiceTheAmountAndCountsTheVideo) {
    struct Case { float timeLeft; float shown; float paid; };
    // With timeLeft at 0 the video pays 500 + 2 * 1800 = 4100. With timeLeft running, the shown
    // amount is already 3600, so it pays 500 + 2 * 3600 = 7700.
    const Case cases[] = {{0, 1800, 4100}, {7200, 3600, 7700}};   // double income doubles the amount first
    for (const Case& c : cases) {
        store.EraseAll();
        store.WriteFloat("coinsCount", 500);
        store.WriteFloat("timeLeft", c.timeLeft);
        StartAfter(600);
        EXPECT_EQ(store.ReadFloat("coinsReward"), c.shown);
        EXPECT_EQ(x2->coinsReward, c.shown);
        EXPECT_TRUE(x2->button()->interactable);
        // The result must be chosen before the click that starts the video; the frame after it
        // lets the outcome arrive before the store is read.
        t.services.nextResult = AdResult::Finished;
        x2->button()->Click();
        t.Frames(1);
        EXPECT_EQ(store.ReadFloat("coinsCount"), c.paid);
        EXPECT_EQ(store.ReadInt("VG"), 1);
        EXPECT_FALSE(Open());
        EXPECT_EQ(Plays(e, "CoinsReward"), 1);
        EXPECT_EQ(Logged("Video completed - Offer a reward to the player"), 1);
        // The log is cleared because the next case again expects exactly one completion line.
        e.log.Clear();
    }
}

TEST_F(WelcomeBackTest, ASkippedOrFailedVideoPaysNothingAndLeavesCollectingOnce) {
    store.WriteFloat("coinsCount", 500);
    StartAfter(600);
    // Neither outcome may use up the reward: the balance, the video count and the open panel are
    // checked after both.
    t.services.nextResult = AdResult::Skipped;
    x2->button()->Click();
    t.Frames(1);
    t.services.nextResult = AdResult::Failed;
    x2->button()->Click();
    t.Frames(1);
    EXPECT_EQ(Logged("Video was skipped - Do NOT reward the player", LogLevel::Warning), 1);
    EXPECT_EQ(Logged("Video failed to show", LogLevel::Error), 1);
    EXPECT_EQ(store.ReadFloat("coinsCount"), 500);
    EXPECT_EQ(store.ReadInt("VG"), 0);
    EXPECT_TRUE(Open());
    // The video button's object can also collect the single amount, 500 + 1800 = 2300.
    x2->RewardX1();
    EXPECT_EQ(store.ReadFloat("coinsCount"), 2300);
    EXPECT_FALSE(Open());

    t.services.videoReady = false;
    // This load builds a new video button, so `x2` below is not the one clicked above.
    StartAfter(600);
    t.Frames(1);
    EXPECT_FALSE(x2->button()->interactable) << "no video ready: the video button waits";
    EXPECT_EQ(t.services.videoGameId, x2->gameId);
    EXPECT_TRUE(t.services.videoTestMode);
}

TEST_F(WelcomeBackTest, ARewardLeftUncollectedIsDroppedWhenTheSceneLoadsAgain) {
    store.WriteFloat("coinsCount", 500);
    StartAfter(600);
    ASSERT_TRUE(Open());
    // A direct load, not StartAfter: isActive is not reset, so the old measurement must not open
    // the panel again.
    e.LoadSceneNow(2);   // a new run, the panel still open
    t.Frames(1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(store.ReadFloat("coinsReward"), 0);
    // `x1` is now the collector of the new load, and the stored reward is 0, so calling it
    // directly leaves the balance at 500.
    x1->RewardX1();      // nothing left to collect
    EXPECT_EQ(store.ReadFloat("coinsCount"), 500);
}
