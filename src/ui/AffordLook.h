// On an upgrade's buy button: dims the button while the balance does not reach its price, so a
// player sees which upgrades are within reach before pressing. The button stays pressable (a
// press still says nothing is bought, as it always did).
#pragma once
#include <string>
#include "platform/Component.h"
#include "platform/Math.h"

class AffordLook : public Component {
public:
    /// The stored price ("costBall"), or empty for the fixed `price`.
    std::string priceKey;
    float price = 0;
    /// The balance it is paid from: "coinsCount" (a float) or "gemsCount" (an integer).
    std::string balanceKey = "coinsCount";
    Colour affordable = Colour::White();
    Colour tooDear{0.42f, 0.42f, 0.50f, 1};

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

    bool CanAfford() const;
};
