/*
 * Shows the income rate and, at a start where the stored gate is 0 and the network is reachable,
 * grants a reward for time away. Start reads the gate, rate and seconds from the store, opens the
 * panel, then writes back the reward and the closed gate. Update reads the rate again, so the
 * label follows changes made elsewhere.
 */
#include "economy/AutoCounter.h"
#include "economy/TimeAway.h"
#include "core/AmountFormat.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

const ClassInfo& AutoCounter::Info() const {
    static const ClassInfo info{"AutoCounter", 0,
                                {Field("uiText", &AutoCounter::uiText),
                                 Field("CoinsReward", &AutoCounter::CoinsReward),
                                 Field("LumiereReward", &AutoCounter::LumiereReward),
                                 Field("Particles", &AutoCounter::Particles),
                                 Field("autoCount", &AutoCounter::autoCount), Field("isActive", &AutoCounter::isActive),
                                 Field("coinsReward", &AutoCounter::coinsReward), Field("Total", &AutoCounter::Total),
                                 Field("a", &AutoCounter::a)},
                                {}};
    return info;
}

void AutoCounter::Start() {
    KeyValueStore& s = store();
    a = kAmountTierBase;
    Total = TimeAway::StoredTotal(s);
    isActive = s.ReadInt("isActive");
    autoCount = s.ReadFloat("autoCount");

    NetworkStatus* net = engine().services.network;
    if (isActive != 0) {
        // Not due (a measurement is under way, or this one was granted): a reward left
        // uncollected before this load is dropped.
        coinsReward = 0;
        s.WriteFloat("coinsReward", 0);
    } else if (net && net->Reachable()) {
        log().Info("Access to reward");
        SetActive(CoinsReward, true);
        SetActive(LumiereReward, true);
        SetActive(Particles, true);
        log().Info(SceneCalls::FloatText(autoCount));
        log().Info(SceneCalls::FloatText(Total));
        // Rate times seconds: 2 coins per second over 3600 seconds gives 7200.
        coinsReward = autoCount * Total;
        s.WriteFloat("coinsReward", coinsReward);
        isActive = 1;
        // Storing 1 sends later starts into the first branch until the gate is 0 again, so one
        // time away is not granted twice.
        s.WriteInt("isActive", 1);
    } else {
        // The gate stays open: the reward is granted at the next start with a connection.
        log().Info("Error. Check internet connection!");
    }

    // This runs after the reward is worked out, so a stored rate of 0 grants 0 this time; the 1
    // written here is what Update then reads.
    if (s.ReadFloat("autoCount") <= 0) s.WriteFloat("autoCount", 1);
}

void AutoCounter::Update() {
    autoCount = store().ReadFloat("autoCount");
    if (Ref(uiText)) uiText->SetText("+ " + FormatRate(autoCount, a, "dd"));
}
