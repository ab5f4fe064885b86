/*
 * Get queues a request, and one worker takes them in turn, runs Fetch and posts the outcome to the
 * engine. Fetch does the blocking work under a Watchdog, a second thread that stops the client at
 * the deadline or on cancellation. m_stop serves both as the worker's exit signal and as the
 * cancel flag of the request in flight.
 */
#include "platform/desktop/DesktopHttpClient.h"
#include <cctype>
#include <httplib.h>
#include "platform/Engine.h"

namespace {
using Clock = std::chrono::steady_clock;

// Cuts a request short at its deadline, or when the client is going away. httplib's stop() is
// the one call that may come from another thread; it is repeated because a request still
// connecting has no socket to shut yet.
class Watchdog {
public:
    Watchdog(httplib::Client& client, Clock::time_point deadline, const std::atomic<bool>* cancel)
        : m_thread([this, &client, deadline, cancel] {
              std::unique_lock lock(m_mutex);
              while (!m_done) {
                  if (Clock::now() >= deadline || (cancel && *cancel)) {
                      m_fired = true;
                      client.stop();
                  }
                  // Waiting releases the mutex, so Finish can set m_done. Without a wake-up the
                  // loop looks again every 20 ms, which bounds how late a deadline or cancel is
                  // noticed.
                  m_wake.wait_for(lock, std::chrono::milliseconds(20));
              }
          }) {}
    ~Watchdog() { Finish(); }
    /// Ends the watch; true when it had to cut the request short.
    bool Finish() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
        // Read after the join, when the thread can no longer change it.
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_fired = false;
    // Declared last: the thread starts in the initialiser list and uses the mutex and flags above
    // at once.
    std::thread m_thread;
};
}  // namespace

DesktopHttpClient::DesktopHttpClient(Engine& engine, std::chrono::milliseconds timeout)
    : m_engine(engine), m_timeout(timeout) {}

DesktopHttpClient::~DesktopHttpClient() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void DesktopHttpClient::Get(const std::string& url, std::function<void(HttpResult)> done) {
    {
        std::lock_guard lock(m_mutex);
        // The worker starts with the first request, so a client that is never used has no thread;
        // the destructor checks joinable for that case.
        if (!m_worker.joinable()) m_worker = std::thread([this] { Work(); });
        m_queue.push_back({url, std::move(done)});
    }
    m_wake.notify_one();
}

void DesktopHttpClient::Work() {
    for (;;) {
        Request r;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop) return;
            r = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Runs without the lock, so Get can queue more while the network is slow.
        HttpResult result = Fetch(r.url, m_timeout, &m_stop);
        // Held through Post: the destructor either sets m_stop before the check, and nothing is
        // posted, or waits until the post is done.
        std::lock_guard lock(m_mutex);
        if (m_stop) return;   // the engine may be going away: deliver nothing
        if (r.done) m_engine.Post([done = std::move(r.done), result = std::move(result)] { done(result); });
    }
}

HttpResult DesktopHttpClient::Fetch(const std::string& url, std::chrono::milliseconds timeout,
                                    const std::atomic<bool>* cancel) {
    Clock::time_point deadline = Clock::now() + timeout;
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0))
        return HttpResult::Failure("not an http(s) address: " + url.substr(0, 200));
    size_t pathStart = url.find_first_of("/?#", schemeEnd + 3);
    std::string origin = pathStart == std::string::npos ? url : url.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (path[0] != '/') path = "/" + path;
    if (origin.size() <= schemeEnd + 3) return HttpResult::Failure("no host in " + url.substr(0, 200));
    httplib::Client client(origin);
    if (!client.is_valid()) return HttpResult::Failure("unusable address " + origin.substr(0, 200));
    // Each phase may take the whole budget; the watchdog holds them all to it together.
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
    // Seconds and the rest in microseconds are passed apart: 1500 ms becomes 1 and 500000.
    client.set_connection_timeout(us / 1000000, us % 1000000);
    client.set_read_timeout(us / 1000000, us % 1000000);
    client.set_write_timeout(us / 1000000, us % 1000000);
    client.set_follow_location(false);
    client.set_keep_alive(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client.enable_server_certificate_verification(true);
#endif
    bool tooLong = false;
    std::string body;
    Watchdog watch(client, deadline, cancel);
    httplib::Result res = client.Get(path, [&](const char* data, size_t length) {
        // Checked before appending, so body never exceeds the limit; returning false makes httplib
        // abandon the transfer.
        if (body.size() + length > kMaxAnswerBytes) { tooLong = true; return false; }
        body.append(data, length);
        return true;
    });
    // A read timeout that fires together with the deadline is the deadline too.
    bool cut = watch.Finish() || Clock::now() >= deadline;
    // The specific causes come first, since an abandoned or stopped transfer also leaves res
    // without a response and would read as a plain request failure.
    if (tooLong) return HttpResult::Failure("answer longer than 4 KiB refused");
    if (cut && cancel && *cancel) return HttpResult::Failure("cancelled");
    if (cut) return HttpResult::Failure("no complete answer within " + std::to_string(timeout.count()) + " ms");
    if (!res) return HttpResult::Failure("request failed (" + httplib::to_string(res.error()) + ")");
    if (res->status >= 300 && res->status < 400) {
        HttpResult refused = HttpResult::Failure("redirect refused (HTTP " + std::to_string(res->status) + ")");
        refused.status = res->status;
        return refused;
    }
    return HttpResult::Answer(res->status, std::move(body));
}
