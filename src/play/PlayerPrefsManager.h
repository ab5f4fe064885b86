// Debug buttons: move the level up or down, or erase the whole progress store.
#pragma once
#include "platform/Component.h"

class PlayerPrefsManager : public Component {
public:
    void LevelUp();
    void LevelDown();
    void Reset();
    const ClassInfo& Info() const override;
};
