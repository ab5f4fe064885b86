// Statistics line: coin packs bought with gems.
#pragma once
#include "core/SharedState.h"
#include "platform/Component.h"

class TextLabel;

class V4Counter : public Component, public V4CounterState {
public:
    /// The text label on the component's own object, taken when it starts.
    TextLabel* uiText = nullptr;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
