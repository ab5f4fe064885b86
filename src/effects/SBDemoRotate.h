// Spins its object at a constant rate about the object's own up axis (a coin turning on its
// edge, seen from the front).
#pragma once
#include "platform/Component.h"

class SBDemoRotate : public Component {
public:
    float speed = 50;   ///< degrees per second

    void Update() override;
    const ClassInfo& Info() const override;
    std::unique_ptr<Component> Clone() const override { return CopyOf(*this); }
};
