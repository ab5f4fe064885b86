// A label that counts an amount up from 0 each time it is shown ("+ 765"), so a payment is
// seen arriving: over `seconds`, then it stands.
#pragma once
#include <functional>
#include <string>
#include "platform/Component.h"

class TextLabel;

class CountUp : public Component {
public:
    TextLabel* uiText = nullptr;
    std::string prefix = "+ ";
    float seconds = 0.8f;
    /// The amount to reach, read every frame (the payment may land after the label shows).
    std::function<float()> amount;

    void OnEnable() override;
    void Update() override;
    const ClassInfo& Info() const override;

private:
    void Refresh();
    float m_elapsed = 0;
};
