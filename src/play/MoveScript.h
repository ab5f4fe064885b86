// On the ball: the jump push for every new touch of the screen (or the space key).
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

class MoveScript : public Component {
public:
    Vector2 forcesautG{-100, 350};   ///< newtons, force mode
    Vector2 forceBas{0, -350};       ///< kept for the scene; no step uses it

    void Update() override;
    const ClassInfo& Info() const override;
};
