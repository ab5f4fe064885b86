// The fifteen-day calendar's claim button: each opening moves the calendar one day on (15 wraps
// to 1), shows that day's reward and pays it once, at the claim.
//
// Lifecycle: the calendar panel is hidden until DailyReward opens it, so Awake (the day advance)
// runs only on an opening, before the Start of any day cell; Start fills the panel; Claim is the
// button's handler and starts WaitClaim, which hides the panel 1.8 s later.
#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/TimedSequence.h"

class Sprite;
class TextLabel;

class DailyRewardManager : public Component {
public:
    /// By index: 0 coins, 1 lightning, 2 force, 3 freeze, 4 gems.
    std::vector<const Sprite*> ImagesReward;
    /// The object whose image shows the day's reward.
    GameObject* RewardImage = nullptr;
    /// The coin pile shown instead of RewardImage on the double-coin days (6 and 12).
    GameObject* Coins = nullptr;
    TextLabel* uiText = nullptr;    ///< the reward's amount
    TextLabel* dayText = nullptr;   ///< "Day N"
    /// The balance displays (objects with an image) tinted while the calendar is open.
    GameObject* CoinsObject = nullptr;
    GameObject* GemsObject = nullptr;
    /// Hidden once the claim has played (the calendar panel).
    GameObject* RewardMenu = nullptr;
    /// Its animator plays the claim.
    GameObject* Centre = nullptr;
    Colour colorGems = Colour::White();    ///< the balances' tint while the calendar is open
    Colour colorGems1 = Colour::White();   ///< their tint after the claim

    float Reward = 0;     ///< the day's amount as shown and, on coin days, as paid
    int ActualDay = 1;    ///< 1 to 15
    float a = 0;          ///< base of the upper amount tiers

    static constexpr int kDays = 15;
    static constexpr float kClaimSeconds = 1.8f;

    void Awake() override;
    void Start() override;
    const ClassInfo& Info() const override;

    void Claim();
    TimedSequence WaitClaim();

    /// What one day of the calendar gives.
    enum class Kind { Coins, Eclair, Force, Frozen, Gems };
    struct Day {
        Kind kind;
        int picture;        ///< ImagesReward index; -1: the coin pile instead
        float amount;       ///< gems or bonuses; coin days: times the two upgrade prices
    };
    /// Day `day` (1 to 15) of the table.
    static Day DayOf(int day);

private:
    void TintBalances(Colour c);
    bool m_claimed = false;
};
