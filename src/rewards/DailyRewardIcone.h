// One day cell of the calendar: "Today" on the day being shown, "Claimed" on the days before it,
// the scene's own text on the days still to come.
#pragma once
#include "platform/Component.h"

class TextLabel;

class DailyRewardIcone : public Component {
public:
    int day = 1;                   ///< the cell's day, 1 to 15
    Colour orange = Colour::White();   ///< today's text colour
    Colour gris = Colour::White();     ///< the claimed days' text colour
    /// The text label on the same object, found when the cell starts.
    TextLabel* uiText = nullptr;

    void Start() override;
    const ClassInfo& Info() const override;
};
