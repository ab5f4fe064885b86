/*
 * Counts a running bonus down from shared flags that it reads but never writes. The change of the
 * flag from clear to set fixes the start and length once; later frames derive the time left from
 * the engine clock, so no error builds up from frame to frame.
 */
#include "bonus/BonusTimer.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "bonus/BonusManager.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

const ClassInfo& BonusTimer::Info() const {
    static const ClassInfo info{"BonusTimer", 0,
                                {Field("bonus", &BonusTimer::bonus), Field("Shows", &BonusTimer::Shows),
                                 Field("uiText", &BonusTimer::uiText), Field("ring", &BonusTimer::ring)},
                                {}};
    return info;
}

void BonusTimer::Update() {
    const bool running = bonus == Frozen ? BonusManagerState::timeUpFrozen : BonusManagerState::timeUpForce;
    if (running && !m_running) {
        // The freeze's length is read as it begins; the force always lasts the same.
        m_start = engine().time();
        m_length = bonus == Frozen ? BonusManagerState::frozenTime : BonusManager::kForceSeconds;
    }
    m_running = running;
    if (GameObject* group = Ref(Shows); group && group->activeSelf() != running) group->SetActive(running);
    if (!running) return;
    // Held at 0 because the flag can outlast the length by part of a frame. With length 7 and 2.4
    // seconds gone, 4.6 are left: the label shows 5 and the ring is about 66% full.
    m_left = std::max(0.f, m_length - float(engine().time() - m_start));
    if (Ref(uiText)) uiText->SetText(std::to_string(int(std::ceil(m_left))));
    if (Ref(ring)) ring->SetFillAmount(m_length > 0 ? m_left / m_length : 0);
}
