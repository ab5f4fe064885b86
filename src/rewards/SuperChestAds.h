// The video chest: after a completed video its four prize slots pay at once, each the prize type
// its slot drew (the slot's BonusActions `nombre`, 1 to 4), sized by the reward tier.
#pragma once
#include <vector>
#include "rewards/Prizes.h"
#include "core/RewardedVideoOffer.h"

class Sprite;
class TextLabel;

class SuperChestAds : public RewardedVideoOffer {
public:
    /// The four prize slots: each an object with an image and a BonusActions holding its draw.
    std::vector<GameObject*> Bonus;
    /// One label per slot for each bonus kind; only the drawn kind's label is written.
    std::vector<TextLabel*> TextBonusEclair;
    std::vector<TextLabel*> TextBonusFrozen;
    std::vector<TextLabel*> TextBonusForce;
    /// One label per slot for the double-income duration.
    std::vector<TextLabel*> TextBonusX2;
    /// The prize panel.
    GameObject* SuperReward = nullptr;
    const Sprite* BonusEclair = nullptr;
    const Sprite* BonusFrozen = nullptr;
    const Sprite* BonusForce = nullptr;
    const Sprite* BonusX2 = nullptr;

    int nbr = 1;   ///< bonus quantity of the reward tier, taken at start
    int bonus0 = 0, bonus1 = 0, bonus2 = 0, bonus3 = 0;   ///< the four slots' prize types

    static constexpr int kSlots = 4;

    void Start() override;
    const ClassInfo& Info() const override;

protected:
    void Payout() override;

private:
    void PaySlot(int slot, int type, const RewardTier& tier);
};
