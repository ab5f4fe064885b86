// Shows the lightning bonus stock as "x<count>" and decides each frame whether the "BonusEclair"
// button may be pressed.
#pragma once
#include "bonus/SceneLinks.h"
#include "platform/Component.h"
#include "platform/Math.h"

class TextLabel;

class EclairCounter : public Component {
public:
    int eclairCount = 0;            ///< last read stock of "eclairCount"
    GameObject* Player = nullptr;   ///< the ball
    TextLabel* uiText = nullptr;
    Colour color;                   ///< ball colour during which the button stays disabled

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

private:
    SceneLinks m_links{"EclairCounter"};
};
