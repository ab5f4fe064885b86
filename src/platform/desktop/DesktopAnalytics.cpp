/*
 * Turns events into JSON lines on the calling thread and hands them through m_pending to one
 * worker, which takes the whole queue at once and appends it to the file. Write errors travel back
 * through m_failure, because only the caller's side writes to the log. m_mutex guards this
 * exchange and is released during file work.
 */
#include "platform/desktop/DesktopAnalytics.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include "platform/Log.h"

DesktopAnalytics::DesktopAnalytics(Log& log, std::string path, std::string build, Clock clock)
    : m_log(log), m_path(std::move(path)), m_build(std::move(build)),
      m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {
    // Started in the body, when every member Work uses has been built.
    m_worker = std::thread([this] { Work(); });
}

DesktopAnalytics::~DesktopAnalytics() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // The worker leaves its loop only when the queue is empty, so this join waits for the
    // remaining lines to be tried.
    m_wake.notify_one();
    m_worker.join();
}

std::string DesktopAnalytics::DefaultPath(const UserFolders::Environment& env) {
    std::string data = UserFolders::DataHome(env);
    return data.empty() ? "" : data + "/zorblet/analytics.jsonl";
}

std::string DesktopAnalytics::Line(const std::string& name, std::chrono::system_clock::time_point at, const std::string& build) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(at.time_since_epoch()).count();
    // Division truncates towards zero, so times before 1970 need rounding down: -1 ms gives second
    // -1 and 999 ms, not second 0 and -1 ms.
    std::time_t seconds = std::time_t(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    int millis = int(((ms % 1000) + 1000) % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[40];
    size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(stamp + n, sizeof stamp - n, ".%03dZ", millis);
    // An event name is the game's own text, but a text that is not UTF-8 must still give a line
    // of valid JSON: bad bytes become U+FFFD.
    nlohmann::json line = {{"name", name}, {"time", stamp}, {"build", build}};
    // Indent -1 keeps the object on one line, which the one-event-per-line file depends on.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {
// Says how many events were lost to a full queue, in the same shape as an event.
std::string DroppedLine(size_t count, std::chrono::system_clock::time_point since, const std::string& build) {
    nlohmann::json line = nlohmann::json::parse(DesktopAnalytics::Line("EventsDropped", since, build));
    line["count"] = count;
    return line.dump();
}
}  // namespace

void DesktopAnalytics::CustomEvent(const std::string& name) {
    std::string line = Line(name, m_clock(), m_build);
    {
        std::lock_guard lock(m_mutex);
        // The queue grows only while the worker is busy with an earlier batch. With 10000 lines
        // waiting, three more events push out the three oldest and m_dropped becomes 3; the time
        // kept is that of the first loss.
        if (m_pending.size() >= kMaxPending) {
            m_pending.pop_front();
            if (m_dropped++ == 0) m_droppedAt = m_clock();
        }
        m_pending.push_back(std::move(line));
    }
    m_wake.notify_one();
    ReportFailure();
}

void DesktopAnalytics::Flush() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the worker empties it before writing, so m_writing covers the
    // batch still on its way to disk.
    m_idle.wait(lock, [&] { return m_pending.empty() && !m_writing; });
    lock.unlock();
    ReportFailure();
}

void DesktopAnalytics::ReportFailure() {
    std::string failure;
    {
        std::lock_guard lock(m_mutex);
        failure.swap(m_failure);
    }
    // Later failures are taken out of m_failure too, but only the first is logged.
    if (failure.empty() || m_reported) return;
    m_reported = true;
    m_log.Warning("Analytics events cannot be written (" + failure + "); they are dropped");
}

void DesktopAnalytics::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_pending.empty(); });
        if (m_pending.empty()) break;   // stopping with nothing left
        std::deque<std::string> batch;
        batch.swap(m_pending);
        size_t dropped = std::exchange(m_dropped, 0);
        // Set before the lock is released, so Flush cannot see an empty queue and take the batch
        // for written.
        m_writing = true;
        lock.unlock();
        if (dropped > 0) batch.push_front(DroppedLine(dropped, m_droppedAt, m_build));
        bool ok = Append(batch);
        lock.lock();
        m_writing = false;
        if (!ok && m_failure.empty()) m_failure = m_path.empty() ? "no data folder" : m_path + ": " + std::strerror(errno);
        m_idle.notify_all();
    }
    m_idle.notify_all();
}

bool DesktopAnalytics::Append(const std::deque<std::string>& lines) {
    if (m_path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
    std::FILE* f = std::fopen(m_path.c_str(), "ab");
    if (!f) return false;
    bool ok = true;
    for (const std::string& l : lines) {
        // After the first failed write the remaining lines are skipped; the batch is not tried
        // again.
        ok = ok && std::fwrite(l.data(), 1, l.size(), f) == l.size() && std::fputc('\n', f) != EOF;
    }
    ok = std::fflush(f) == 0 && ok;
    // fclose stands first so that the file is closed even when an earlier write failed.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
