// The pending prestige points earned since the last reset, every frame. While the tutorial runs
// there is always one point to convert.
#pragma once
#include "platform/Component.h"

class TextLabel;

class PrestigeCounter0 : public Component {
public:
    TextLabel* uiText = nullptr;
    int prestigeCount0 = 0;   ///< as last read

    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
