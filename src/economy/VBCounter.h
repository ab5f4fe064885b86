// Statistics line: rewarded videos finished for ball offers.
#pragma once
#include "core/SharedState.h"
#include "platform/Component.h"

class TextLabel;

class VBCounter : public Component, public VBCounterState {
public:
    /// The text label on the component's own object, taken when it starts.
    TextLabel* uiText = nullptr;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
