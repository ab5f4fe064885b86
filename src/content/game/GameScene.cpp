#include "content/game/GameScene.h"
#include "content/SceneKit.h"

void BuildGameScene(Engine& e, const Settings& settings) {
    SceneKit k(e);
    BuildField(k);
    BuildHud(k);
    BuildMenus(k);
    BuildScreens(k);
    BuildTutorial(k);
    BuildTimeAway(k);
    BuildSettings(k);
    BuildSecret(k);
    WireGameScene(k);
    WireTimeAway(k, settings);
    WireSettings(k, settings);
    WireSecret(k);
}
