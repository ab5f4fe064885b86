#include "content/game/GameScene.h"
#include "content/SceneKit.h"
#include "ui/LaunchQueue.h"

void BuildGameScene(Engine& e, const InstallSettings& settings) {
    SceneKit k(e);
    BuildField(k);
    BuildHud(k);
    BuildMenus(k);
    BuildScreens(k);
    BuildTutorial(k);
    BuildMenuPanel(k);
    BuildBallsPage(k);
    BuildPrestigeScreen(k);
    BuildMainScreen(k);
    BuildTimeAway(k);
    BuildSettings(k);
    BuildSecret(k);
    BuildRewards(k);
    BuildEffects(k);
    WireGameScene(k);
    WireMenus(k);
    WirePrestige(k);
    WireBallsPage(k, settings);
    WireTimeAway(k, settings);
    WireSettings(k, settings);
    WireSecret(k);
    WireRewards(k, settings);
    // The screens a launch opens by itself come one at a time, in this order: the day's gifts
    // first (the calendar, then the second daily reward under it), then what the saws earned
    // while the player was away, then the contest's invitation (docs/DEVELOPING.md).
    k.Req("Main Camera")->AddComponent<LaunchQueue>()->Screens = {
        k.Req("DailyRewardInter"), k.Req("MembershipRewardPanel"), k.Req("Reward"), k.Req("WinMenu")};
}
