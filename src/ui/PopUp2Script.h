// Scene 3: the terms dialog again, after the player went to read the terms; only "ACCEPT",
// which leads to the personalised-ads dialog (scene 4).
#pragma once
#include "platform/Component.h"

class PopUp2Script : public Component {
public:
    void Start() override;
    const ClassInfo& Info() const override;
};
