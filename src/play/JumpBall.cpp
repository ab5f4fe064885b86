/*
 * Jump applies forcesautG and a torque of 20 to the Player's Rigidbody2D, so the result depends on
 * how the ball is already moving; without that body a press does nothing.
 */
#include "play/JumpBall.h"
#include "platform/Physics2D.h"

const ClassInfo& JumpBall::Info() const {
    static const ClassInfo info{"JumpBall", 0,
                                {Field("Player", &JumpBall::Player), Field("forcesautG", &JumpBall::forcesautG),
                                 Field("forceBas", &JumpBall::forceBas)},
                                {Method("Jump", &JumpBall::Jump)}};
    return info;
}

void JumpBall::Jump() {
    auto* rb = RefOn<Rigidbody2D>(Player);
    if (!rb) return;
    // Added to the ball's motion, not a bounce: no rest first.
    rb->AddForce(forcesautG);
    rb->AddTorque(20);
}
