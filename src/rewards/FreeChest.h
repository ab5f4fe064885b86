// The tutorial's free chest: one of each bonus and two hours of double income, whatever the
// prestige, shown in its four prize slots.
#pragma once
#include <vector>
#include "platform/Component.h"

class Sprite;
class TextLabel;

class FreeChest : public Component {
public:
    /// The four prize slots (objects with an image): lightning, freeze, force, double income.
    std::vector<GameObject*> Bonus;
    /// The slots' texts; only entry 3, the double-income duration, is written.
    std::vector<TextLabel*> TextBonus;
    /// The prize panel shown when the chest opens.
    GameObject* SuperReward = nullptr;
    const Sprite* BonusEclair = nullptr;
    const Sprite* BonusFrozen = nullptr;
    const Sprite* BonusForce = nullptr;
    const Sprite* BonusX2 = nullptr;

    int nbr = 1;   ///< bonuses of each kind

    static constexpr float kX2Seconds = 7200;

    void Start() override;
    const ClassInfo& Info() const override;

    /// The chest button's handler.
    void OpenChest();

private:
    void ShowInSlot(int slot, const Sprite* const& sprite);
};
