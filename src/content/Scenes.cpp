#include "content/Scenes.h"
#include "content/SandboxScenes.h"
#include "content/StartupScenes.h"
#include "content/game/GameScene.h"
#include "platform/Engine.h"

void RegisterScenes(Engine& engine) {
    for (int i : {0, 1, 3, 4}) engine.RegisterScene(i, [i](Engine& e) { BuildStartupScene(e, i); });
    engine.RegisterScene(2, BuildGameScene);
    RegisterSandboxScenes(engine);
}
