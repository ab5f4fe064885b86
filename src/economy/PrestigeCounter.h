// The spendable prestige points, every frame; it sits on the object "PrestigeCount", where the
// prestige screen's other components read its field.
#pragma once
#include "platform/Component.h"

class TextLabel;

class PrestigeCounter : public Component {
public:
    TextLabel* uiText = nullptr;
    int prestigeCount = 0;   ///< as last read

    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
