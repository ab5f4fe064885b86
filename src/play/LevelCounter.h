// Owns the current level for the whole game (read from the store, never below 1) and shows it.
#pragma once
#include "core/SharedState.h"
#include "platform/Component.h"

class TextLabel;

class LevelCounter : public Component, public LevelCounterState {
public:
    TextLabel* uiText = nullptr;

    /// Public: the level manager refreshes the counter when level 1 starts again.
    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;
};
