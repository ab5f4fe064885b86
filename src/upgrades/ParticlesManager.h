// Keeps a smoke effect glued to the ball ("Player"), a little behind it in depth: 0.4 for
// "Fumée", 0.3 for "FuméeEclair", 0.5 for any other object.
#pragma once
#include "platform/Component.h"

class ParticlesManager : public Component {
public:
    void Update() override;
    const ClassInfo& Info() const override;

    /// The depth behind the ball for an object of this name.
    static float DepthOffset(std::string_view objectName);
};
