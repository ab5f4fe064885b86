// The welcome-back panel's collect button: adds the pending reward once to the coin balance and
// closes the panel with its light and particles.
#pragma once
#include "platform/Component.h"

class X1Reward : public Component {
public:
    /// The reward panel, its light effect and its particle effect.
    GameObject* Reward = nullptr;
    GameObject* Lumière = nullptr;
    GameObject* Particles = nullptr;

    float coinsReward = 0;   ///< coins, as the panel settled them when it opened
    float coinsCount = 0;    ///< coins

    /// Starts after the panel's CoinsReward, so the amount read is the amount shown.
    void Start() override;
    const ClassInfo& Info() const override;

    void RewardX1();
};
