/*
 * Pays the pending welcome-back reward into the stored coin balance and hides the panel. Start
 * takes the pending amount once, and RewardX1 adds that amount when called.
 */
#include "economy/X1Reward.h"
#include "store/ProgressStore.h"

const ClassInfo& X1Reward::Info() const {
    static const ClassInfo info{"X1Reward", 0,
                                {Field("Reward", &X1Reward::Reward), Field("Lumière", &X1Reward::Lumière),
                                 Field("Particles", &X1Reward::Particles), Field("coinsReward", &X1Reward::coinsReward),
                                 Field("coinsCount", &X1Reward::coinsCount)},
                                {Method("RewardX1", &X1Reward::RewardX1)}};
    return info;
}

void X1Reward::Start() {
    coinsReward = store().ReadFloat("coinsReward");
    coinsCount = store().ReadFloat("coinsCount");
}

void X1Reward::RewardX1() {
    // The balance as stored now: coins paid since the panel opened (the calendar) are kept.
    coinsCount = store().ReadFloat("coinsCount") + coinsReward;
    // With 30 pending, a stored balance of 120 becomes 150, whatever coinsCount held since Start.
    store().WriteFloat("coinsCount", coinsCount);
    SetActive(Lumière, false);
    SetActive(Particles, false);
    SetActive(Reward, false);
}
