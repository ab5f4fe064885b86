// The second daily reward, opened with the calendar: 100 gems and three times the sum of the two
// upgrade prices in coins, both paid by one claim.
//
// Start computes the coin amount once (later price changes do not move it); Claim pays into the
// balances as stored at that moment, so the calendar's payout claimed just before is kept.
#pragma once
#include "platform/Component.h"

class TextLabel;

class MembershipReward : public Component {
public:
    TextLabel* uiText = nullptr;   ///< "+ " and the coin amount

    int gemsCount = 0;             ///< the balances and prices as read at start
    float coinsCount = 0;
    float costScie = 0;
    float costBall = 0;
    float totalClaim = 0;          ///< coins paid by the claim
    float a = 0;                   ///< base of the upper amount tiers

    static constexpr int kGems = 100;
    static constexpr float kPriceFactor = 3;

    void Start() override;
    const ClassInfo& Info() const override;

    void Claim();
};
