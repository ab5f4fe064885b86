#include "economy/TimeServiceRequest.h"
#include "platform/Engine.h"

TimeServiceRequest::TimeServiceRequest(Engine& engine, const std::string& url) {
    HttpClient* http = engine.services.http;
    if (!http) {
        m_state->result.error = "no HTTP client";
        m_state->wait->done = true;
        return;
    }
    // `done` runs on the main thread; the state outlives whoever waits for it.
    http->Get(url, [state = m_state](HttpResult r) {
        state->result = std::move(r);
        state->wait->done = true;
    });
}
