#include "content/game/GameScene.h"
#include "content/SceneKit.h"

void BuildGameScene(Engine& e, const Settings&) {
    SceneKit k(e);
    BuildField(k);
    BuildHud(k);
    BuildMenus(k);
    BuildScreens(k);
    BuildTutorial(k);
    WireGameScene(k);
}
