// HTTP GET on one worker thread (cpp-httplib), results posted back to the engine's main thread.
//
// Requests run one after another in the order asked. Each has 5 s to connect and 5 s per read;
// an answer longer than 64 KiB is cut off and reported as an error (the time service answers
// with a few bytes; anything bigger is not it). `done` always runs, on the main thread at the
// start of a frame, with ok = a 2xx answer arrived.
//
// Lifetime: destroy the client before the engine. The destructor waits for the request in
// flight (bounded by the timeouts) and drops the ones not started; their `done` never runs.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include "platform/Services.h"

class Engine;

class DesktopHttpClient final : public HttpClient {
public:
    static constexpr size_t kMaxAnswerBytes = 64 * 1024;
    static constexpr int kTimeoutSeconds = 5;

    explicit DesktopHttpClient(Engine& engine);
    ~DesktopHttpClient() override;
    DesktopHttpClient(const DesktopHttpClient&) = delete;
    DesktopHttpClient& operator=(const DesktopHttpClient&) = delete;

    void Get(const std::string& url, std::function<void(HttpResult)> done) override;

    /// The request itself, on the calling thread (the worker uses it; tests may too).
    static HttpResult Fetch(const std::string& url);

private:
    struct Request { std::string url; std::function<void(HttpResult)> done; };
    void Work();

    Engine& m_engine;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_queue;
    bool m_stop = false;
    std::thread m_worker;
};
