// Statistics line: rewarded videos finished for rewards.
#pragma once
#include "core/SharedState.h"
#include "platform/Component.h"

class TextLabel;

class VGCounter : public Component, public VGCounterState {
public:
    /// The text label on the component's own object, taken when it starts.
    TextLabel* uiText = nullptr;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
