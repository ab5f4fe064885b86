// On the ball: throws it the way the finger swiped, harder for longer and quicker swipes.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

class SwipeScript : public Component {
public:
    float throwForce = 0.5f;         ///< newtons per (pixel per second)
    Vector2 forcesautG{-100, 350};   ///< kept for the scene; no step uses it
    Vector2 forceBas{0, -350};       ///< kept for the scene; no step uses it

    Vector2 startPos;                ///< screen pixels
    Vector2 endPos;                  ///< screen pixels
    Vector2 direction;               ///< startPos − endPos
    float touchTimeStart = 0;        ///< seconds since start
    float touchTimeFinish = 0;       ///< seconds since start
    float timeInterval = 0;          ///< seconds

    void Update() override;
    const ClassInfo& Info() const override;
};
