/*
 * Settles the stored reward once in Start, then shows it: Update reads the key again each frame
 * and formats it with the tier base that Start has put in a.
 */
#include "economy/CoinsReward.h"
#include "core/AmountFormat.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Log.h"
#include "platform/Ui.h"

const ClassInfo& CoinsReward::Info() const {
    // Starts first in its batch: the panel's collectors read the amount it has settled.
    static const ClassInfo info{"CoinsReward", -1,
                                {Field("uiText", &CoinsReward::uiText), Field("coinsReward", &CoinsReward::coinsReward),
                                 Field("a", &CoinsReward::a)},
                                {}};
    return info;
}

void CoinsReward::Start() {
    KeyValueStore& s = store();
    a = kAmountTierBase;
    float timeLeft = s.ReadFloat("timeLeft");
    coinsReward = s.ReadFloat("coinsReward");
    log().Info(SceneCalls::FloatText(coinsReward));
    if (timeLeft > 0) coinsReward = coinsReward * 2;
    // Written back because Update reloads the key each frame and would otherwise undo the
    // doubling: with 150 stored and timeLeft at 12, the key becomes 300.
    s.WriteFloat("coinsReward", coinsReward);
    log().Info(SceneCalls::FloatText(coinsReward));
}

void CoinsReward::Update() {
    coinsReward = store().ReadFloat("coinsReward");
    if (Ref(uiText)) uiText->SetText(FormatAmount(coinsReward, a, "dd"));
}
