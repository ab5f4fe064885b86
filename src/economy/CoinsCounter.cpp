/*
 * Shows the stored coin balance: Awake fills the field once, and Update reads the store again each
 * frame, so code that changes "coinsCount" there has no need to notify this label.
 */
#include "economy/CoinsCounter.h"
#include "core/AmountFormat.h"
#include "core/ProgressStore.h"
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
}

void CoinsCounter::Update() {
    coinsCount = store().ReadFloat("coinsCount");
    if (Ref(uiText)) uiText->SetText(FormatAmount(coinsCount, a, "ee"));
}
