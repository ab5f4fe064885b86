/*
 * The flag `on` passes control between Update and the waiting sequence: Update clears it and
 * starts StartE, which sets it again after the delay and so allows the next wait.
 */
#include "upgrades/EtoileManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"

const ClassInfo& EtoileManager::Info() const {
    static const ClassInfo info{"EtoileManager", 0,
                                {Field("time", &EtoileManager::time), Field("on", &EtoileManager::on)},
                                {Method("Start", &EtoileManager::Start), Method("Etoile", &EtoileManager::Etoile)}};
    return info;
}

void EtoileManager::Start() {
    // Decoration draws from the visual source, so stars never shift the game's own draws.
    time = engine().visualRandom.Range(0.f, kLongestDelay);
    on = true;
}

void EtoileManager::Update() {
    if (!on) return;
    // Cleared first, or every frame would start another wait.
    on = false;
    StartSequence(StartE().Named("StartE"));
}

TimedSequence EtoileManager::StartE() {
    co_await Wait(time);
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(true);
    // The next wait therefore counts from the animator going on, not from the clip's end.
    on = true;
}

void EtoileManager::Etoile() {
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
}
