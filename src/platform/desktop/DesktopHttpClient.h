// HTTP GET on one worker thread, results posted back to the engine's main thread. Our own small
// HTTP/1.1 client over a socket (TLS for https://), so every byte a server sends is counted.
//
// Requests run one after another in the order asked. Each has 5 s in all, from the name's
// lookup to the last byte: a server that accepts and never answers, or answers one
// byte at a time, is cut off then. The whole answer, status line and headers included, may be at
// most kMaxResponseBytes and its body kMaxAnswerBytes (the time service answers with a few
// bytes; anything bigger is not it): reading stops at the first byte past either. A redirect is
// refused too. `done` always runs, on the main thread at the start of a frame, with ok = a 2xx
// answer arrived in time; every other outcome is ok = false with a one-line `error`.
//
// Proxies, as other programs take them from the environment: `http_proxy` for http:// addresses,
// `https_proxy` (or `HTTPS_PROXY`) for https:// ones (tunnelled with CONNECT), each an
// http://[user:password@]host[:port] address; `no_proxy` (or `NO_PROXY`) lists hosts asked
// directly, comma-separated: "*" for all, a name for itself and its subdomains (a leading dot
// allowed), an address for itself, each with an optional ":port". Addresses of this machine are
// always asked directly. The upper-case HTTP_PROXY is not read: a web server's CGI scripts get a
// client's "Proxy:" header under that name. A proxy's password is sent, never logged.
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
#include <optional>
#include <string>
#include <thread>
#include "platform/Services.h"

class Engine;

class DesktopHttpClient final : public HttpClient {
public:
    static constexpr size_t kMaxAnswerBytes = 4 * 1024;
    static constexpr size_t kMaxResponseBytes = 8 * 1024;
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

    /// The proxy `url` goes through, from the environment as above; nothing for a direct request.
    struct Proxy {
        std::string host;
        int port = 0;
        std::string credentials;   ///< "user:password", percent-decoded, or empty
        std::string problem;       ///< why the setting cannot be used (then no request is made)
    };
    static std::optional<Proxy> ProxyFor(const std::string& url);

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
