// The double-income timer: runs "timeLeft" down in real time, charges the time spent away once
// per clock measurement (when the time service has set "X2Active" to 0), holds the stock to
// 0…24 h and shows what is left as HH:MM:SS.
#pragma once
#include <string>
#include "platform/Component.h"

class Button;
class TextLabel;

class X2Counter : public Component {
public:
    TextLabel* uiText = nullptr;
    /// Not interactable once the timer runs out, interactable at the 24-hour cap.
    Button* button = nullptr;

    float timeLeft = 0;   ///< seconds
    float Total = 0;      ///< seconds away, as measured
    int X2Active = 2;

    static constexpr float kCapSeconds = 86400;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

    /// "02:00:00" for 7200 s: hours, minutes and seconds of the whole seconds, two digits at least.
    static std::string Label(float seconds);
};
