#include "rewards/Prizes.h"
#include <gtest/gtest.h>
#include <cfloat>
#include <string>
#include "store/ProgressStore.h"
#include "platform/Random.h"

TEST(RewardTier, GrowsWithThePrestigeEffectLevel) {
    struct Case { int prestigeReward, nbr; float seconds; std::string text; };
    // The tier steps up at 3 and at 5, with 7200 s for each bonus: level 4 gives 2 bonuses and
    // 14400 s. The extreme int values must fall in the outer tiers.
    const Case cases[] = {
        {INT32_MIN, 1, 7200, "02:00:00"}, {0, 1, 7200, "02:00:00"},  {2, 1, 7200, "02:00:00"},
        {3, 2, 14400, "04:00:00"},        {4, 2, 14400, "04:00:00"}, {5, 3, 21600, "06:00:00"},
        {6, 3, 21600, "06:00:00"},        {INT32_MAX, 3, 21600, "06:00:00"},
    };
    auto store = ProgressStore::OpenInMemory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prestigeReward);
        store->WriteInt("prestigeReward", c.prestigeReward);
        RewardTier t = RewardTier::Stored(*store);
        EXPECT_EQ(t.nbr, c.nbr);
        EXPECT_EQ(t.x2Seconds, c.seconds);
        EXPECT_EQ(t.duration, c.text);
    }
}

TEST(Prizes, DrawsEveryTypeFromOneToFourAndNothingElse) {
    for (uint64_t seed : {1u, 7u, 12345u}) {
        Random r(seed);
        int seen[6] = {};
        for (int i = 0; i < 4000; ++i) {
            int type = Prizes::Draw(r);
            // These stop the test before a bad draw can index outside the array.
            ASSERT_GE(type, 1);
            ASSERT_LE(type, 4);
            ++seen[type];
        }
        // An even draw gives about 1000 of each type in 4000, so 800 leaves room for chance.
        for (int type = 1; type <= 4; ++type) EXPECT_GT(seen[type], 800) << "type " << type << " with seed " << seed;
    }
}

TEST(Prizes, EachBonusTypeHasItsStockAndDoubleIncomeHasNone) {
    auto store = ProgressStore::OpenInMemory();
    // One below the maximum, so adding 3 would overflow an int if the stock did not stop there.
    store->WriteInt("eclairCount", INT32_MAX - 1);
    EXPECT_TRUE(Prizes::AddBonus(*store, Prizes::kEclair, 3));
    EXPECT_TRUE(Prizes::AddBonus(*store, Prizes::kFrozen, 2));
    EXPECT_TRUE(Prizes::AddBonus(*store, Prizes::kForce, 1));
    for (int other : {0, Prizes::kX2, 5, -1}) EXPECT_FALSE(Prizes::AddBonus(*store, other, 1)) << other;
    EXPECT_EQ(store->ReadInt("eclairCount"), INT32_MAX) << "a full stock stays full";
    EXPECT_EQ(store->ReadInt("frozenCount"), 2);
    EXPECT_EQ(store->ReadInt("forceCount"), 1);
}

TEST(Prizes, CoinsAddUpAndStopAtTheLargestAmount) {
    auto store = ProgressStore::OpenInMemory();
    store->WriteFloat("coinsCount", 12.5f);
    Prizes::AddCoins(*store, 30);
    EXPECT_EQ(store->ReadFloat("coinsCount"), 42.5f);
    // Next to FLT_MAX the 42.5 is lost in rounding, so the first call only reaches the limit. The
    // second is the one that would give infinity.
    Prizes::AddCoins(*store, FLT_MAX);
    Prizes::AddCoins(*store, FLT_MAX);
    EXPECT_EQ(store->ReadFloat("coinsCount"), FLT_MAX);
}
