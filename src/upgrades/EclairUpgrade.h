// The gem upgrade panel of the lightning bonus (the share of full bar health one bonus removes).
#pragma once
#include "upgrades/BonusUpgrade.h"

class EclairUpgrade : public BonusUpgrade {
public:
    int eclairLevel = 0;
    float levelBarEclair = 0;
    float eclairForce = 0;

    static constexpr int kDefaultCost = 50;   ///< gems per level

    EclairUpgrade();
    const ClassInfo& Info() const override;
};
