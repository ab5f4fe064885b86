// Frame time, as the components read it. Sampled once per frame by the engine.
#pragma once
#include <cstdint>

struct Time {
    /// Seconds the current frame advances the game (1/60 in headless runs).
    static float deltaTime();
    /// Seconds since the game started, at the start of this frame.
    static float time();
    /// Frames begun since start (the first frame is 1).
    static int64_t frameCount();
    /// The fixed physics step, seconds.
    static constexpr float fixedDeltaTime = 0.02f;
};
