// Shows the freeze bonus stock as "x<count>" and decides each frame whether the "BonusFrozen"
// button may be pressed (see BonusCounter).
#pragma once
#include "bonus/BonusCounter.h"

class FrozenCounter : public BonusCounter {
public:
    int frozenCount = 0;   ///< last read stock of "frozenCount"

    FrozenCounter() : BonusCounter("frozenCount", "BonusFrozen") {}
    const ClassInfo& Info() const override;

protected:
    int& Count() override { return frozenCount; }
};
