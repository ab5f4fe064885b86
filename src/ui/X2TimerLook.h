// The double-income timer on the main screen, greyed while there is no double income left: a
// bright "00:00:00" read as a running timer. Lit again as soon as the stored time is above 0.
#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/Math.h"

class TextLabel;
class UIImage;

class X2TimerLook : public Component {
public:
    std::vector<UIImage*> Images;   ///< the pill and its icon
    TextLabel* Time = nullptr;
    Colour lit = Colour::White();
    Colour timeLit = Colour::White();
    Colour greyed{0.55f, 0.55f, 0.62f, 0.55f};

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
