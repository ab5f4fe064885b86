// On a canvas of hints (the tutorial's): the canvas is neither drawn nor touched while any of
// the full screens is up, so no hint or pointer sits on a screen that does not concern it. Its
// objects keep their state and come back as they were when the screens close.
#pragma once
#include <vector>
#include "platform/Component.h"

class HideUnderScreens : public Component {
public:
    /// The full screens (level passed, reward, second life, …).
    std::vector<GameObject*> Screens;

    void Update() override;
    const ClassInfo& Info() const override;
};
