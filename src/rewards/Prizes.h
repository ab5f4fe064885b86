// What chests, bonus videos and the daily calendar hand out, and how much of it.
//
// A prize type is 1 lightning, 2 freeze, 3 force (one stocked bonus each) or 4 double income
// (seconds added to "timeLeft"). The reward tier sizes the prizes by the prestige effect level
// bought ("prestigeReward"). Every payment is a read, an addition and a write of the stored value
// at the moment of paying, so a payment made just before is never lost.
#pragma once
#include <cstdint>
#include <string_view>

class KeyValueStore;
class Random;

struct RewardTier {
    int nbr = 1;                        ///< bonuses of the drawn kind per prize
    float x2Seconds = 7200;             ///< double-income time per prize, seconds
    const char* duration = "02:00:00";  ///< that time as a prize label shows it

    /// 2 or less: 1, 7200 s; 3 or 4: 2, 14400 s; 5 or more: 3, 21600 s.
    static RewardTier ForPrestige(int prestigeReward);
    /// The tier of the stored "prestigeReward", read now.
    static RewardTier Stored(const KeyValueStore& s);
};

namespace Prizes {
constexpr int kEclair = 1;
constexpr int kFrozen = 2;
constexpr int kForce = 3;
constexpr int kX2 = 4;

/// A prize type drawn uniformly from 1 to 4 with the game's random source.
int Draw(Random& random);
/// The stock key of a bonus prize ("eclairCount", "frozenCount", "forceCount"); "" for any other type.
std::string_view StockKey(int type);
/// Adds `count` to the stock of a bonus prize type (saturating); false for a type that has no stock.
bool AddBonus(KeyValueStore& s, int type, int32_t count);
/// Adds seconds of double income to "timeLeft".
void AddX2Seconds(KeyValueStore& s, float seconds);
/// Adds coins to "coinsCount"; the balance stays a finite number however large the prize.
void AddCoins(KeyValueStore& s, float coins);
/// Adds gems to "gemsCount" (saturating; a negative count spends them).
void AddGems(KeyValueStore& s, int32_t gems);
}  // namespace Prizes
