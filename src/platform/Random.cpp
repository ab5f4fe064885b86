#include "platform/Random.h"

// PCG32: small, fast and the same on every platform, unlike std distributions.
void Random::Seed(uint64_t seed) {
    m_state = 0;
    m_inc = (seed << 1u) | 1u;
    Next();
    m_state += seed;
    Next();
}

uint32_t Random::Next() {
    uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(uint64_t(Next()) % span));
}

float Random::Value() { return float(Next() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 Random::InsideUnitSphere() {
    // Rejection from the cube: about two draws of three numbers on average.
    for (;;) {
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (Vector3::Dot(p, p) <= 1) return p;
    }
}

Quaternion Random::Orientation() {
    float u1 = Value(), u2 = Value();
    return Quaternion::FromUniform(u1, u2, Value());
}
