// The bonus video: a press draws one prize type, and a completed video pays it, sized by the
// reward tier (a bonus quantity, or double-income time). A skipped or failed video drops the
// draw; the next press draws again.
#pragma once
#include "rewards/Prizes.h"
#include "core/RewardedVideoOffer.h"

class Sprite;
class TextLabel;

class RewardBonus : public RewardedVideoOffer {
public:
    /// The prize picture (an object with an image), its light and the text under it.
    GameObject* Reward = nullptr;
    GameObject* Lumiere = nullptr;
    TextLabel* RewardText = nullptr;
    const Sprite* BonusEclair = nullptr;
    const Sprite* BonusFrozen = nullptr;
    const Sprite* BonusForce = nullptr;
    const Sprite* BonusX2 = nullptr;

    int bonus = 0;   ///< the prize type drawn by the last press
    int nbr = 1;     ///< bonus quantity of the reward tier, taken at start

    void Start() override;
    void ShowAd() override;
    const ClassInfo& Info() const override;

protected:
    void Payout() override;
};
