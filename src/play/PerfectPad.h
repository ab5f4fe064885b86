// On the ball, after its PlayerController: the perfect zone counts a ball that comes down onto
// it, never one it has jumped under.
//
// The zone jumps to a new place after every bottom-bar and perfect contact, while the ball is
// still where it bounced. Landing under it, the zone would touch the ball at the next physics
// step and count a perfect hit the ball never made (an ordinary bounce followed by a perfect
// one frame later). So when the jump puts the zone on the ball, its collider sits out until the
// ball has left that place.
#pragma once
#include "platform/Component.h"

class PerfectPad : public Component {
public:
    /// The perfect zone (with its box collider).
    GameObject* Perfect = nullptr;

    /// Closer than this (world units) between the ball and the zone counts as touching.
    static constexpr float kClearance = 0.05f;

    void OnContactBegin(GameObject& other) override;
    void Update() override;
    const ClassInfo& Info() const override;

    /// Whether the zone's collider is sitting out.
    bool waiting() const { return m_waiting; }

private:
    bool Overlaps();
    bool m_waiting = false;
};
