/*
 * Gives BonusUpgrade the force panel's store keys, numbers and label; reading, buying and display
 * all happen in the base class.
 */
#include "upgrades/ForceUpgrade.h"
#include "core/SceneCalls.h"

namespace {
// The multiplier starts at 5 and gains 1 per level, which makes 10 at level 5.
const BonusUpgrade::Kind kForce{
    "forceLevel", "levelBarForce", "force", 5, 1, false,
    [](float strength) { return "x" + SceneCalls::FloatText(strength) + " attack"; },
};
}  // namespace

ForceUpgrade::ForceUpgrade() : BonusUpgrade(kForce, forceLevel, levelBarForce, force) {
    cost = kDefaultCost;
}

const ClassInfo& ForceUpgrade::Info() const {
    static const ClassInfo info{"ForceUpgrade", 0,
                                PanelFields("forceLevel", &ForceUpgrade::forceLevel,
                                            "levelBarForce", &ForceUpgrade::levelBarForce,
                                            "force", &ForceUpgrade::force),
                                {Method("Buy", &ForceUpgrade::Buy)}};
    return info;
}
