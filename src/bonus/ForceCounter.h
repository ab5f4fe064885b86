// Shows the force bonus stock as "x<count>" and decides each frame whether the "BonusForce"
// button may be pressed (see BonusCounter).
#pragma once
#include "bonus/BonusCounter.h"

class ForceCounter : public BonusCounter {
public:
    int forceCount = 0;   ///< last read stock of "forceCount"

    ForceCounter() : BonusCounter("forceCount", "BonusForce") {}
    const ClassInfo& Info() const override;

protected:
    int& Count() override { return forceCount; }
};
