// The main screen's line that income while away needs the time service: shown while the last
// request to it failed (SaveTime2State::timeServiceMissing), hidden once it answers.
#pragma once
#include "platform/Component.h"

class GameObject;

class TimeServiceNotice : public Component {
public:
    GameObject* notice = nullptr;   ///< the line, shown and hidden

    static constexpr const char* kText = "Income while away needs the time service";

    void Update() override;
    const ClassInfo& Info() const override;
};
