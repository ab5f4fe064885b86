// The level-pass screen's line: the level just reached, as stored when the screen first shows.
#pragma once
#include "platform/Component.h"

class TextLabel;

class LevelReached : public Component {
public:
    /// Taken from the component's own object at creation.
    TextLabel* uiText = nullptr;
    int level = 0;

    void Awake() override;
    const ClassInfo& Info() const override;
};
