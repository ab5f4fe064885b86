/*
 * Fetches the time over the network and turns it into a time away and a day change. Start launches
 * getTime, raises the waiting flags and loads the game scene without waiting; when the answer
 * arrives, getTime hands its text to Process, which works through flags, day and clock in that
 * order. With a start reading stored, Process goes on to Reward, which settles the total and calls
 * Start again for a second request. The "start" and "startDaily" keys carry the state from one
 * answer to the next.
 */
#include "economy/SaveTime2.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "economy/TimeAnswer.h"
#include "economy/TimeAway.h"
#include "economy/TimeServiceRequest.h"
#include "platform/Engine.h"

namespace {
std::string Numbers(float a, float b, float c) {
    return SceneCalls::FloatText(a) + " " + SceneCalls::FloatText(b) + " " + SceneCalls::FloatText(c);
}
}  // namespace

const ClassInfo& SaveTime2::Info() const {
    static const ClassInfo info{
        "SaveTime2", 0,
        {Field("_url", &SaveTime2::_url), Field("_timeData", &SaveTime2::_timeData),
         Field("_currentDate", &SaveTime2::_currentDate), Field("_currentTime", &SaveTime2::_currentTime),
         Field("currentDay", &SaveTime2::currentDay), Field("endDay", &SaveTime2::endDay),
         Field("currentTimeHours", &SaveTime2::currentTimeHours), Field("currentTimeMinuts", &SaveTime2::currentTimeMinuts),
         Field("currentTimeSecond", &SaveTime2::currentTimeSecond), Field("endTimeHours", &SaveTime2::endTimeHours),
         Field("endTimeMinuts", &SaveTime2::endTimeMinuts), Field("endTimeSecond", &SaveTime2::endTimeSecond),
         Field("TotalTimeHours", &SaveTime2::TotalTimeHours), Field("TotalTimeMinuts", &SaveTime2::TotalTimeMinuts),
         Field("TotalTimeSecond", &SaveTime2::TotalTimeSecond), Field("Total", &SaveTime2::Total),
         Field("start", &SaveTime2::start), Field("startDaily", &SaveTime2::startDaily),
         Field("isActive", &SaveTime2::isActive), Field("isActiveADS", &SaveTime2::isActiveADS),
         Field("X2Active", &SaveTime2::X2Active)},
        {Method("Reward", &SaveTime2::Reward)}};
    return info;
}

SaveTime2::~SaveTime2() {
    // Only the registered copy clears the pointer; a duplicate going away must leave the survivor
    // registered.
    if (sharedInstance == this) sharedInstance = nullptr;
}

void SaveTime2::Awake() { KeepOnlyCopy(sharedInstance); }

void SaveTime2::Start() {
    // The copy a later load of the loading scene builds goes at the end of the frame; until then
    // it must not send a second request nor load the game scene again.
    if (sharedInstance != this) return;
    NetworkStatus* net = engine().services.network;
    if (net && net->Reachable()) {
        log().Info("TimeManager script is Ready.");
        StartSequence(getTime().Named("getTime"));
        // Process has to run after these writes, since it sets isActive and X2Active back to 0 and
        // its zeros would otherwise be overwritten. Offline, the flags are left alone.
        isActive = 2;
        X2Active = 2;
        isActiveADS = 2;
        store().WriteInt("isActive", isActive);
        store().WriteInt("X2Active", X2Active);
        store().WriteInt("isActiveADS", isActiveADS);
    } else {
        log().Info("Error. Check internet connection!");
    }
    engine().LoadScene(kGameScene);
}

TimedSequence SaveTime2::getTime() {
    log().Info("connecting to php");
    HttpResult r = co_await TimeServiceRequest(engine(), _url);
    if (!r.ok) {
        // Process is skipped on failure, so isActive and X2Active keep the 2 set by Start.
        LogTimeServiceFailure(log(), r);
        co_return;
    }
    Process(r.body);
}

void SaveTime2::Process(const std::string& text) {
    KeyValueStore& s = store();
    _timeData = text;
    TimeAnswer a = ReadTimeServiceAnswer(log(), text);
    if (!a.hasParts) return;
    _currentDate = a.date;
    _currentTime = a.time;

    // Lowered as soon as the text has two parts, even if the date or time proves unreadable:
    // "02-30-2024/10:00:00" clears both flags and stops at the day test below.
    isActive = 0;
    X2Active = 0;
    s.WriteInt("isActive", isActive);
    s.WriteInt("X2Active", X2Active);
    start = s.ReadInt("start");
    startDaily = s.ReadInt("startDaily");

    if (!a.day) return;
    currentDay = endDay = float(*a.day);
    if (startDaily == 0) {
        s.WriteFloat("currentDay", currentDay);
        s.WriteInt("startDaily", 1);
    } else if (s.ReadFloat("currentDay") != endDay) {
        // Any other day number, greater or smaller (a new month), is a new day.
        s.WriteInt("DailyReward", 1);
        // Stored so that the same day counts once: with 17 stored, an answer for the 18th raises
        // "DailyReward", and a second answer that day finds 18 and does not.
        s.WriteFloat("currentDay", endDay);
    }

    if (!a.hasClock()) return;
    ClockReading now{float(*a.hours), float(*a.minutes), float(*a.seconds)};
    if (start == 0) {
        currentTimeHours = now.hours;
        currentTimeMinuts = now.minutes;
        currentTimeSecond = now.seconds;
        TimeAway::WriteStart(s, now, a.days);
        s.WriteInt("start", 1);
        log().Info(Numbers(now.hours, now.minutes, now.seconds));
    } else if (start == 1) {
        endTimeHours = now.hours;
        endTimeMinuts = now.minutes;
        endTimeSecond = now.seconds;
        TimeAway::WriteEnd(s, now);
        log().Info(Numbers(now.hours, now.minutes, now.seconds));
        // Set before Reward, which passes the date on and clears it, so that a Reward call from
        // elsewhere settles without an old date.
        m_endDays = a.days;
        Reward();
    }
}

void SaveTime2::Reward() {
    std::optional<int64_t> endDays = m_endDays;
    m_endDays.reset();
    if (auto away = TimeAway::Settle(store(), endDays)) {
        TotalTimeHours = away->hours;
        TotalTimeMinuts = away->minutes;
        TotalTimeSecond = away->seconds;
        Total = away->total;
        log().Info(SceneCalls::FloatText(Total));
    }
    start = 0;
    Start();
}

int SaveTime2::getCurrentDateNow() const { return TimeAnswer::DateNumber(_currentDate); }
