// Statistics line of the current level.
#pragma once
#include "core/SharedState.h"
#include "platform/Component.h"

class TextLabel;

class LevelInfo : public Component {
public:
    /// Taken from the component's own object at creation.
    TextLabel* uiText = nullptr;

    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
