// The secret bird ("SecretDodo") and its explosion ("explosionDodo"), told apart by the name of
// their object. The bird flies right 0.05 units a frame and starts again from the left when it
// touches the wall named "DodoMove"; a tap makes it explode. The explosion follows the bird;
// its clip's events call StopDodo (the bird goes) and, at its end, StopSecret (5 gems paid,
// the secret cleared).
#pragma once
#include "platform/Component.h"

class DodoMove : public Component {
public:
    static constexpr float kStepPerFrame = 0.05f;   ///< units a frame, along the object's own x axis
    static constexpr Vector3 kRestart{-4.45f, -1.41f, 0.29f};
    static constexpr Vector2 kExplosionOffset{-0.6f, 0.71f};
    static constexpr int kGems = 5;

    GameObject* Explosion = nullptr;

    void Update() override;
    void OnContactBegin(GameObject& other) override;
    void OnTap() override;
    const ClassInfo& Info() const override;

    void StopDodo();
    void StopSecret();

private:
    bool IsBird() const;
};
