// Statistics line: every rewarded video finished, for ball offers and for rewards together.
#pragma once
#include "platform/Component.h"

class TextLabel;

class VTCounter : public Component {
public:
    /// The text label on the component's own object, taken when it starts.
    TextLabel* uiText = nullptr;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
