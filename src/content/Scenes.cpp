#include "content/Scenes.h"
#include "content/SandboxScenes.h"
#include "content/StartupScenes.h"
#include "content/game/GameScene.h"
#include "platform/Engine.h"

void RegisterScenes(Engine& engine, const Settings& settings) {
    for (int i : {0, 1, 3, 4}) engine.RegisterScene(i, [i, settings](Engine& e) { BuildStartupScene(e, i, settings); });
    engine.RegisterScene(2, [settings](Engine& e) { BuildGameScene(e, settings); });
    RegisterSandboxScenes(engine);
}
