// Registers every scene of the game (0–4) and the sandbox scenes with an engine.
#pragma once

class Engine;

void RegisterScenes(Engine& engine);
