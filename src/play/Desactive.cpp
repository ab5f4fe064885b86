/*
 * DesactiveObject deactivates the whole object that carries the component, not just the component.
 */
#include "play/Desactive.h"

const ClassInfo& Desactive::Info() const {
    static const ClassInfo info{"Desactive", 0, {}, {Method("DesactiveObject", &Desactive::DesactiveObject)}};
    return info;
}

void Desactive::DesactiveObject() { gameObject().SetActive(false); }
