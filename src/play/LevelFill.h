// The level progress bar: fills as the active bars lose health; bars absent from the level
// have their gauges hidden and count for nothing.
#pragma once
#include "core/SharedState.h"
#include "platform/Component.h"

class UIImage;

class LevelFill : public Component, public LevelFillState {
public:
    UIImage* levelBar = nullptr;
    GameObject* BarreB = nullptr;
    GameObject* BarreD = nullptr;
    GameObject* BarreG = nullptr;
    GameObject* BarreHealthG = nullptr;
    GameObject* BarreHealthB = nullptr;
    GameObject* BarreHealthD = nullptr;
    UIImage* BarreHealthG1 = nullptr;
    UIImage* BarreHealthB1 = nullptr;
    UIImage* BarreHealthD1 = nullptr;

    /// The full bar health read at creation.
    float maxHealth1 = 0;

    /// Public: the prestige reset runs it again.
    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;

private:
    // The arguments are fields of this component (a missing one is reported by name).
    bool Active(GameObject* const& bar);
    void HideGauge(GameObject* const& gauge, UIImage* const& image);
};
