// The coin balance of the main screen, recomputed from the store every frame.
#pragma once
#include "platform/Component.h"

class TextLabel;

class CoinsCounter : public Component {
public:
    TextLabel* uiText = nullptr;
    float coinsCount = 0;   ///< balance as last read
    float a = 0;            ///< base of the upper amount tiers

    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
