// Turns an effect object smoothly towards a new random orientation every `rotateEverySecond`
// seconds. Decoration only: its draws come from Engine::visualRandom.
#pragma once
#include "platform/Component.h"
#include "platform/TimedSequence.h"

class PL_RandomRotate : public Component {
public:
    float rotateEverySecond = 1;   ///< seconds between new targets
    Quaternion rotTarget;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
    std::unique_ptr<Component> Clone() const override { return CopyOf(*this); }

    void randomRot();

private:
    TimedSequence KeepChoosing();
};
