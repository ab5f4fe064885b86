/*
 * Measures the time away with the device's clock, using the "start" key as its state. At 0, Start
 * stores a start reading and sets the key to 1; at 1, it stores an end reading and calls Settle,
 * which takes the total from TimeAway and runs Start once more for the next interval. Reward
 * enters at Settle without an end date.
 */
#include "economy/SaveTime.h"
#include <chrono>
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "economy/TimeAway.h"
#include "platform/Log.h"

const ClassInfo& SaveTime::Info() const {
    static const ClassInfo info{
        "SaveTime", 0,
        {Field("currentTimeHours", &SaveTime::currentTimeHours), Field("currentTimeMinuts", &SaveTime::currentTimeMinuts),
         Field("currentTimeSecond", &SaveTime::currentTimeSecond), Field("endTimeHours", &SaveTime::endTimeHours),
         Field("endTimeMinuts", &SaveTime::endTimeMinuts), Field("endTimeSecond", &SaveTime::endTimeSecond),
         Field("TotalTimeHours", &SaveTime::TotalTimeHours), Field("TotalTimeMinuts", &SaveTime::TotalTimeMinuts),
         Field("TotalTimeSecond", &SaveTime::TotalTimeSecond), Field("Total", &SaveTime::Total),
         Field("start", &SaveTime::start)},
        {Method("Reward", &SaveTime::Reward)}};
    return info;
}

ClockReading SaveTime::Now(int64_t* days) const {
    using namespace std::chrono;
    int64_t t = clock ? clock() : duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    int64_t ofDay = t % 86400;
    // The remainder takes the sign of t, so times before 1970 need a full day added: t = -1 gives
    // 86399, day -1 and 23:59:59. For t = 90061 it is 3661, day 1 and 01:01:01.
    if (ofDay < 0) ofDay += 86400;
    if (days) *days = (t - ofDay) / 86400;
    return {float(ofDay / 3600), float(ofDay / 60 % 60), float(ofDay % 60)};
}

void SaveTime::Start() {
    KeyValueStore& s = store();
    s.WriteInt("isActive", 0);
    start = s.ReadInt("start");
    auto logReading = [this](ClockReading r) {
        log().Info(SceneCalls::FloatText(r.hours) + " " + SceneCalls::FloatText(r.minutes) + " " +
                   SceneCalls::FloatText(r.seconds));
    };
    if (start == 1) {
        int64_t days = 0;
        ClockReading now = Now(&days);
        endTimeHours = now.hours;
        endTimeMinuts = now.minutes;
        endTimeSecond = now.seconds;
        TimeAway::WriteEnd(s, now);
        logReading(now);
        Settle(days);
    } else if (start == 0) {
        int64_t days = 0;
        ClockReading now = Now(&days);
        currentTimeHours = now.hours;
        currentTimeMinuts = now.minutes;
        currentTimeSecond = now.seconds;
        TimeAway::WriteStart(s, now, days);
        logReading(now);
        // Set after the reading is written, so that a stored 1 means there is a start reading to
        // settle.
        s.WriteInt("start", 1);
    }
}

void SaveTime::Reward() { Settle(std::nullopt); }

void SaveTime::Settle(std::optional<int64_t> endDays) {
    if (auto away = TimeAway::Settle(store(), endDays)) {
        TotalTimeHours = away->hours;
        TotalTimeMinuts = away->minutes;
        TotalTimeSecond = away->seconds;
        Total = away->total;
        log().Info(SceneCalls::FloatText(Total));
    }
    // Start reloads "start" from the store, so the stored key and not this field picks the next
    // branch; were it still 1, Start and Settle would call each other without end.
    start = 0;
    Start();
}
