#include "upgrades/EtoileManager.h"
#include "platform/Engine.h"

const ClassInfo& EtoileManager::Info() const {
    static const ClassInfo info{"EtoileManager", 0,
                                {Field("time", &EtoileManager::time), Field("on", &EtoileManager::on)}, {}};
    return info;
}

void EtoileManager::Start() {
    // Decoration draws from the visual source, so stars never shift the game's own draws.
    time = engine().visualRandom.Range(0.f, kLongestDelay);
    on = true;
}
