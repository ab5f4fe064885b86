// Scenes 0, 3 and 4: the consent questions of a first launch, each over the game's title screen.
#pragma once

class Engine;
struct InstallSettings;

/// `index` 0 (PopUp1Script), 3 (PopUp2Script) or 4 (PopUp3Script).
void BuildConsentScene(Engine& e, int index, const InstallSettings& settings);
