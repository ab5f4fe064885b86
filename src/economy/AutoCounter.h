// The automatic income of the main screen ("+ " and the coins per second, every frame), and the
// welcome-back reward: at each start of the game scene after a new time-away measurement it
// opens the reward panel with the income times the seconds away.
//
// The gate "isActive" comes from the time service: 2 while a request runs, 0 once a new time
// away is known, 1 once this component has granted the reward for it.
#pragma once
#include "platform/Component.h"

class TextLabel;

class AutoCounter : public Component {
public:
    TextLabel* uiText = nullptr;
    /// The welcome-back panel (it carries CoinsReward), with its light and particles.
    GameObject* CoinsReward = nullptr;
    GameObject* LumiereReward = nullptr;
    GameObject* Particles = nullptr;

    float autoCount = 1;     ///< coins per second
    int isActive = 2;
    float coinsReward = 0;   ///< coins
    float Total = 0;         ///< seconds away
    float a = 0;             ///< base of the upper amount tiers

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
