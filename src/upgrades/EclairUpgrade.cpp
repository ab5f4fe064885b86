/*
 * Gives BonusUpgrade the lightning panel's store keys, numbers and label; the base class runs the
 * panel on the three fields declared here.
 */
#include "upgrades/EclairUpgrade.h"
#include "core/AmountFormat.h"

namespace {
// The strength is a share of 1, so 0.25 is shown as 25% and each level adds 5 points.
const BonusUpgrade::Kind kEclair{
    "eclairLevel", "levelBarEclair", "eclairForce", 0.25f, 0.05f, true,
    [](float strength) { return "- " + FormatFixed(strength * 100, 0) + "% life of bars"; },
};
}  // namespace

EclairUpgrade::EclairUpgrade() : BonusUpgrade(kEclair, eclairLevel, levelBarEclair, eclairForce) {
    cost = kDefaultCost;
}

const ClassInfo& EclairUpgrade::Info() const {
    static const ClassInfo info{"EclairUpgrade", 0,
                                PanelFields("eclairLevel", &EclairUpgrade::eclairLevel,
                                            "levelBarEclair", &EclairUpgrade::levelBarEclair,
                                            "eclairForce", &EclairUpgrade::eclairForce),
                                {Method("Buy", &EclairUpgrade::Buy)}};
    return info;
}
