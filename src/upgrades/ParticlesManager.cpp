#include "upgrades/ParticlesManager.h"
#include "platform/GameObject.h"

const ClassInfo& ParticlesManager::Info() const {
    static const ClassInfo info{"ParticlesManager", 0, {}, {}};
    return info;
}

float ParticlesManager::DepthOffset(std::string_view objectName) {
    if (objectName == "Fumée") return 0.4f;
    if (objectName == "FuméeEclair") return 0.3f;
    return 0.5f;
}

void ParticlesManager::Update() {
    // Without the ball (a dead one is switched off) the smoke stays where it was.
    GameObject* ball = Find("Player");
    if (!ball) return;
    Vector3 p = ball->position();
    gameObject().SetPosition({p.x, p.y, p.z + DepthOffset(gameObject().name())});
}
