#include "content/StartupScenes.h"
#include "content/SceneKit.h"
#include "content/SceneLoader.h"
#include "core/InstallSettings.h"
#include "economy/SaveTime2.h"

// Scene 1 is the loading screen, whose time-service client asks for the time and loads the
// game scene. (Scenes 0, 3 and 4, the consent questions, are ConsentScenes'; built here they
// only pass on to the loading screen.)
void BuildStartupScene(Engine& e, int index, const InstallSettings& settings) {
    SceneKit k(e);
    GameObject* cam = k.Object("Main Camera", nullptr, {0, 0, -10});
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    // In the picture's own 9:16 and taller than the view, for screens taller than 9:16 too.
    k.BackgroundObject("Background", nullptr, {0, 0, 5}, 12.8f, "background/1");
    GameObject* canvas = k.Canvas("CanvasLoading", 0);
    k.Label("Title", canvas, {540, 760}, {1000, 200}, "ZORBLET", 150, Colour::Hex(0xffd34d));
    const ReferencePoint rest{540, 1040};
    GameObject* ball = k.Panel("LoadingBall", canvas, rest, {160, 160}, "ball/collect/0", Colour::White(), false);
    // The clip moves the transform, which is canvas-local (y up): a hop of 100 reference pixels.
    const float y = ToCanvas(rest).y;
    ball->AddComponent<Animator>()->clip = ClipBuilder("LoadingBounce", 0.8f, true)
        .Track("", AnimatedProperty::PositionY, {{0, y}, {0.4f, y + 100}, {0.8f, y}});
    k.Label("LoadingText", canvas, {540, 1300}, {800, 80}, index == 1 ? "Loading..." : "", 48, Colour::White());
    if (index == 1) {
        k.Object("TimeService")->AddComponent<SaveTime2>()->_url = settings.timeServiceUrl;
        return;
    }
    auto* loader = k.Object("SceneLoader")->AddComponent<SceneLoader>();
    loader->sceneIndex = 1;
    loader->delaySeconds = 0.05f;
}
