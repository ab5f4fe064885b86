/*
 * Sizes, draws and pays prizes, with every payment going straight into the key-value store passed
 * in. Callers pick a tier or a type, then call the matching Add function.
 */
#include "rewards/Prizes.h"
#include <cfloat>
#include <cmath>
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Random.h"

RewardTier RewardTier::ForPrestige(int prestigeReward) {
    // The tests run from low to high and the first match wins, so 0 or a negative level also gets
    // the smallest tier.
    if (prestigeReward <= 2) return {1, 7200, "02:00:00"};
    if (prestigeReward <= 4) return {2, 14400, "04:00:00"};
    return {3, 21600, "06:00:00"};
}

RewardTier RewardTier::Stored(const KeyValueStore& s) { return ForPrestige(s.ReadInt("prestigeReward")); }

namespace Prizes {
// The upper end is excluded, so Range(1, 5) yields 1 to 4 and the + 1 keeps double income
// drawable.
int Draw(Random& random) { return random.Range(kEclair, kX2 + 1); }

std::string_view StockKey(int type) {
    switch (type) {
    case kEclair: return "eclairCount";
    case kFrozen: return "frozenCount";
    case kForce: return "forceCount";
    default: return "";
    }
}

bool AddBonus(KeyValueStore& s, int type, int32_t count) {
    std::string_view key = StockKey(type);
    // Double income (4) ends here with nothing written; its time is added by AddX2Seconds.
    if (key.empty()) return false;
    SceneCalls::AddToInt(s, key, count);
    return true;
}

void AddX2Seconds(KeyValueStore& s, float seconds) { s.WriteFloat("timeLeft", s.ReadFloat("timeLeft") + seconds); }

void AddCoins(KeyValueStore& s, float coins) {
    float sum = s.ReadFloat("coinsCount") + coins;
    // Past the largest float the sum would be infinite, and an infinite balance is never spent
    // down again: it stops at the largest finite amount.
    if (std::isinf(sum)) sum = std::copysign(FLT_MAX, sum);
    s.WriteFloat("coinsCount", sum);
}

void AddGems(KeyValueStore& s, int32_t gems) { SceneCalls::AddToInt(s, "gemsCount", gems); }
}  // namespace Prizes
