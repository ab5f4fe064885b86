/*
 * Works as a two-state switch: a contact that leaves the zone over the ball turns the zone's
 * collider off, and Update turns it on again once they are apart. The overlap is computed from
 * positions and sizes, so it can still be tested while the collider is off.
 */
#include "play/PerfectPad.h"
#include <algorithm>
#include <cmath>
#include "platform/Physics2D.h"

const ClassInfo& PerfectPad::Info() const {
    static const ClassInfo info{"PerfectPad", 0, {Field("Perfect", &PerfectPad::Perfect)}, {}};
    return info;
}

void PerfectPad::OnContactBegin(GameObject& other) {
    // The contacts after which the ball's controller has just moved the zone.
    if (other.name() != "Perfect" && other.name() != "BarreBas1") return;
    auto* zone = RefOn<BoxCollider2D>(Perfect);
    // A zone that is already disabled is left alone, so Update only re-enables a collider that was
    // switched off here.
    if (!zone || !zone->enabled() || !Overlaps()) return;
    zone->SetEnabled(false);
    m_waiting = true;
}

void PerfectPad::Update() {
    if (!m_waiting || Overlaps()) return;
    if (auto* zone = RefOn<BoxCollider2D>(Perfect)) zone->SetEnabled(true);
    m_waiting = false;
}

bool PerfectPad::Overlaps() {
    auto* zone = RefOn<BoxCollider2D>(Perfect);
    auto* ball = GetComponent<CircleCollider2D>();
    if (!zone || !ball) return false;
    Vector2 s = Perfect->lossyScale();
    Vector2 centre = Perfect->position().xy() + Vector2{zone->def.offset.x * s.x, zone->def.offset.y * s.y};
    Vector2 half{std::abs(zone->size.x * s.x) * 0.5f, std::abs(zone->size.y * s.y) * 0.5f};
    Vector2 b = gameObject().position().xy();
    Vector2 bs = gameObject().lossyScale();
    float r = ball->radius * std::max(std::abs(bs.x), std::abs(bs.y));
    // Distance from the ball's centre to the box (the bar moves only sideways: no rotation).
    float dx = std::max(std::abs(b.x - centre.x) - half.x, 0.f);
    // Inside the box's extent the distance is 0. With half width 0.2 and the ball 0.3 to the side,
    // dx is 0.1.
    float dy = std::max(std::abs(b.y - centre.y) - half.y, 0.f);
    return dx * dx + dy * dy < (r + kClearance) * (r + kClearance);
}
