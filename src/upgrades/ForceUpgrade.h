// The gem upgrade panel of the force bonus (the multiplier of the ball's damage).
#pragma once
#include "upgrades/BonusUpgrade.h"

class ForceUpgrade : public BonusUpgrade {
public:
    int forceLevel = 0;
    float levelBarForce = 0;
    float force = 0;

    static constexpr int kDefaultCost = 60;   ///< gems per level

    ForceUpgrade();
    const ClassInfo& Info() const override;
};
