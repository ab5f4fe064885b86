// Shows the freeze bonus stock as "x<count>" and decides each frame whether the "BonusFrozen"
// button may be pressed.
#pragma once
#include "bonus/SceneLinks.h"
#include "platform/Component.h"
#include "platform/Math.h"

class TextLabel;

class FrozenCounter : public Component {
public:
    int frozenCount = 0;            ///< last read stock of "frozenCount"
    GameObject* Player = nullptr;   ///< the ball
    TextLabel* uiText = nullptr;
    Colour color;                   ///< ball colour during which the button stays disabled

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

private:
    SceneLinks m_links{"FrozenCounter"};
};
