// The player's answer to personalised ads: asked once by the consent dialogs, kept in the
// progress store so it outlives every launch (the dialogs are not shown again), and handed to
// the rewarded-video service at every initialisation. Every component that initialises the
// service goes through InitializeVideoService, so none can forget the answer.
#pragma once
#include <string>
#include <string_view>

class Engine;
class KeyValueStore;

struct AdsConsent {
    /// 1: personalised ads accepted; 2: refused; 0 (missing): never answered.
    static constexpr std::string_view kKey = "personalisedAds";

    static void Remember(KeyValueStore& store, bool accepted);
    /// Only an explicit yes counts: never answered reads as a refusal.
    static bool Personalised(const KeyValueStore& store);
    /// Initialises the rewarded-video service, when there is one and it is supported, for
    /// `gameId` in test mode with the stored answer.
    static void InitializeVideoService(Engine& e, const std::string& gameId);
};
