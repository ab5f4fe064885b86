/*
 * Describes the counter's fields by name and member pointer, in one table built once and shared by
 * all instances.
 */
#include "bonus/FrozenCounter.h"

const ClassInfo& FrozenCounter::Info() const {
    static const ClassInfo info = ClassInfo{"FrozenCounter", 0, {
        Field("frozenCount", &FrozenCounter::frozenCount),
        Field("Player", &FrozenCounter::Player),
        Field("uiText", &FrozenCounter::uiText),
        Field("color", &FrozenCounter::color),
    }, {}};
    return info;
}
