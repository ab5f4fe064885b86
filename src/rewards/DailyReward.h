// Opens the daily calendar and the second daily reward when the game scene starts on a new day
// (the time service raised "DailyReward"), and consumes that flag.
#pragma once
#include "platform/Component.h"

class DailyReward : public Component {
public:
    /// The calendar panel (its claim button carries DailyRewardManager).
    GameObject* DailyRewardInter = nullptr;
    /// The panel of the second daily reward.
    GameObject* MembershipReward = nullptr;

    void Start() override;
    const ClassInfo& Info() const override;
};
