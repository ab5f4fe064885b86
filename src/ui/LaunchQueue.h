// The screens a launch opens by itself (the daily calendar, the second daily reward, the
// welcome-back reward, the contest) open one at a time: whichever of them its opener shows while
// another is up waits, hidden, and opens when the one above it closes. `Screens` is the order
// they come in; the first frame of a scene takes the first of those its openers showed.
//
// It sits on an object that is never hidden (the main camera), so it watches across runs and
// menus; the screens' openers are left as they are.
#pragma once
#include <vector>
#include "platform/Component.h"

class LaunchQueue : public Component {
public:
    /// In the order they open.
    std::vector<GameObject*> Screens;

    void Update() override;
    const ClassInfo& Info() const override;

    /// The screen up now, or nullptr.
    GameObject* current() const { return m_current; }

private:
    GameObject* m_current = nullptr;
    std::vector<GameObject*> m_waiting;   // in the order of Screens
};
