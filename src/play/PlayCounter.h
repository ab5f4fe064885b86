// Statistics line of the number of runs started.
#pragma once
#include "core/SharedState.h"
#include "platform/Component.h"

class TextLabel;

class PlayCounter : public Component, public PlayCounterState {
public:
    /// Taken from the component's own object at creation.
    TextLabel* uiText = nullptr;

    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
