// Sits on the game scene's main camera: opens the contest screen at the first game-scene start
// of a launch with internet access once the tutorial is over, and initialises the video service.
// The time client raises "isActiveADS" again with its second request and loads the game scene
// once more: `contestShown` (for the process) keeps the screen to one opening a launch.
#pragma once
#include <string>
#include "core/SharedState.h"
#include "platform/Component.h"

class AdsMenu : public Component, public AdsMenuState {
public:
    /// The contest screen (it carries WinChallange).
    GameObject* WinMenu = nullptr;
    /// The video service's identifier of the game (a setting shared with every video offer).
    std::string gameId = "zorblet-game";

    void Start() override;
    const ClassInfo& Info() const override;
};
