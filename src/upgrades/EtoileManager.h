// A star of the menus and the prestige screen (the bonus buttons carry one too) that twinkles at
// its own pace: `time` seconds after each twinkle began waiting, its animator is switched on;
// the twinkle clip switches it off again at its end through the event `Etoile`. The delay is
// drawn when the component starts; the screens run the start step again on their stars, so
// that every star gets a new delay and the stars of a screen twinkle out of step.
#pragma once
#include "platform/Component.h"
#include "platform/TimedSequence.h"

class EtoileManager : public Component {
public:
    float time = 0;    ///< seconds between twinkles
    bool on = true;    ///< a new wait may begin

    static constexpr float kLongestDelay = 4;   ///< seconds

    /// Public: the prestige screen and the menus run it again.
    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

    /// The twinkle clip's end event: the animator goes off until the next wait is over.
    void Etoile();

private:
    TimedSequence StartE();
};
