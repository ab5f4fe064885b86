// Lets an animation event stop its own animation where it is.
#pragma once
#include "platform/Component.h"

class StopAnimator : public Component {
public:
    void Stop();
    const ClassInfo& Info() const override;
};
