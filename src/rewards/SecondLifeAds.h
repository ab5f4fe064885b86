// The second-life offer: a completed video puts the dead ball back for one more life.
#pragma once
#include "core/RewardedVideoOffer.h"

class SecondLifeAds : public RewardedVideoOffer {
public:
    /// The ball (named "Player" in the scene).
    GameObject* Player = nullptr;
    GameObject* SecondLife = nullptr;
    GameObject* StartGame = nullptr;
    GameObject* RayonLumiere = nullptr;
    /// The home screen's canvas, brought above the field again.
    GameObject* CanvasAccueil = nullptr;

    static constexpr Vector3 kBallRestart{0, 0.864f, -4.26f};

    const ClassInfo& Info() const override;

protected:
    void Payout() override;
};
