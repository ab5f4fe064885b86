#include "economy/TimeAway.h"
#include <cmath>
#include "core/ProgressStore.h"

std::optional<TimeAway> TimeAway::Between(ClockReading c, ClockReading e) {
    for (float v : {c.hours, c.minutes, c.seconds, e.hours, e.minutes, e.seconds})
        if (!std::isfinite(v)) return std::nullopt;
    TimeAway t;
    t.hours = e.hours >= c.hours ? e.hours - c.hours : e.hours + (24 - c.hours);
    t.minutes = e.minutes - c.minutes;
    t.seconds = e.seconds - c.seconds;
    // 32-bit float arithmetic, in this order: the stored figure is exactly this.
    t.total = t.seconds + (t.hours * 3600.f + t.minutes * 60.f);
    // Same hour, earlier minute or second: the end reading is on a later day.
    if (t.total < 0) t.total += 86400.f;
    // Finite readings far outside a day can still overflow: not a time away either.
    if (!std::isfinite(t.total)) return std::nullopt;
    return t;
}

ClockReading TimeAway::ReadStart(const KeyValueStore& s) {
    return {s.ReadFloat("currentTimeHours"), s.ReadFloat("currentTimeMinuts"), s.ReadFloat("currentTimeSecond")};
}

void TimeAway::WriteStart(KeyValueStore& s, ClockReading r) {
    s.WriteFloat("currentTimeHours", r.hours);
    s.WriteFloat("currentTimeMinuts", r.minutes);
    s.WriteFloat("currentTimeSecond", r.seconds);
}

ClockReading TimeAway::ReadEnd(const KeyValueStore& s) {
    return {s.ReadFloat("endTimeHours"), s.ReadFloat("endTimeMinuts"), s.ReadFloat("endTimeSecond")};
}

std::optional<TimeAway> TimeAway::Settle(KeyValueStore& s) {
    std::optional<TimeAway> away = Between(ReadStart(s), ReadEnd(s));
    if (away) s.WriteFloat("Total", away->total);
    s.WriteInt("start", 0);
    return away;
}

void TimeAway::WriteEnd(KeyValueStore& s, ClockReading r) {
    s.WriteFloat("endTimeHours", r.hours);
    s.WriteFloat("endTimeMinuts", r.minutes);
    s.WriteFloat("endTimeSecond", r.seconds);
}
