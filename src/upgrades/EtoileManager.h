// A star of the menus and the prestige screen (the bonus buttons carry one too) that twinkles at
// its own pace. Only the start step is here so far: it draws the star's delay and arms the next
// wait; the screens run it again on their stars so that they twinkle out of step. The twinkle
// itself (the wait, the animator) is still to come.
#pragma once
#include "platform/Component.h"

class EtoileManager : public Component {
public:
    float time = 0;    ///< seconds between twinkles
    bool on = true;    ///< a new wait may begin

    static constexpr float kLongestDelay = 4;   ///< seconds

    /// Public: the prestige screen and the menus run it again.
    void Start() override;
    const ClassInfo& Info() const override;
};
