#include "content/game/GameScene.h"
#include "content/SceneKit.h"

void BuildGameScene(Engine& e, const Settings& settings) {
    SceneKit k(e);
    BuildField(k);
    BuildHud(k);
    BuildMenus(k);
    BuildScreens(k);
    BuildTutorial(k);
    BuildSettings(k);
    BuildSecret(k);
    BuildMenuPanel(k);
    BuildPrestigeScreen(k);
    BuildMainScreen(k);
    BuildTimeAway(k);
    BuildRewards(k);
    WireGameScene(k);
    WireSettings(k, settings);
    WireSecret(k);
    WireMenus(k);
    WirePrestige(k);
    WireTimeAway(k, settings);
    WireRewards(k, settings);
}
