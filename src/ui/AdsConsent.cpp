/*
 * Stores the ads answer as an integer and turns it into the flag the video service starts with;
 * with no store, that flag is false.
 */
#include "ui/AdsConsent.h"
#include "store/ProgressStore.h"
#include "platform/Engine.h"

// A refusal is stored as 2, not 0, so it stays distinct from a missing answer.
void AdsConsent::Remember(KeyValueStore& store, bool accepted) { store.WriteInt(kKey, accepted ? 1 : 2); }

bool AdsConsent::Personalised(const KeyValueStore& store) { return store.ReadInt(kKey) == 1; }

void AdsConsent::InitializeVideoService(Engine& e, const std::string& gameId) {
    RewardedVideoService* video = e.services.video;
    if (!video || !video->IsSupported()) return;
    bool personalised = e.store && Personalised(*e.store);
    video->Initialize(gameId, true, personalised);
}
