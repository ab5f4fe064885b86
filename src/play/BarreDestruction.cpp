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
    if (name == "ExplosionBarreBas") m_refs.SetActive(BarreBas, false, "BarreBas");
    else if (name == "ExplosionHautG") m_refs.SetActive(BarreHautG, false, "BarreHautG");
    else if (name == "ExplosionHautD") m_refs.SetActive(BarreHautD, false, "BarreHautD");
}
