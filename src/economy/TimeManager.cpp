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
    if (sharedInstance == this) sharedInstance = nullptr;
}

void TimeManager::Awake() {
    if (!sharedInstance) {
        sharedInstance = this;
    } else if (sharedInstance != this) {
        engine().Destroy(&gameObject());
        return;
    }
    gameObject().surviveSceneLoads = true;
}

void TimeManager::Start() {
    if (sharedInstance != this) return;
    log().Info("TimeManager script is Ready.");
    StartSequence(getTime().Named("getTime"));
}

TimedSequence TimeManager::getTime() {
    log().Info("connecting to php");
    HttpResult r = co_await TimeServiceRequest(engine(), _url);
    if (!r.ok) {
        log().Info("Error");
        log().Warning("time service: " + TimeAnswer::Printable(r.error.empty() ? "no answer" : r.error));
        co_return;
    }
    log().Info("got the php information");
    _timeData = r.body;
    log().Info("TimeData" + TimeAnswer::Printable(r.body));
    TimeAnswer a = TimeAnswer::Read(r.body);
    if (!a.hasParts) co_return;
    log().Info("The date is : " + TimeAnswer::Printable(a.date));
    log().Info("The time is : " + TimeAnswer::Printable(a.time));
    _currentDate = a.date;
    _currentTime = a.time;
    if (!a.hasClock()) co_return;
    currentTimeHours = *a.hours;
    currentTimeMinuts = *a.minutes;
    currentTimeSecond = *a.seconds;
}

int TimeManager::getCurrentDateNow() const { return TimeAnswer::DateNumber(_currentDate); }
