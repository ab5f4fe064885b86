// The stored clock readings of two launches and the time away between them ("Total"), shared by
// the time-service client (SaveTime2) and the device-clock variant (SaveTime).
//
// The time away counts the whole days between the readings' dates and the time of day between
// them, so staying away longer never pays less, and is kept from 0 to 86,399 s: a welcome-back
// reward is at most a day's income. The start reading's date is stored beside its time of day as
// "currentTimeDays" (days since 1970-01-01 UTC); a store from before it was kept lacks it and is
// read as if the start reading were of the end reading's day, which gives the time of day
// forward from the start to the end reading.
#pragma once
#include <cstdint>
#include <optional>

class KeyValueStore;

/// A time of day: hours 0 to 23, minutes, seconds.
struct ClockReading {
    float hours = 0, minutes = 0, seconds = 0;
};

struct TimeAway {
    float hours = 0, minutes = 0, seconds = 0;   ///< the time-of-day differences, field by field
    float total = 0;                            ///< seconds, 0 to kMaxTotal

    static constexpr float kMaxTotal = 86399;

    /// The time away from `start` to `end`, `wholeDays` dates apart (a negative count, a clock
    /// set back, counts as none): the days and the time of day between them, the time of day
    /// taken forward when the end's is earlier on the same date, capped at kMaxTotal. Nothing when
    /// the readings cannot be compared: a field that is not a whole number in its range (hours 0
    /// to 23, minutes and seconds 0 to 59), as a damaged or older store could hold.
    static std::optional<TimeAway> Between(ClockReading start, ClockReading end, int64_t wholeDays = 0);

    /// "currentTimeHours", "currentTimeMinuts", "currentTimeSecond".
    static ClockReading ReadStart(const KeyValueStore& store);
    /// The reading and, when given, its date ("currentTimeDays").
    static void WriteStart(KeyValueStore& store, ClockReading r, std::optional<int64_t> days = std::nullopt);
    /// "currentTimeDays", or nothing when the store has none.
    static std::optional<int64_t> ReadStartDays(const KeyValueStore& store);
    /// "endTimeHours", "endTimeMinuts", "endTimeSecond".
    static ClockReading ReadEnd(const KeyValueStore& store);
    static void WriteEnd(KeyValueStore& store, ClockReading r);

    /// A measurement's end, as both clients take it: the time away from the stored start to the
    /// stored end (whose date is `endDays`, when known), stored as "Total" when the readings
    /// compare, and "start" back to 0.
    static std::optional<TimeAway> Settle(KeyValueStore& store, std::optional<int64_t> endDays = std::nullopt);

    /// "Total" as its readers use it: a stored value outside 0 to kMaxTotal, or not a number (a
    /// store written before the range was kept, or damaged), reads 0.
    static float StoredTotal(const KeyValueStore& store);
};
