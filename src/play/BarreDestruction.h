// On an explosion object: removes its bar at the moment the explosion animation says so.
#pragma once
#include "platform/Component.h"

class BarreDestruction : public Component {
public:
    GameObject* BarreBas = nullptr;
    GameObject* BarreHautG = nullptr;
    GameObject* BarreHautD = nullptr;

    /// Animation event of "ExplosionBarreBas", "ExplosionHautG" and "ExplosionHautD".
    void DesBarre();
    const ClassInfo& Info() const override;
};
