/*
 * Remembers the text of each reported problem, so only its first occurrence reaches the log.
 */
#include "bonus/SceneLinks.h"
#include <algorithm>

void SceneLinks::Missing(Log& log, std::string_view what) {
    if (std::find(m_reported.begin(), m_reported.end(), what) != m_reported.end()) return;
    m_reported.emplace_back(what);
    log.Error(m_owner + ": " + std::string(what));
}
