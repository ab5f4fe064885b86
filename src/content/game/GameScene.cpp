/*
 * Assembles the game scene by running each area's builder, then each area's wiring, through one
 * shared SceneKit.
 */
#include "content/game/GameScene.h"
#include "content/SceneKit.h"

// Order matters among the builders too: BuildMainScreen looks up and reparents objects such as
// CanvasJeu and PassPrestige0, which must already exist.
void BuildGameScene(Engine& e, const Settings& settings) {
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
}
