// Keeps a group of UI elements at the bottom edge of the screen: on a screen taller than 9:16
// the reference screen is centred with room below it, and what is laid out along its bottom
// (the menu bar) would float above the edge. The group moves down by that room.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

class AnchorToBottom : public Component {
public:
    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

private:
    Vector3 m_base{};
    bool m_haveBase = false;
};
