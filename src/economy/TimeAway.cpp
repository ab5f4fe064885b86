/*
 * Turns two stored clock readings into one capped number of seconds and keeps it in the store.
 * Settle reads both readings back, hands them to Between with the days between their dates, and
 * stores the outcome as "Total", so WriteStart and WriteEnd must have run first. StoredTotal is
 * the reading side, which the double-income timer charges from.
 */
#include "economy/TimeAway.h"
#include <cmath>
#include "store/ProgressStore.h"

namespace {
constexpr const char* kStartDays = "currentTimeDays";

// Fractions are refused as well as values out of range, so the integer sums in Between lose
// nothing.
bool Whole(float v, float max) { return std::isfinite(v) && v >= 0 && v <= max && std::floor(v) == v; }
bool InDay(ClockReading r) { return Whole(r.hours, 23) && Whole(r.minutes, 59) && Whole(r.seconds, 59); }
}  // namespace

std::optional<TimeAway> TimeAway::Between(ClockReading c, ClockReading e, int64_t wholeDays) {
    if (!InDay(c) || !InDay(e)) return std::nullopt;
    TimeAway t;
    t.hours = e.hours >= c.hours ? e.hours - c.hours : e.hours + (24 - c.hours);
    // Minutes and seconds stay signed: 23:50 to 01:10 gives 2 h and -40 min, while the total comes
    // out as 4800 s.
    t.minutes = e.minutes - c.minutes;
    t.seconds = e.seconds - c.seconds;
    int64_t ofDay = int64_t(e.hours * 3600 + e.minutes * 60 + e.seconds) - int64_t(c.hours * 3600 + c.minutes * 60 + c.seconds);
    // More than a day's worth of days makes no difference past the cap.
    int64_t days = wholeDays < 0 ? 0 : wholeDays > 2 ? 2 : wholeDays;
    // ofDay is never below -86399, so two days already pass the cap. One day from 23:00 to 01:00
    // gives 86400 - 79200 = 7200 s.
    int64_t total = days * 86400 + ofDay;
    // The same date, an earlier time of day: the end reading is on a later day.
    if (total < 0) total += 86400;
    t.total = float(total < int64_t(kMaxTotal) ? total : int64_t(kMaxTotal));
    return t;
}

ClockReading TimeAway::ReadStart(const KeyValueStore& s) {
    return {s.ReadFloat("currentTimeHours"), s.ReadFloat("currentTimeMinuts"), s.ReadFloat("currentTimeSecond")};
}

void TimeAway::WriteStart(KeyValueStore& s, ClockReading r, std::optional<int64_t> days) {
    s.WriteFloat("currentTimeHours", r.hours);
    s.WriteFloat("currentTimeMinuts", r.minutes);
    s.WriteFloat("currentTimeSecond", r.seconds);
    // INT32_MIN is refused because ReadStartDays takes it to mean that no date is stored.
    if (days && *days > INT32_MIN && *days <= INT32_MAX) s.WriteInt(kStartDays, int32_t(*days));
}

std::optional<int64_t> TimeAway::ReadStartDays(const KeyValueStore& s) {
    int32_t v = s.ReadInt(kStartDays, INT32_MIN);
    if (v == INT32_MIN) return std::nullopt;
    return v;
}

ClockReading TimeAway::ReadEnd(const KeyValueStore& s) {
    return {s.ReadFloat("endTimeHours"), s.ReadFloat("endTimeMinuts"), s.ReadFloat("endTimeSecond")};
}

void TimeAway::WriteEnd(KeyValueStore& s, ClockReading r) {
    s.WriteFloat("endTimeHours", r.hours);
    s.WriteFloat("endTimeMinuts", r.minutes);
    s.WriteFloat("endTimeSecond", r.seconds);
}

std::optional<TimeAway> TimeAway::Settle(KeyValueStore& s, std::optional<int64_t> endDays) {
    std::optional<int64_t> startDays = ReadStartDays(s);
    // Without either date (an older store, or no answer's date) the start reads as of the end's day.
    int64_t wholeDays = startDays && endDays ? *endDays - *startDays : 0;
    std::optional<TimeAway> away = Between(ReadStart(s), ReadEnd(s), wholeDays);
    // Readings that do not compare leave the earlier "Total" as it was; "start" goes back to 0
    // either way.
    if (away) s.WriteFloat("Total", away->total);
    s.WriteInt("start", 0);
    return away;
}

float TimeAway::StoredTotal(const KeyValueStore& s) {
    float total = s.ReadFloat("Total");
    return std::isfinite(total) && total >= 0 && total <= kMaxTotal ? total : 0.f;
}
