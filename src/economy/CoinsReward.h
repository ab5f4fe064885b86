// The welcome-back panel's amount: doubled once when it opens while double income runs, then
// shown every frame. AutoCounter activates the panel after storing the reward; this component
// starts before the panel's collectors, so they read the doubled amount.
#pragma once
#include "platform/Component.h"

class TextLabel;

class CoinsReward : public Component {
public:
    TextLabel* uiText = nullptr;
    float coinsReward = 0;   ///< coins
    float a = 0;             ///< base of the upper amount tiers

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
