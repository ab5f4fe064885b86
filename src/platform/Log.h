// The debug log: three levels, lines kept for tests and the console, cheap when a level is off.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    struct Line { LogLevel level; std::string text; };

    /// Lines below this level are dropped before any formatting work.
    LogLevel minLevel = LogLevel::Info;
    /// Printed to stderr as they come (desktop runs); kept in memory either way.
    bool echo = false;
    /// How many lines are kept; older ones are dropped.
    size_t keep = 4096;

    bool Enabled(LogLevel l) const { return l >= minLevel; }
    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view t) { if (Enabled(LogLevel::Info)) Write(LogLevel::Info, t); }
    void Warning(std::string_view t) { if (Enabled(LogLevel::Warning)) Write(LogLevel::Warning, t); }
    void Error(std::string_view t) { if (Enabled(LogLevel::Error)) Write(LogLevel::Error, t); }

    const std::vector<Line>& Lines() const { return m_lines; }
    /// Total lines written since start (never shrinks), for "since the previous check" queries.
    size_t Written() const { return m_written; }
    /// The text of line number n (0-based, counted in Written()), or nullptr once dropped.
    const Line* LineAt(size_t n) const;
    void Clear() { m_lines.clear(); m_first = m_written; }

    /// Optional listener (the console, a player-facing message box).
    std::function<void(const Line&)> onLine;

private:
    std::vector<Line> m_lines;
    size_t m_written = 0;
    size_t m_first = 0;   // Written() index of m_lines[0]
};
