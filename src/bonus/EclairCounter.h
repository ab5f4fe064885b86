// Shows the lightning bonus stock as "x<count>" and decides each frame whether the "BonusEclair"
// button may be pressed (see BonusCounter).
#pragma once
#include "bonus/BonusCounter.h"

class EclairCounter : public BonusCounter {
public:
    int eclairCount = 0;   ///< last read stock of "eclairCount"

    EclairCounter() : BonusCounter("eclairCount", "BonusEclair") {}
    const ClassInfo& Info() const override;

protected:
    int& Count() override { return eclairCount; }
};
