// Hides its object 1.5 s after each time it is shown (pop-up texts, short effects).
#pragma once
#include "platform/Component.h"
#include "platform/TimedSequence.h"

class DisableScript : public Component {
public:
    static constexpr float kShownSeconds = 1.5f;

    void Update() override;
    const ClassInfo& Info() const override;

    TimedSequence Desactive();
};
