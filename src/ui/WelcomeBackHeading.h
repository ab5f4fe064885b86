// The welcome-back panel's heading and line. On the first measurement of a new install there is
// nothing to collect yet (the panel shows 0): then it says what the saws will earn while the
// game is closed instead of welcoming the player back, and the video that would double 0 goes.
#pragma once
#include "platform/Component.h"

class TextLabel;

class WelcomeBackHeading : public Component {
public:
    TextLabel* Title = nullptr;
    TextLabel* Line = nullptr;
    /// The video button that doubles the reward, and the plain collect button's caption.
    GameObject* TwiceButton = nullptr;
    TextLabel* CollectText = nullptr;

    void Start() override;
    const ClassInfo& Info() const override;
};
