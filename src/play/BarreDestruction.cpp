/*
 * One handler serves three explosion objects: DesBarre compares its own object's name with three
 * fixed names and deactivates the bar field paired with the match. Any other name changes nothing,
 * so renaming an explosion object cuts it off from its bar.
 */
#include "play/BarreDestruction.h"

const ClassInfo& BarreDestruction::Info() const {
    static const ClassInfo info{"BarreDestruction", 0,
                                {Field("BarreBas", &BarreDestruction::BarreBas),
                                 Field("BarreHautG", &BarreDestruction::BarreHautG),
                                 Field("BarreHautD", &BarreDestruction::BarreHautD)},
                                {Method("DesBarre", &BarreDestruction::DesBarre)}};
    return info;
}

void BarreDestruction::DesBarre() {
    const std::string& name = gameObject().name();
    if (name == "ExplosionBarreBas") SetActive(BarreBas, false);
    else if (name == "ExplosionHautG") SetActive(BarreHautG, false);
    else if (name == "ExplosionHautD") SetActive(BarreHautD, false);
}
