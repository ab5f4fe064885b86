/*
 * A contact is sorted by the other object's tag and name: a saw moves and restarts the burst,
 * while a bar emits particles at the touched point and starts a flash timer. Update counts the
 * timers down and turns the time left into the overlay's opacity. The two halves meet only in
 * m_flash, so both must use the same bar order.
 */
#include "play/HitFeedback.h"
#include <algorithm>
#include "platform/Graphics.h"
#include "platform/Particles.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"

const ClassInfo& HitFeedback::Info() const {
    static const ClassInfo info{"HitFeedback", 0,
                                {Field("Sparks", &HitFeedback::Sparks), Field("PerfectSparks", &HitFeedback::PerfectSparks),
                                 Field("Glow", &HitFeedback::Glow),
                                 Field("FlashB", &HitFeedback::FlashB), Field("FlashG", &HitFeedback::FlashG),
                                 Field("FlashD", &HitFeedback::FlashD), Field("BallExplode", &HitFeedback::BallExplode)},
                                {}};
    return info;
}

void HitFeedback::OnContactBegin(GameObject& other) {
    if (other.tag() == "Scie") {
        if (GameObject* burst = Ref(BallExplode)) {
            Vector3 p = gameObject().position();
            burst->SetActive(false);   // switched on again below: its effects replay from the start
            burst->SetPosition({p.x, p.y, burst->position().z});
            burst->SetActive(true);
        }
        return;
    }
    const std::string& name = other.name();
    // The index order is that of flashes in Update. "Perfect" shares 0 with the bottom bar, so a
    // perfect hit lights that bar; an unlisted name gets -1 and no effect.
    int bar = name == "BarreBas1" || name == "Perfect" ? 0 : name == "BarreHautG" ? 1 : name == "BarreHautD" ? 2 : -1;
    if (bar < 0) return;
    float r = 0.25f;
    if (auto* c = GetComponent<CircleCollider2D>()) r = c->radius;
    // The bottom bar is met with the ball's underside, the top bars with its top.
    Vector2 at = gameObject().position().xy() + Vector2{0, bar == 0 ? -r : r};
    if (name == "Perfect") Burst(PerfectSparks, at, kPerfectSparks);
    else Burst(Sparks, at, kSparks);
    Burst(Glow, at, 1);
    // A new hit restarts the full time, even while an earlier flash is still fading.
    m_flash[bar] = kFlashSeconds;
}

void HitFeedback::Update() {
    GameObject* const* flashes[3] = {&FlashB, &FlashG, &FlashD};
    for (int i = 0; i < 3; ++i) {
        // The frame in which a timer reaches 0 still calls ShowFlash, which clears the overlay;
        // from the next frame on it is skipped here.
        if (m_flash[i] <= 0) continue;
        m_flash[i] = std::max(0.f, m_flash[i] - Time::deltaTime());
        ShowFlash(*flashes[i], m_flash[i]);
    }
}

void HitFeedback::Burst(GameObject* const& emitter, Vector2 at, int count) {
    auto* ps = RefOn<ParticleSystem>(emitter);
    if (!ps) return;
    Vector3 p = emitter->position();
    emitter->SetPosition({at.x, at.y, p.z});
    ps->Emit(count);
}

void HitFeedback::ShowFlash(GameObject* const& flash, float left) {
    auto* sprite = RefOn<SpriteRenderer>(flash);
    if (!sprite) return;
    // The opacity falls in a straight line: with 0.09 s left of 0.18 it is 0.3.
    sprite->color.a = kFlashAlpha * left / kFlashSeconds;
}
