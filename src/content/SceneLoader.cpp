/*
 * Starts a coroutine with the object that waits, then asks the engine for the scene.
 */
#include "content/SceneLoader.h"
#include "platform/Engine.h"

const ClassInfo& SceneLoader::Info() const {
    static const ClassInfo info{"SceneLoader", 0,
        {Field("sceneIndex", &SceneLoader::sceneIndex), Field("delaySeconds", &SceneLoader::delaySeconds)}, {}};
    return info;
}

void SceneLoader::Start() { StartSequence(LoadLater().Named("LoadLater")); }

TimedSequence SceneLoader::LoadLater() {
    co_await Wait(delaySeconds);
    // Read after the wait, so a change made meanwhile still counts.
    engine().LoadScene(sceneIndex);
}
