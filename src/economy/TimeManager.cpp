/*
 * Fetches the time service's answer once at start and keeps it as raw text, as date and time
 * strings and as three clock numbers. Awake settles which copy holds sharedInstance, Start lets
 * just that one launch getTime, and getTime waits for the request and fills the fields in stages,
 * stopping at the first part it cannot read.
 */
#include "economy/TimeManager.h"
#include "economy/TimeAnswer.h"
#include "economy/TimeServiceRequest.h"
#include "platform/Engine.h"

const ClassInfo& TimeManager::Info() const {
    static const ClassInfo info{"TimeManager", 0,
                                {Field("_url", &TimeManager::_url), Field("_timeData", &TimeManager::_timeData),
                                 Field("_currentDate", &TimeManager::_currentDate),
                                 Field("_currentTime", &TimeManager::_currentTime),
                                 Field("currentTimeHours", &TimeManager::currentTimeHours),
                                 Field("currentTimeMinuts", &TimeManager::currentTimeMinuts),
                                 Field("currentTimeSecond", &TimeManager::currentTimeSecond)},
                                {}};
    return info;
}

TimeManager::~TimeManager() {
    // A surplus copy being destroyed must not clear the pointer to the surviving one.
    if (sharedInstance == this) sharedInstance = nullptr;
}

void TimeManager::Awake() { KeepOnlyCopy(sharedInstance); }

void TimeManager::Start() {
    if (sharedInstance != this) return;
    log().Info("TimeManager script is Ready.");
    StartSequence(getTime().Named("getTime"));
}

TimedSequence TimeManager::getTime() {
    log().Info("connecting to php");
    HttpResult r = co_await TimeServiceRequest(engine(), _url);
    if (!r.ok) {
        LogTimeServiceFailure(log(), r);
        co_return;
    }
    _timeData = r.body;
    TimeAnswer a = ReadTimeServiceAnswer(log(), r.body);
    if (!a.hasParts) co_return;
    _currentDate = a.date;
    _currentTime = a.time;
    // The texts are kept even when no clock could be read; the numbers then hold their previous
    // values, and the optionals below are not dereferenced.
    if (!a.hasClock()) co_return;
    currentTimeHours = float(*a.hours);
    currentTimeMinuts = float(*a.minutes);
    currentTimeSecond = float(*a.seconds);
}

int TimeManager::getCurrentDateNow() const { return TimeAnswer::DateNumber(_currentDate); }
