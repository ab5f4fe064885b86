/*
 * Writes balances to the store, runs one frame, and compares the counters' fields and labels with
 * what was stored. Both counters live in one scene built in SetUp, and later writes reach them
 * without a reload. The repair test builds a new scene for each value instead, because a bad
 * balance is mended only when the counter is created.
 */
#include "economy/CoinsCounter.h"
#include <cmath>
#include "economy/GemsCounter.h"
#include "play/PlayFixture.h"
#include "platform/Ui.h"

namespace {
class BalanceCounterTest : public PlayTest {
protected:
    CoinsCounter* coins = nullptr;
    GemsCounter* gems = nullptr;
    void SetUp() override {
        PlayTest::SetUp();
        Load([&](Engine& e) {
            coins = Object(e, "Coins")->AddComponent<CoinsCounter>();
            coins->uiText = Object(e, "CoinsText")->AddComponent<TextLabel>();
            gems = Object(e, "Gems")->AddComponent<GemsCounter>();
            gems->uiText = Object(e, "GemsText")->AddComponent<TextLabel>();
        });
    }
};
}  // namespace

TEST_F(BalanceCounterTest, TheCoinBalanceShowsInTheShortFormUpToTheTopTier) {
    struct Case { float coins; const char* text; };
    // 1000 itself stays plain and 1500 becomes 1.50K. The last tier shown, ee, stands for 1e27, so
    // 1e28 reads 10.00ee.
    for (Case c : {Case{0, "0"}, Case{1000, "1000"}, Case{1500, "1.50K"}, Case{2.5e21f, "2.50cc"},
                   Case{1e28f, "10.00ee"}}) {
        store.WriteFloat("coinsCount", c.coins);
        t.Frames(1);
        EXPECT_EQ(coins->uiText->text(), c.text) << c.coins;
        EXPECT_EQ(coins->coinsCount, c.coins);
    }
}

TEST_F(BalanceCounterTest, TheGemBalanceShowsItsTruncatedForm) {
    struct Case { int gems; const char* text; };
    // The fraction is cut, not rounded: 1500 / 1000 leaves 1, shown as 1.00K, and the largest int
    // reads 2.00B, not 2.15B.
    for (Case c : {Case{0, "0"}, Case{1000, "1000"}, Case{1500, "1.00K"}, Case{2147483647, "2.00B"}}) {
        store.WriteInt("gemsCount", c.gems);
        t.Frames(1);
        EXPECT_EQ(gems->uiText->text(), c.text) << c.gems;
        EXPECT_EQ(gems->gemsCount, c.gems);
    }
}

// A balance no play can make (negative, endless, not a number), left by a damaged store or an
// older build's bad time answer, starts again from 0 when the counter is created; a good one,
// however large, stays.
TEST_F(BalanceCounterTest, ABalanceThatIsNegativeOrNotFiniteIsRepairedToZeroOnLoad) {
    struct Case { float stored, after; };
    // -0.5 shows that the limit is 0 itself, and 3e38, just under the largest float, that size
    // alone is no reason for a repair.
    for (Case c : {Case{-7.2e9f, 0}, Case{INFINITY, 0}, Case{-INFINITY, 0}, Case{NAN, 0}, Case{-0.5f, 0}, Case{0, 0},
                   Case{3e38f, 3e38f}, Case{1800, 1800}}) {
        store.WriteFloat("coinsCount", c.stored);
        // The bad value must be stored before this load. The new scene has no labels and no gem
        // counter, so only `coins` may be read after it.
        Load([&](Engine& e) { coins = Object(e, "Coins")->AddComponent<CoinsCounter>(); });
        t.Frames(1);
        EXPECT_EQ(store.ReadFloat("coinsCount"), c.after) << c.stored;
        EXPECT_EQ(coins->coinsCount, c.after) << c.stored;
    }
}
