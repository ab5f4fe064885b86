// The ball: turns every contact with the field into its fixed bounce, takes the bars' health,
// keeps the perfect streak, and dies on a saw (ending the run or the second life).
#pragma once
#include <vector>
#include "core/SharedState.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TimedSequence.h"

class Rigidbody2D;
class TextLabel;

class PlayerController : public Component, public PlayerControllerState {
public:
    // Pushes (force mode, newtons) after each surface.
    Vector2 ForceBarreBas{-100, 350};
    Vector2 ForceBorDroit{-100, 150};
    /// Replaced at creation by the push that suits the screen's shape.
    Vector2 ForceBorGauche{150, 200};
    Vector2 ForceBarreHautG{60, -150};
    Vector2 ForceBarreHautD{-60, -150};
    Vector2 ForceBarreHaut{25, -150};
    /// The ball: carries the physics body, the sprite and the death animator.
    GameObject* Player = nullptr;
    GameObject* PlayerTrail = nullptr;
    GameObject* Particles = nullptr;
    GameObject* ParticlesBonus = nullptr;
    GameObject* TransitionEnd = nullptr;
    GameObject* BallExplode = nullptr;
    GameObject* PerfectText = nullptr;
    TextLabel* perfectText = nullptr;
    GameObject* Perfect = nullptr;
    GameObject* PerfectTrail = nullptr;
    /// [0] after the first perfect hit and ordinary bottom contacts, [1] after the second.
    std::vector<GameObject*> PlayerTrails;
    /// The ball's colour when it bursts during its second life.
    Colour transparent = Colour::Clear();

    /// Perfect hits in a row.
    int perfectCount = 0;

    static constexpr float kMaxSpeed = 6.5f;          ///< units/s
    static constexpr float kMaxSpin = 550.f;          ///< deg/s, counter-clockwise only
    static constexpr float kPerfectZoneOffsets[10] = {-1.391f, -1.205f, -0.996f, -0.796f, -0.555f,
                                                       -0.355f, -0.155f, 0.05f,  0.214f,  0.442f};

    void Awake() override;
    void Update() override;
    void OnContactBegin(GameObject& other) override;
    const ClassInfo& Info() const override;

    TimedSequence SecondLife();

private:
    Rigidbody2D* Body();
    void RestAndPush(Vector2 force, float torque);
    void SetMusicPitch(float pitch);
    void MovePerfectZone();
    void SetTrail(int i, bool active);
    void PerfectHit();
    /// A top bar: its health (healthD or healthG) takes the ball's damage.
    void TopBarHit(Vector2 force, float& health);
    void BottomHit();
    void Death();
};
