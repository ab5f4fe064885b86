#include "content/Scenes.h"
#include "content/SandboxScenes.h"
#include "platform/Engine.h"

void RegisterScenes(Engine& engine) {
    RegisterSandboxScenes(engine);
}
