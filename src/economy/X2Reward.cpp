/*
 * Pays the pending welcome-back reward twice through Payout, or once through RewardX1, and closes
 * the panel after either. The video handling comes from the base class, whose Start runs once the
 * amounts are read.
 */
#include "economy/X2Reward.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"

const ClassInfo& X2Reward::Info() const {
    static const ClassInfo info = OfferInfo(
        "X2Reward",
        {Field("Reward", &X2Reward::Reward), Field("Lumière", &X2Reward::Lumière), Field("Particles", &X2Reward::Particles),
         Field("coinsReward", &X2Reward::coinsReward), Field("coinsCount", &X2Reward::coinsCount)},
        {Method("RewardX1", &X2Reward::RewardX1)});
    return info;
}

void X2Reward::Start() {
    coinsReward = store().ReadFloat("coinsReward");
    coinsCount = store().ReadFloat("coinsCount");
    RewardedVideoOffer::Start();
}

void X2Reward::Payout() {
    SceneCalls::PlaySound(engine(), "CoinsReward");
    // Feeds the "VG" statistic; RewardX1 leaves it alone, as no video was finished there.
    SceneCalls::AddToInt(store(), "VG", 1);
    // The balance is read again so coins added since Start are kept: 120 stored and 30 pending
    // make 180.
    coinsCount = store().ReadFloat("coinsCount") + coinsReward * 2;
    store().WriteFloat("coinsCount", coinsCount);
    Close();
}

void X2Reward::RewardX1() {
    coinsCount = store().ReadFloat("coinsCount") + coinsReward;
    store().WriteFloat("coinsCount", coinsCount);
    Close();
}

void X2Reward::Close() {
    SetActive(Lumière, false);
    SetActive(Particles, false);
    SetActive(Reward, false);
}
