// A fetch-only time-service client: one surviving instance that asks for the date and time when
// it starts and keeps the answer's parts, changing no stored key. The economy runs on SaveTime2;
// this one serves a scene that only needs to show or log the service's time.
#pragma once
#include <string>
#include "core/SharedState.h"
#include "platform/Component.h"
#include "platform/TimedSequence.h"

class TimeManager : public Component, public TimeManagerState {
public:
    /// The time service's address (a setting).
    std::string _url;

    std::string _timeData, _currentDate, _currentTime;
    float currentTimeHours = 0, currentTimeMinuts = 0, currentTimeSecond = 0;

    ~TimeManager() override;
    void Awake() override;
    void Start() override;
    const ClassInfo& Info() const override;

    TimedSequence getTime();
    /// The date fields of the last answer joined and read as one number (0 when they are not).
    int getCurrentDateNow() const;
    std::string getCurrentTimeNow() const { return _currentTime; }
};
