// The desktop's analytics: every event becomes one JSON line, {"name": …, "time": …, "build": …}
// with the time in UTC (ISO 8601, milliseconds), appended to <data home>/zorblet/analytics.jsonl.
//
// CustomEvent only formats the line and queues it; a writer thread appends it, so a slow or
// full disk never holds a frame. At most kMaxPending lines wait: past that the oldest are
// dropped, and a line {"name": "EventsDropped", "count": N, …} comes before the next ones. A
// file that cannot be written is reported once in the debug log, on the main thread, at the next
// event. The destructor writes what is still queued before it returns.
#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include "platform/Services.h"
#include "platform/desktop/UserFolders.h"

class Log;

class DesktopAnalytics final : public Analytics {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr size_t kMaxPending = 10000;

    /// `build`: what identifies this build of the game; `clock` the wall clock (tests pass their own).
    DesktopAnalytics(Log& log, std::string path, std::string build, Clock clock = nullptr);
    ~DesktopAnalytics() override;
    DesktopAnalytics(const DesktopAnalytics&) = delete;
    DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

    void CustomEvent(const std::string& name) override;
    /// Returns once every event sent so far has been written or given up on.
    void Flush();

    const std::string& path() const { return m_path; }
    /// The line of one event, without the line break.
    static std::string Line(const std::string& name, std::chrono::system_clock::time_point at, const std::string& build);
    /// <data home>/zorblet/analytics.jsonl ("" without a home folder).
    static std::string DefaultPath(const UserFolders::Environment& env);

private:
    void Work();
    bool Append(const std::deque<std::string>& lines);
    void ReportFailure();

    Log& m_log;
    std::string m_path;
    std::string m_build;
    Clock m_clock;

    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::deque<std::string> m_pending;   // guarded by m_mutex
    size_t m_dropped = 0;                // guarded by m_mutex
    std::chrono::system_clock::time_point m_droppedAt;   // guarded by m_mutex: the first drop
    bool m_writing = false;              // guarded by m_mutex
    bool m_stop = false;                 // guarded by m_mutex
    std::string m_failure;               // guarded by m_mutex: the first write error not yet reported
    bool m_reported = false;             // main thread
    std::thread m_worker;
};
