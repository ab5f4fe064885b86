#include "economy/CoinsCounter.h"
#include "core/AmountFormat.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Log.h"
#include <cmath>
#include "platform/Ui.h"

const ClassInfo& CoinsCounter::Info() const {
    static const ClassInfo info{"CoinsCounter", 0,
                                {Field("uiText", &CoinsCounter::uiText), Field("coinsCount", &CoinsCounter::coinsCount),
                                 Field("a", &CoinsCounter::a)},
                                {}};
    return info;
}

void CoinsCounter::Awake() {
    a = kAmountTierBase;
    coinsCount = store().ReadFloat("coinsCount");
    // No play makes a balance negative or endless; such a value comes from a damaged store or
    // a bad time answer of an older build, and would stick for good. It starts again from 0.
    if (!std::isfinite(coinsCount) || coinsCount < 0) {
        log().Warning("coinsCount " + SceneCalls::FloatText(coinsCount) + " is not a balance; repaired to 0");
        coinsCount = 0;
        store().WriteFloat("coinsCount", 0);
    }
}

void CoinsCounter::Update() {
    coinsCount = store().ReadFloat("coinsCount");
    if (Ref(uiText)) uiText->SetText(FormatAmount(coinsCount, a, "ee"));
}
