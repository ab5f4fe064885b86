// The device-clock variant of the time-away measurement: the same stored readings and "Total" as
// SaveTime2, taken from the device's UTC clock when the component starts, with no time service,
// no day change and no scene load. A player can move the device's clock; the economy therefore
// runs on SaveTime2, and this serves builds without a time service.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include "economy/TimeAway.h"
#include "platform/Component.h"

class SaveTime : public Component {
public:
    float currentTimeHours = 0, currentTimeMinuts = 0, currentTimeSecond = 0;
    float endTimeHours = 0, endTimeMinuts = 0, endTimeSecond = 0;
    float TotalTimeHours = 0, TotalTimeMinuts = 0, TotalTimeSecond = 0;
    float Total = 0;   ///< seconds
    int start = 0;

    /// Seconds since 1970-01-01 UTC; the system clock unless a test sets another.
    std::function<int64_t()> clock;

    /// The start routine: the end reading and "Total" when a start reading exists, then a new
    /// start reading.
    void Start() override;
    const ClassInfo& Info() const override;

    void Reward();

private:
    /// The device clock's time of day, and its date in days since 1970-01-01.
    ClockReading Now(int64_t* days = nullptr) const;
    /// Reward with the end reading's date.
    void Settle(std::optional<int64_t> endDays);
};
