// The stored clock readings of two launches and the time away between them ("Total"), shared by
// the time-service client (SaveTime2) and the device-clock variant (SaveTime).
#pragma once
#include <optional>

class KeyValueStore;

/// A time of day: hours 0 to 23, minutes, seconds.
struct ClockReading {
    float hours = 0, minutes = 0, seconds = 0;
};

struct TimeAway {
    float hours = 0, minutes = 0, seconds = 0;   ///< the differences, field by field
    float total = 0;                            ///< seconds

    /// The forward time of day from `start` to `end`, 0 to 86399 s for readings in range; whole
    /// days between them are not counted. Nothing when the readings cannot be compared (a value
    /// that is not a finite number, as a damaged store could hold).
    static std::optional<TimeAway> Between(ClockReading start, ClockReading end);

    /// "currentTimeHours", "currentTimeMinuts", "currentTimeSecond".
    static ClockReading ReadStart(const KeyValueStore& store);
    static void WriteStart(KeyValueStore& store, ClockReading r);
    /// "endTimeHours", "endTimeMinuts", "endTimeSecond".
    static ClockReading ReadEnd(const KeyValueStore& store);
    static void WriteEnd(KeyValueStore& store, ClockReading r);

    /// A measurement's end, as both clients take it: the time away from the stored start to the
    /// stored end, stored as "Total" when the readings compare, and "start" back to 0.
    static std::optional<TimeAway> Settle(KeyValueStore& store);
};
