#include "upgrades/SecretUnlock.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"

const ClassInfo& SecretUnlock::Info() const {
    static const ClassInfo info{"SecretUnlock", 0,
                                {Field("count", &SecretUnlock::count), Field("SecretParticul", &SecretUnlock::SecretParticul)},
                                {Method("Click", &SecretUnlock::Click)}};
    return info;
}

void SecretUnlock::Click() {
    // Taps after the tenth change nothing but the count, which must not overflow either.
    if (count < kTaps * 1000) ++count;
    if (count != kTaps) return;
    SetActive(SecretParticul, true);
    SceneCalls::PlaySound(engine(), "SoundWin");
    store().WriteInt("SecretDodo", 1);
}
