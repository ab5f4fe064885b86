// The gem upgrade panel of the freeze bonus (how long it lasts, seconds).
#pragma once
#include "upgrades/BonusUpgrade.h"

class FrozenUpgrade : public BonusUpgrade {
public:
    int frozenLevel = 0;
    float levelBarFrozen = 0;
    float frozenTime = 0;

    static constexpr int kDefaultCost = 40;   ///< gems per level

    FrozenUpgrade();
    const ClassInfo& Info() const override;
};
