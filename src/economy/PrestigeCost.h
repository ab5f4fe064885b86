// The prestige offer: four prestige levels bought in a fixed order with spendable points
// (1, 25, 100 and 500), each raising "prestigeReward" and changing the background.
//
// Cost() sets the price and the offer's name from the stored level; it runs when the component
// is created and after each purchase. Buy() is the offer button's handler.
#pragma once
#include "platform/Component.h"

class Sprite;
class TextLabel;

class PrestigeCost : public Component {
public:
    TextLabel* uiText = nullptr;           ///< the price
    TextLabel* prestigeReward = nullptr;   ///< the offer's name
    GameObject* LevelUp = nullptr;         ///< holds the buy button
    GameObject* PrestigeReward = nullptr;  ///< holds the offer's name
    /// Backgrounds after the first, second, third and fourth purchase.
    const Sprite* B1 = nullptr;
    const Sprite* B2 = nullptr;
    const Sprite* B3 = nullptr;
    const Sprite* B4 = nullptr;
    GameObject* Tap5 = nullptr;
    GameObject* Tap6 = nullptr;
    GameObject* BackP = nullptr;

    int cost = 0;            ///< points
    int prestigeCount = 0;   ///< spendable points, from the counter on "PrestigeCount"
    int prestigeLevel = 0;   ///< 1 to 5

    static constexpr int kLastLevel = 5;

    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;

    void Cost();
    void Buy();

private:
    void ReadCounter();
};
