// Keeps an effect drifting: every 0.3 to 1.1 s (its own pace, drawn once) it picks a random
// target in a wide ellipsoid around the world's origin and accelerates towards it. Four seconds
// after it starts, the first mover of the process makes `duplicate` copies of its object, each
// within the next second; no other mover ever copies (`duped` is shared by all, for the whole
// process). A mover on an object without children removes its object at once.
// Decoration only: its draws come from Engine::visualRandom.
#pragma once
#include "core/SharedState.h"
#include "platform/Component.h"
#include "platform/TimedSequence.h"

class PL_RandomMovement : public Component, public PL_RandomMovementState {
public:
    float speed = 0;           ///< drift factor: the pull per frame grows by speed × frame time × 0.05
    int duplicate = 0;         ///< copies made once, by the first mover of the process
    Vector3 rp;                ///< current target, world units
    int counter = 0;           ///< frames since the target was chosen

    /// Half-axes of the target ellipsoid, world units: 30 × (1.25, 0.87, 2.0).
    static constexpr float kReach = 30;
    static constexpr Vector3 kAxes{1.25f, 0.87f, 2.0f};
    static constexpr float kCopiesAfterSeconds = 4;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
    std::unique_ptr<Component> Clone() const override { return CopyOf(*this); }

    void RandomPos();
    TimedSequence Spawn();

private:
    TimedSequence Begin();
    TimedSequence KeepRetargeting(float interval);
};
