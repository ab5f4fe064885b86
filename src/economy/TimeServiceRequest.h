// One GET to the time service, awaited by a timed sequence:
//   HttpResult r = co_await TimeServiceRequest(engine(), _url);
// The request runs in the background (the engine's HTTP client); the sequence resumes on the
// main thread in the first frame after the answer or the failure. Without an HTTP client the
// result is a failure at once. The answer is kept alive here, so the sequence's owner may go.
#pragma once
#include <memory>
#include <string>
#include "platform/Services.h"
#include "platform/TimedSequence.h"
#include "economy/TimeAnswer.h"

class Engine;
class Log;

/// The log lines both time clients write for a failed request.
void LogTimeServiceFailure(Log& log, const HttpResult& r);
/// The log lines both time clients write for an answer, and the answer read.
TimeAnswer ReadTimeServiceAnswer(Log& log, const std::string& body);

class TimeServiceRequest {
public:
    TimeServiceRequest(Engine& engine, const std::string& url);

    bool await_ready() const noexcept { return m_state->wait->done; }
    void await_suspend(TimedSequence::Handle h) const noexcept { h.promise().external = m_state->wait; }
    HttpResult await_resume() const { return m_state->result; }

private:
    struct State {
        std::shared_ptr<ExternalWait> wait = std::make_shared<ExternalWait>();
        HttpResult result;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
