// Registers every scene of the game (0–4) and the sandbox scenes with an engine.
#pragma once
#include "core/InstallSettings.h"

class Engine;

/// The scenes take their settings (the time service's address, the video game id) from `settings`.
void RegisterScenes(Engine& engine, const InstallSettings& settings = InstallSettings{});
