/*
 * Log lines are stored under running numbers that survive trimming, with m_written equal to
 * m_first plus the lines held.
 */
#include "platform/Log.h"
#include <cstdio>

void Log::Write(LogLevel level, std::string_view text) {
    if (!Enabled(level)) return;
    if (m_lines.size() >= keep && !m_lines.empty()) {
        // Dropping half at once makes the costly front erase rare: at 4096 lines, 2048 go.
        size_t drop = m_lines.size() / 2;
        m_lines.erase(m_lines.begin(), m_lines.begin() + long(drop));
        m_first += drop;
    }
    m_lines.push_back({level, std::string(text)});
    ++m_written;
    if (echo) {
        static const char* kNames[] = {"info", "warning", "error"};
        std::fprintf(stderr, "[%s] %.*s\n", kNames[int(level)], int(text.size()), text.data());
    }
    if (onLine) onLine(m_lines.back());
}

const Log::Line* Log::LineAt(size_t n) const {
    if (n < m_first || n >= m_written) return nullptr;
    return &m_lines[n - m_first];
}
