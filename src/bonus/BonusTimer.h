// On a bonus button: while its freeze or force runs, the seconds left on it, in a ring that
// empties as they pass. Shown from the moment the bonus takes effect until it ends (cut short
// too: a death or a level pass ends the force at once). Decoration only.
#pragma once
#include "platform/Component.h"

class TextLabel;
class UIImage;

class BonusTimer : public Component {
public:
    enum Bonus { Frozen = 0, Force = 1 };
    int bonus = Frozen;
    GameObject* Shows = nullptr;   ///< the timer's group, shown while the bonus runs
    TextLabel* uiText = nullptr;   ///< the seconds left, rounded up
    UIImage* ring = nullptr;       ///< filled in the share of the time left

    void Update() override;
    const ClassInfo& Info() const override;

    /// Seconds left, 0 when the bonus is not running.
    float left() const { return m_running ? m_left : 0; }

private:
    bool m_running = false;
    double m_start = 0;
    float m_length = 0, m_left = 0;
};
