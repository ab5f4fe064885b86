/*
 * Gives BonusUpgrade the freeze panel's store keys, numbers and label; the base class does the
 * rest.
 */
#include "upgrades/FrozenUpgrade.h"
#include "core/SceneCalls.h"

namespace {
// The freeze starts at 7 seconds and gains 1 per level, which makes 12 at level 5.
const BonusUpgrade::Kind kFrozen{
    "frozenLevel", "levelBarFrozen", "frozenTime", 7, 1, false,
    [](float strength) { return SceneCalls::FloatText(strength) + " seconds of frozen"; },
};
}  // namespace

// The base constructor runs before these three fields are initialised, so it may bind them but not
// read them.
FrozenUpgrade::FrozenUpgrade() : BonusUpgrade(kFrozen, frozenLevel, levelBarFrozen, frozenTime) {
    cost = kDefaultCost;
}

const ClassInfo& FrozenUpgrade::Info() const {
    static const ClassInfo info{"FrozenUpgrade", 0,
                                PanelFields("frozenLevel", &FrozenUpgrade::frozenLevel,
                                            "levelBarFrozen", &FrozenUpgrade::levelBarFrozen,
                                            "frozenTime", &FrozenUpgrade::frozenTime),
                                {Method("Buy", &FrozenUpgrade::Buy)}};
    return info;
}
