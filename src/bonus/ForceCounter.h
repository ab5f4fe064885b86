// Shows the force bonus stock as "x<count>" and decides each frame whether the "BonusForce"
// button may be pressed.
#pragma once
#include "bonus/SceneLinks.h"
#include "platform/Component.h"
#include "platform/Math.h"

class TextLabel;

class ForceCounter : public Component {
public:
    int forceCount = 0;             ///< last read stock of "forceCount"
    GameObject* Player = nullptr;   ///< the ball
    Colour color;                   ///< ball colour during which the button stays disabled
    TextLabel* uiText = nullptr;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

private:
    SceneLinks m_links{"ForceCounter"};
};
