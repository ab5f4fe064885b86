// The welcome-back panel's video button: a finished rewarded video pays the pending reward
// twice and closes the panel; a skipped or failed one pays nothing and leaves it open. Its
// RewardX1 collects once, like X1Reward's.
#pragma once
#include "core/RewardedVideoOffer.h"

class X2Reward : public RewardedVideoOffer {
public:
    GameObject* Reward = nullptr;
    GameObject* Lumière = nullptr;
    GameObject* Particles = nullptr;

    float coinsReward = 0;   ///< coins
    float coinsCount = 0;    ///< coins

    /// Reads the amounts, then binds the button to ShowAd and initialises the video service.
    void Start() override;
    const ClassInfo& Info() const override;

    void RewardX1();

protected:
    void Payout() override;

private:
    void Close();
};
