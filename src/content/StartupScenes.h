// Scenes 0, 1, 3 and 4: the start-up screens that lead to the game scene.
#pragma once

class Engine;
struct InstallSettings;

void BuildStartupScene(Engine& e, int index, const InstallSettings& settings);
