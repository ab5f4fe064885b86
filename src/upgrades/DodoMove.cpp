/*
 * Moves the bird and its explosion each frame, with one component on both objects and the object's
 * name deciding the branch. A tap on the bird switches the explosion on; StopDodo and StopSecret
 * then take the objects away and pay the gems.
 */
#include "upgrades/DodoMove.h"
#include <cmath>
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/GameObject.h"

const ClassInfo& DodoMove::Info() const {
    static const ClassInfo info{"DodoMove", 0, {Field("Explosion", &DodoMove::Explosion)},
                                {Method("StopDodo", &DodoMove::StopDodo), Method("StopSecret", &DodoMove::StopSecret)}};
    return info;
}

bool DodoMove::IsBird() const { return gameObject().name() == "SecretDodo"; }

void DodoMove::Update() {
    GameObject& self = gameObject();
    if (self.name() == "explosionDodo") {
        if (GameObject* bird = Find("SecretDodo")) {
            Vector3 p = bird->position();
            self.SetPosition({p.x + kExplosionOffset.x, p.y + kExplosionOffset.y, 0});
        }
        // Returns even when no bird was found: the explosion then keeps its place and does not
        // take the flying step below.
        return;
    }
    // At rotation 0 the step is (0.05, 0); at 90 degrees it would be (0, 0.05).
    float r = self.rotation() * kDegToRad;
    Vector3 p = self.position();
    self.SetPosition({p.x + std::cos(r) * kStepPerFrame, p.y + std::sin(r) * kStepPerFrame, p.z});
}

void DodoMove::OnContactBegin(GameObject& other) {
    if (other.name() == "DodoMove") gameObject().SetPosition(kRestart);
}

void DodoMove::OnTap() {
    if (!IsBird()) return;
    SetActive(Explosion, true);
    SceneCalls::PlaySound(engine(), "Settings");
}

void DodoMove::StopDodo() {
    if (GameObject* bird = Find("SecretDodo")) bird->SetActive(false);
}

void DodoMove::StopSecret() {
    if (GameObject* secret = Find("Secret")) secret->SetActive(false);
    store().WriteInt("SecretDodo", 0);
    SceneCalls::AddToInt(store(), "gemsCount", kGems);
}
