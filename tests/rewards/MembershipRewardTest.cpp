/*
 * Opens a membership reward under given prices and checks the coins it offers and what claiming it
 * does to the stored balances. The offer is three times the sum of costScie and costBall, fixed
 * when the scene loads and shown on a label; Claim then adds it to the coins and adds 100 gems.
 * The prices must be in the store before the load, so OpenWithPrices writes them first.
 */
#include "rewards/MembershipReward.h"
#include "rewards/RewardsFixture.h"

namespace {
class MembershipRewardTest : public RewardsTest {
protected:
    MembershipReward* reward = nullptr;

    void OpenWithPrices(float scie, float ball) {
        store.WriteFloat("costScie", scie);
        store.WriteFloat("costBall", ball);
        Load([&](Engine& e) {
            TextLabel* label = Text(e, "MembershipAmount");
            reward = Object(e, "MembershipClaim")->AddComponent<MembershipReward>();
            reward->uiText = label;
        });
    }
};
}  // namespace

TEST_F(MembershipRewardTest, OffersThreeTimesBothPricesInCoins) {
    struct Case { float scie, ball, total; const char* label; };
    for (const Case& c : {Case{500, 10, 1530, "+ 1.53K"}, Case{100, 200, 900, "+ 900"}, Case{0, 0, 0, "+ 0"},
                          Case{5e17f, 5e17f, 3e18f, "+ 3.00bb"}}) {
        SCOPED_TRACE(c.label);
        OpenWithPrices(c.scie, c.ball);
        EXPECT_FLOAT_EQ(reward->totalClaim, c.total);
        EXPECT_EQ(reward->uiText->text(), c.label);
    }
}

TEST_F(MembershipRewardTest, TheClaimAddsToTheBalancesAsStoredThenNotAsReadAtOpening) {
    store.WriteInt("gemsCount", 5);
    store.WriteFloat("coinsCount", 20);
    OpenWithPrices(500, 10);
    // The calendar's payout lands first.
    store.WriteInt("gemsCount", 30);
    store.WriteFloat("coinsCount", 1020);
    store.WriteFloat("costBall", 99999);   // a later price does not move the offer
    // 30 + 100 gems and 1020 + 1530 coins. Adding to the balances read at opening would leave 105
    // and 1550.
    reward->Claim();
    EXPECT_EQ(store.ReadInt("gemsCount"), 130);
    EXPECT_EQ(store.ReadFloat("coinsCount"), 2550);
}

TEST_F(MembershipRewardTest, BalancesNearTheirLimitsStayNumbers) {
    store.WriteInt("gemsCount", INT32_MAX - 10);
    store.WriteFloat("coinsCount", 3e38f);
    // Three times 3e38 is already beyond a float, which ends near 3.4e38, and 100 more gems would
    // pass the end of an int. Both balances must stop at their largest value.
    OpenWithPrices(3e38f, 0);
    reward->Claim();
    EXPECT_EQ(store.ReadInt("gemsCount"), INT32_MAX);
    EXPECT_TRUE(std::isfinite(store.ReadFloat("coinsCount")));
    EXPECT_EQ(store.ReadFloat("coinsCount"), FLT_MAX);
}
