// Scenes for trying things out: "demo", a ball bouncing in a closed box.
#pragma once

class Engine;

void RegisterSandboxScenes(Engine& engine);
