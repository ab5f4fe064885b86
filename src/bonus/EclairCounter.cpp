#include "bonus/EclairCounter.h"
#include "bonus/BonusCounterRule.h"
#include "core/ProgressStore.h"

const ClassInfo& EclairCounter::Info() const {
    static const ClassInfo info = ClassInfo{"EclairCounter", 0, {
        Field("eclairCount", &EclairCounter::eclairCount),
        Field("Player", &EclairCounter::Player),
        Field("uiText", &EclairCounter::uiText),
        Field("color", &EclairCounter::color),
    }, {}};
    return info;
}

void EclairCounter::Start() { eclairCount = store().ReadInt("eclairCount"); }

void EclairCounter::Update() {
    BonusCounterRule::Apply(*this, m_links, eclairCount, Player, uiText, color, "eclairCount", "BonusEclair");
}
