/*
 * Lists the lightning counter's fields by name, inherited ones included, since BonusCounter has no
 * Info of its own.
 */
#include "bonus/EclairCounter.h"

const ClassInfo& EclairCounter::Info() const {
    static const ClassInfo info = ClassInfo{"EclairCounter", 0, {
        Field("eclairCount", &EclairCounter::eclairCount),
        Field("Player", &EclairCounter::Player),
        Field("uiText", &EclairCounter::uiText),
        Field("color", &EclairCounter::color),
    }, {}};
    return info;
}
