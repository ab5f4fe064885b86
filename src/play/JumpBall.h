// The jump button's handler: pushes the ball up and to the left on every press.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

class JumpBall : public Component {
public:
    GameObject* Player = nullptr;
    Vector2 forcesautG{-100, 350};   ///< newtons, force mode
    Vector2 forceBas{0, -350};       ///< kept for the scene; no step uses it

    void Jump();
    const ClassInfo& Info() const override;
};
