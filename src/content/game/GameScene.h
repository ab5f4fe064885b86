// The game scene (index 2), built in two passes: every named object with its look first, then
// the components and their wiring, so that every reference can be found by name.
#pragma once

class Engine;
class SceneKit;

void BuildGameScene(Engine& e);

// The passes, one per area of the scene.
void BuildField(SceneKit& k);
void BuildHud(SceneKit& k);
void BuildScreens(SceneKit& k);
void BuildTutorial(SceneKit& k);
void BuildMenus(SceneKit& k);
void BuildEffects(SceneKit& k);
void WireGameScene(SceneKit& k);
