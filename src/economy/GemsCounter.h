// The gem balance of the main screen, recomputed from the store every frame.
#pragma once
#include "platform/Component.h"

class TextLabel;

class GemsCounter : public Component {
public:
    TextLabel* uiText = nullptr;
    int gemsCount = 0;   ///< balance as last read

    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
