// Sits on the game scene's main camera: opens the contest screen at the first game-scene start
// of a launch with internet access once the tutorial is over, and initialises the video service.
// The time client raises "isActiveADS" again with its second request and loads the game scene
// once more: `contestShown` (for the process) keeps a screen the player has closed from opening
// again in the same launch. One that a reload took away before the player closed it opens again.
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
    /// The contest screen's close button: hides it, and it stays closed for the launch.
    void CloseContest();
    const ClassInfo& Info() const override;
};
