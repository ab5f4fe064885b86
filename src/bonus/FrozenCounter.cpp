#include "bonus/FrozenCounter.h"
#include "bonus/BonusCounterRule.h"
#include "core/ProgressStore.h"

const ClassInfo& FrozenCounter::Info() const {
    static const ClassInfo info = ClassInfo{"FrozenCounter", 0, {
        Field("frozenCount", &FrozenCounter::frozenCount),
        Field("Player", &FrozenCounter::Player),
        Field("uiText", &FrozenCounter::uiText),
        Field("color", &FrozenCounter::color),
    }, {}};
    return info;
}

void FrozenCounter::Start() { frozenCount = store().ReadInt("frozenCount"); }

void FrozenCounter::Update() {
    BonusCounterRule::Apply(*this, m_links, frozenCount, Player, uiText, color, "frozenCount", "BonusFrozen");
}
