// The income label and the welcome-back reward it opens, with the panel's own amount (CoinsReward).
#include "economy/AutoCounter.h"
#include <cmath>
#include "economy/CoinsReward.h"
#include "play/PlayFixture.h"
#include "platform/Ui.h"

namespace {
/// Stands for the panel's collect buttons: remembers the amount it found when it started.
class RewardReader : public Component {
public:
    // Starts at -1, an amount no case expects, so a Start that never ran cannot pass for a reading
    // of 0.
    float seen = -1;
    void Start() override { seen = store().ReadFloat("coinsReward"); }
};

// The three pointers stay null until LoadScene and are replaced by each further call, so a test
// reads them only after the load it asks about.
class AutoCounterTest : public PlayTest {
protected:
    AutoCounter* income = nullptr;
    CoinsReward* reward = nullptr;
    RewardReader* reader = nullptr;

    // Leaves the store alone: what a test writes before this call is what the components find when
    // they start.
    void LoadScene() {
        Load([&](Engine& e) {
            income = Object(e, "AutoCoin")->AddComponent<AutoCounter>();
            income->uiText = Object(e, "AutoText")->AddComponent<TextLabel>();
            GameObject* panel = Object(e, "CoinsRewardPanel", false);
            reader = panel->AddComponent<RewardReader>();   // before the amount, in scene order
            reward = panel->AddComponent<CoinsReward>();
            reward->uiText = Object(e, "RewardText")->AddComponent<TextLabel>();
            income->CoinsReward = panel;
            income->LumiereReward = Object(e, "LumiereReward", false);
            income->Particles = Object(e, "Particles", false);
        });
    }
    // One inactive object of the three is enough for false, so true proves that the whole set was
    // switched on.
    bool PanelShown() const {
        return income->CoinsReward->activeSelf() && income->LumiereReward->activeSelf() &&
               income->Particles->activeSelf();
    }
};
}  // namespace

TEST_F(AutoCounterTest, GrantsTheRewardOncePerMeasurementWhenTheGameSceneStarts) {
    struct Case {
        const char* what;
        // Stored as "isActive". In the cases below 0 lets a reward through, 1 means it was
        // granted, and 2 holds it back while the time is being measured.
        int gate;
        bool online;
        float timeLeft;
        bool shown;
        float reward;   ///< "coinsReward" once the panel has started
        int gateAfter;
        const char* label;
    };
    // With a rate of 3 and 600 s away the reward is 3 * 600 = 1800, and time left on the double
    // income makes it 3600. A closed gate overwrites the old 555 with 0, while being offline
    // leaves both the 555 and the gate as they were.
    const Case cases[] = {
        {"due", 0, true, 0, true, 1800, 1, "1.80K"},
        {"due with double income", 0, true, 10, true, 3600, 1, "3.60K"},
        {"granted already", 1, true, 0, false, 0, 1, ""},
        {"measurement under way", 2, true, 10, false, 0, 2, ""},
        {"due, offline", 0, false, 0, false, 555, 0, ""},
    };
    // The cases share one store and one log, so each pass writes every key it depends on and
    // clears the log before counting messages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.log.Clear();
        store.WriteInt("isActive", c.gate);
        store.WriteFloat("autoCount", 3);
        store.WriteFloat("Total", 600);
        store.WriteFloat("timeLeft", c.timeLeft);
        store.WriteFloat("coinsReward", 555);   // left from an earlier launch
        t.services.reachable = c.online;
        LoadScene();
        t.Frames(1);
        EXPECT_EQ(PanelShown(), c.shown);
        EXPECT_EQ(store.ReadFloat("coinsReward"), c.reward);
        EXPECT_EQ(store.ReadInt("isActive"), c.gateAfter);
        EXPECT_EQ(Logged("Error. Check internet connection!"), c.gate == 0 && !c.online ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(Logged("Access to reward"), 1);
            EXPECT_EQ(reward->uiText->text(), c.label);
            // A 555 here would mean that the reader started while the amount of the earlier launch
            // was still stored.
            EXPECT_EQ(reader->seen, c.reward) << "the collectors read the settled amount";
        }
    }
}

TEST_F(AutoCounterTest, AnUncollectedRewardIsDroppedAtTheNextLoad) {
    store.WriteInt("isActive", 0);
    store.WriteFloat("autoCount", 2);
    store.WriteFloat("Total", 50);
    LoadScene();
    t.Frames(1);
    // The first load pays 2 * 50 = 100 and closes the gate. Without this check the 0 at the end
    // could also come from a reward that was never granted.
    ASSERT_EQ(store.ReadFloat("coinsReward"), 100);
    LoadScene();
    t.Frames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(store.ReadFloat("coinsReward"), 0);
}

// A "Total" outside 0 to 86,399 s (an older build stored what a bad answer gave) pays nothing.
TEST_F(AutoCounterTest, AStoredTimeAwayOutsideADayIsNeverPaid) {
    // 86400 is the first whole second past the range. The gate is set back to 0 in each pass, so a
    // gate closed by an earlier load cannot be what causes the 0.
    for (float total : {3.6e9f, -7.2e9f, INFINITY, NAN, 86400.f}) {
        store.WriteInt("isActive", 0);
        store.WriteFloat("autoCount", 2);
        store.WriteFloat("Total", total);
        LoadScene();
        t.Frames(1);
        EXPECT_EQ(store.ReadFloat("coinsReward"), 0) << total;
    }
    // The rate is still the 2 written in the loop, which gives 172,798, a whole number that a
    // float holds exactly.
    store.WriteInt("isActive", 0);
    store.WriteFloat("Total", 86399);
    LoadScene();
    t.Frames(1);
    EXPECT_EQ(store.ReadFloat("coinsReward"), 2 * 86399.f) << "a day less a second is still a time away";
}

TEST_F(AutoCounterTest, TheFirstMeasurementAfterInstallingGrantsNothingButShowsThePanel) {
    LoadScene();   // a fresh store: the gate and "Total" read 0
    t.Frames(1);
    EXPECT_TRUE(PanelShown());
    // No time away pays 0 at whatever rate, yet the open gate still brings the panel up.
    EXPECT_EQ(store.ReadFloat("coinsReward"), 0);
    EXPECT_EQ(reward->uiText->text(), "0");
}

TEST_F(AutoCounterTest, TheIncomeLabelShowsTheStoredRateAndRaisesANullRateToOne) {
    struct Case { float stored, after; const char* label; };
    // Rates of 0 and -4 are both written back as 1. The label's top tier here is dd, 1e24, so 1e28
    // shows as 10000 of them instead of moving to a higher suffix.
    for (Case c : {Case{0, 1, "+ 1"}, Case{-4, 1, "+ 1"}, Case{1500, 1500, "+ 1.50K"},
                   Case{1e28f, 1e28f, "+ 10000.00dd"}}) {
        SCOPED_TRACE(c.stored);
        // A gate of 2 keeps the reward panel closed, so only the label is at work.
        store.WriteInt("isActive", 2);
        store.WriteFloat("autoCount", c.stored);
        LoadScene();
        t.Frames(1);
        EXPECT_EQ(store.ReadFloat("autoCount"), c.after);
        EXPECT_EQ(income->uiText->text(), c.label);
    }
}
