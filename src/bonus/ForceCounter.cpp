#include "bonus/ForceCounter.h"
#include "bonus/BonusCounterRule.h"
#include "core/ProgressStore.h"

const ClassInfo& ForceCounter::Info() const {
    static const ClassInfo info = ClassInfo{"ForceCounter", 0, {
        Field("forceCount", &ForceCounter::forceCount),
        Field("Player", &ForceCounter::Player),
        Field("color", &ForceCounter::color),
        Field("uiText", &ForceCounter::uiText),
    }, {}};
    return info;
}

void ForceCounter::Start() { forceCount = store().ReadInt("forceCount"); }

void ForceCounter::Update() {
    BonusCounterRule::Apply(*this, m_links, forceCount, Player, uiText, color, "forceCount", "BonusForce");
}
