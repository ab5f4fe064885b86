// A chest of the shop, bought with gems: the booster chest (BoosterChest: one random prize sized
// by the reward tier) or the coin chest (CoinsChest: twice the sum of the two upgrade prices).
// One instance sits on each chest's button.
//
// Start announces the coin chest's amount and readies the button. The gem check of a purchase
// compares the price with the balance as stored at the press; a chest the player cannot afford
// does nothing at all.
#pragma once
#include "platform/Component.h"
#include "platform/TimedSequence.h"

class Sprite;
class TextLabel;

class ShopManager : public Component {
public:
    int cost = 0;                     ///< the chest's price in gems
    /// The coin chest's announcement ("Get … coins at once !"); the booster chest has none.
    TextLabel* uiText = nullptr;
    /// The booster chest's prize: the picture (an object with an image), its light, its text.
    GameObject* Reward = nullptr;
    GameObject* Lumiere = nullptr;
    TextLabel* RewardText = nullptr;
    const Sprite* BonusEclair = nullptr;
    const Sprite* BonusFrozen = nullptr;
    const Sprite* BonusForce = nullptr;
    const Sprite* BonusX2 = nullptr;

    float coinsCount = 0;             ///< balances and prices as last read
    int gemsCount = 0;
    float costBall = 0;
    float costScie = 0;
    float totalCoins = 0;             ///< the announced coin chest amount
    int nbr = 1;                      ///< bonus quantity of the reward tier
    int bonus = 0;                    ///< the last prize type drawn
    float a = 0;                      ///< base of the upper amount tiers

    static constexpr float kCoinFactor = 2;
    static constexpr float kBoosterLockSeconds = 2.5f;

    void Start() override;
    const ClassInfo& Info() const override;

    void BoosterChest();
    void CoinsChest();
    /// Gives the booster chest's button back after a purchase.
    TimedSequence Wait3();

private:
    void ReadStore();
    void SetButton(bool interactable);
    const Sprite* const& SpriteOf(int type) const;
};
