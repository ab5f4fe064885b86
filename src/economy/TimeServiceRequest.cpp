#include "economy/TimeServiceRequest.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Printable.h"

void LogTimeServiceFailure(Log& log, const HttpResult& r) {
    // The main screen says so (TimeServiceNotice): no income while away without it.
    SaveTime2State::timeServiceMissing = true;
    log.Info("Error");
    log.Warning("time service: " + Printable(r.error.empty() ? "no answer" : r.error));
}

TimeAnswer ReadTimeServiceAnswer(Log& log, const std::string& body) {
    log.Info("got the php information");
    log.Info("TimeData" + Printable(body, 256));
    TimeAnswer a = TimeAnswer::Read(body);
    if (a.hasClock()) SaveTime2State::timeServiceMissing = false;
    if (a.hasParts) {
        log.Info("The date is : " + Printable(a.date, 256));
        log.Info("The time is : " + Printable(a.time, 256));
    }
    return a;
}

TimeServiceRequest::TimeServiceRequest(Engine& engine, const std::string& url) {
    HttpClient* http = engine.services.http;
    if (!http) {
        m_state->result.error = "no HTTP client";
        // Marked done before anyone awaits, so await_ready is true and the sequence carries on
        // without suspending.
        m_state->wait->done = true;
        return;
    }
    // `done` runs on the main thread; the state outlives whoever waits for it.
    http->Get(url, [state = m_state](HttpResult r) {
        // The result must be in place before done is set, since done is what lets the waiting
        // sequence read it.
        state->result = std::move(r);
        state->wait->done = true;
    });
}
