// The time-service client of the loading scene: at every launch it asks the web time service for
// the date and time, raises the waiting flags, loads the game scene, and when the answers come
// turns them into the time away ("Total") and the day change ("DailyReward").
//
// Lifecycle: one instance survives scene loads (a second one, built by a later load of the
// loading scene, destroys itself and does nothing). Its start routine runs when it starts and
// again after the first answer of a launch has been turned into "Total"; each run sends one
// request (with internet) and loads the game scene. The requests run in the background and
// resume `getTime` on the main thread.
//
// An answer that is short of a piece, or whose piece is not a number in its range (a real
// date, a time of day), stops at the step that needs it; the steps before it stay done (see
// getTime). A failed request changes nothing.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "core/SharedState.h"
#include "platform/Component.h"
#include "platform/TimedSequence.h"

struct TimeAnswer;

class SaveTime2 : public Component, public SaveTime2State {
public:
    /// The time service's address (a setting): an HTTP address of "getdate.php".
    std::string _url;

    std::string _timeData;      ///< the last answer text
    std::string _currentDate;   ///< its date part
    std::string _currentTime;   ///< its time part
    float currentDay = 0, endDay = 0;
    float currentTimeHours = 0, currentTimeMinuts = 0, currentTimeSecond = 0;
    float endTimeHours = 0, endTimeMinuts = 0, endTimeSecond = 0;
    float TotalTimeHours = 0, TotalTimeMinuts = 0, TotalTimeSecond = 0;
    float Total = 0;            ///< seconds
    int start = 0, startDaily = 0, isActive = 0, isActiveADS = 0, X2Active = 0;

    static constexpr int kGameScene = 2;

    ~SaveTime2() override;
    void Awake() override;
    /// The start routine: a request when online, the waiting flags, the game scene.
    void Start() override;
    const ClassInfo& Info() const override;

    /// One request and what its answer changes.
    TimedSequence getTime();
    /// "Total" from the stored readings, then the second request of the launch.
    void Reward();
    /// The three date fields of the last answer joined and read as one number (0 when they are not).
    int getCurrentDateNow() const;
    std::string getCurrentTimeNow() const { return _currentTime; }

private:
    void Process(const std::string& text);

    /// The date of the end reading being settled, days since 1970-01-01.
    std::optional<int64_t> m_endDays;
};
