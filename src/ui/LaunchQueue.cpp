#include "ui/LaunchQueue.h"
#include <algorithm>

const ClassInfo& LaunchQueue::Info() const {
    static const ClassInfo info{"LaunchQueue", 0, {Field("Screens", &LaunchQueue::Screens)}, {}};
    return info;
}

void LaunchQueue::Update() {
    if (m_current && (m_current->destroyed() || !m_current->activeSelf())) m_current = nullptr;
    if (!m_current) {
        // The first in the list's order of those shown or waiting opens (one its opener has
        // shown already stays as it is).
        for (GameObject* s : Screens) {
            if (!s) continue;
            auto waiting = std::find(m_waiting.begin(), m_waiting.end(), s);
            if (!s->activeSelf() && waiting == m_waiting.end()) continue;
            if (waiting != m_waiting.end()) m_waiting.erase(waiting);
            m_current = s;
            if (!s->activeSelf()) s->SetActive(true);
            break;
        }
    }
    // Any other shown while one is up waits its turn.
    for (GameObject* s : Screens) {
        if (!s || s == m_current || !s->activeSelf()) continue;
        if (std::find(m_waiting.begin(), m_waiting.end(), s) == m_waiting.end()) m_waiting.push_back(s);
        s->SetActive(false);
    }
}
