// HTTP GET on one worker thread (cpp-httplib), results posted back to the engine's main thread.
//
// Requests run one after another in the order asked. Each has 5 s in all, from the first
// connection attempt to the last byte: a server that accepts and never answers, or answers one
// byte at a time, is cut off then. An answer longer than 4 KiB is refused (the time service
// answers with a few bytes; anything bigger is not it), and so is a redirect. `done` always
// runs, on the main thread at the start of a frame, with ok = a 2xx answer arrived in time;
// every other outcome is ok = false with a one-line `error`.
//
// Lifetime: destroy the client before the engine. The destructor cuts the request in flight
// short (within a few hundredths of a second) and drops the ones not started; their `done`
// never runs.
#pragma once
#include <atomic>
#include <chrono>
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
    static constexpr size_t kMaxAnswerBytes = 4 * 1024;
    static constexpr std::chrono::milliseconds kTimeout{5000};

    /// `timeout`: each request's whole budget (tests shorten it).
    explicit DesktopHttpClient(Engine& engine, std::chrono::milliseconds timeout = kTimeout);
    ~DesktopHttpClient() override;
    DesktopHttpClient(const DesktopHttpClient&) = delete;
    DesktopHttpClient& operator=(const DesktopHttpClient&) = delete;

    void Get(const std::string& url, std::function<void(HttpResult)> done) override;

    /// The request itself, on the calling thread, over within `timeout` (or soon after
    /// `*cancel` turns true). The worker uses it; tests may too.
    static HttpResult Fetch(const std::string& url, std::chrono::milliseconds timeout = kTimeout,
                            const std::atomic<bool>* cancel = nullptr);

private:
    struct Request { std::string url; std::function<void(HttpResult)> done; };
    void Work();

    Engine& m_engine;
    std::chrono::milliseconds m_timeout;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_queue;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};
