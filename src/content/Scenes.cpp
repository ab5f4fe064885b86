/*
 * Ties scene numbers to the functions that build them, handed to the engine as callbacks.
 */
#include "content/Scenes.h"
#include "content/ConsentScenes.h"
#include "content/SandboxScenes.h"
#include "content/StartupScenes.h"
#include "content/game/GameScene.h"
#include "platform/Engine.h"

void RegisterScenes(Engine& engine, const InstallSettings& settings) {
    // Settings are captured by copy, as the default argument is a temporary that dies after the
    // call.
    engine.RegisterScene(1, [settings](Engine& e) { BuildStartupScene(e, 1, settings); });
    for (int i : {0, 3, 4}) engine.RegisterScene(i, [i, settings](Engine& e) { BuildConsentScene(e, i, settings); });
    engine.RegisterScene(2, [settings](Engine& e) { BuildGameScene(e, settings); });
    RegisterSandboxScenes(engine);
}
