// The one random generator of the game (PCG32): seeded once, so a seed makes every draw
// repeatable. The rules and the particles each draw from their own (Engine::random,
// Engine::visualRandom); pictures and sounds make one per drawing from a fixed seed.
#pragma once
#include <cstdint>
#include "platform/Math.h"

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [min, max].
    float Range(float min, float max);
    /// Uniform float in [0, 1), 24 bits.
    float Value();
    /// A uniformly distributed point inside the sphere of radius 1.
    Vector3 InsideUnitSphere();
    /// A uniformly distributed orientation.
    Quaternion Orientation();

private:
    uint64_t m_state = 0, m_inc = 0;
};
