// The bars' health: starts it from the level's full health, shows it on the gauges, sets off a
// bar's explosion when its gauge is empty and speeds the saws up as the bars weaken.
#pragma once
#include "core/SharedState.h"
#include "platform/Component.h"

class UIImage;

class BarreHealth : public Component, public BarreHealthState {
public:
    UIImage* healthBarG = nullptr;
    UIImage* healthBarB = nullptr;
    UIImage* healthBarD = nullptr;
    GameObject* ExplosionG = nullptr;
    GameObject* ExplosionB = nullptr;
    GameObject* ExplosionD = nullptr;
    GameObject* BarreG = nullptr;
    GameObject* BarreD = nullptr;
    GameObject* BarreB = nullptr;

    /// Public: other parts of the game start the bars again.
    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;

private:
    /// `bar` and `gauge` are fields of this component (a missing one is reported by name).
    void ShowGauge(GameObject* const& bar, UIImage* const& gauge, float health);
    void SpeedUpSaws();
    void SetSawSpeed(const char* objectName, float speed);
};
