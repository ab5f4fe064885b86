// On the ball, before its PlayerController: what a player sees of a hit. A contact with a bar
// throws sparks from where the ball touched it and lights the bar up for a moment; a perfect hit
// throws golden ones; on a saw the ball bursts (its explosion, brought to where it died and
// played again, whichever death it is). Decoration only: the rules of a contact are the ball's
// controller's.
#pragma once
#include "platform/Component.h"

class HitFeedback : public Component {
public:
    GameObject* Sparks = nullptr;          ///< a particle system, moved to each hit and made to emit
    GameObject* PerfectSparks = nullptr;   ///< the same for a perfect hit
    GameObject* Glow = nullptr;            ///< one soft light where the ball touched
    /// Additive overlays of the bottom, top-left and top-right bars, clear but for a flash.
    GameObject* FlashB = nullptr;
    GameObject* FlashG = nullptr;
    GameObject* FlashD = nullptr;
    GameObject* BallExplode = nullptr;     ///< the ball's burst, played where the ball dies

    static constexpr float kFlashSeconds = 0.18f;
    static constexpr float kFlashAlpha = 0.6f;
    static constexpr int kSparks = 18, kPerfectSparks = 28;

    void OnContactBegin(GameObject& other) override;
    void Update() override;
    const ClassInfo& Info() const override;

private:
    void Burst(GameObject* const& emitter, Vector2 at, int count);
    void ShowFlash(GameObject* const& flash, float left);
    float m_flash[3] = {0, 0, 0};   // seconds left, bottom, top-left, top-right
};
