/*
 * Lists the force counter's fields by name; the per-frame work is inherited and reaches forceCount
 * through Count().
 */
#include "bonus/ForceCounter.h"

const ClassInfo& ForceCounter::Info() const {
    static const ClassInfo info = ClassInfo{"ForceCounter", 0, {
        Field("forceCount", &ForceCounter::forceCount),
        Field("Player", &ForceCounter::Player),
        Field("color", &ForceCounter::color),
        Field("uiText", &ForceCounter::uiText),
    }, {}};
    return info;
}
