// The game scene (index 2), built in two passes: every named object with its look first, then
// the components and their wiring, so that every reference can be found by name.
#pragma once

class Engine;
class GameObject;
class SceneKit;
struct InstallSettings;

void BuildGameScene(Engine& e, const InstallSettings& settings);

// The passes, one per area of the scene.
void BuildField(SceneKit& k);
void BuildHud(SceneKit& k);
void BuildScreens(SceneKit& k);
void BuildTutorial(SceneKit& k);
void BuildMenus(SceneKit& k);
void BuildSettings(SceneKit& k);
void BuildSecret(SceneKit& k);
void BuildMainScreen(SceneKit& k);
void BuildMenuPanel(SceneKit& k);
void BuildPrestigeScreen(SceneKit& k);
void BuildBallsPage(SceneKit& k);
void BuildEffects(SceneKit& k);
void WireGameScene(SceneKit& k);
void WireMenus(SceneKit& k);
void WirePrestige(SceneKit& k);
/// The balls page's components; the page offer opens the studio's page of the settings.
void WireBallsPage(SceneKit& k, const InstallSettings& settings);
/// The welcome-back panel, the double-income timer and the statistics panel, and their wiring.
void BuildTimeAway(SceneKit& k);
void WireTimeAway(SceneKit& k, const InstallSettings& settings);
void WireSettings(SceneKit& k, const InstallSettings& settings);
void WireSecret(SceneKit& k);
// The calendar, chests, shop, video and social offers and the contest (RewardsContent.cpp).
void BuildRewards(SceneKit& k);
void BuildShopPage(SceneKit& k, GameObject* page);
void WireRewards(SceneKit& k, const InstallSettings& settings);
