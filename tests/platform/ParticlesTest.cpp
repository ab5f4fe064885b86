/*
 * Checks what a particle system's burst looks like, using real random emission and bounds that
 * hold for any draw, plus spread checks that a large burst meets almost surely. A helper loads a
 * scene with one emitter, and the burst is already there when the load returns.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "platform/Particles.h"
#include "support/TestEngine.h"

namespace {
// The def is set inside the load callback, before the system emits. The returned pointer belongs
// to the scene's object and is good only while the engine lives.
ParticleSystem* Emitter(TestEngine& t, ParticleDef def, Vector3 at = {}) {
    ParticleSystem* ps = nullptr;
    t.Load(1, [&](Engine& e) {
        GameObject* o = e.CreateObject("Emitter");
        o->SetLocalPosition(at);
        ps = o->AddComponent<ParticleSystem>();
        ps->def = def;
    });
    return ps;
}
}  // namespace

// Pieces of a broken bar fly from anywhere along it, not from one point.
TEST(Particles, ABoxShapeEmitsAllOverTheBoxAndNowhereElse) {
    TestEngine t;
    ParticleDef d;
    d.ratePerSecond = 0;
    d.burst = 400;
    d.maxParticles = 400;
    // Without speed the particles stay where they were emitted, so positions show the box itself:
    // x from -1 to 3 and y from -2.1 to -1.9.
    d.speed = 0;
    d.shapeBox = {4, 0.2f};
    ParticleSystem* ps = Emitter(t, d, {1, -2, 0});
    ASSERT_EQ(ps->particles().size(), 400u);
    float minX = 1e9f, maxX = -1e9f;
    for (const Particle& p : ps->particles()) {
        EXPECT_LE(std::abs(p.position.x - 1), 2.f);
        EXPECT_LE(std::abs(p.position.y + 2), 0.1f);
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    EXPECT_LT(minX, -0.8f) << "the box's left end";
    EXPECT_GT(maxX, 2.8f) << "the box's right end";
}

TEST(Particles, EachParticleTurnsAtItsOwnSpinWithinTheDefsRange) {
    TestEngine t;
    ParticleDef d;
    d.ratePerSecond = 0;
    d.burst = 50;
    // Outlives the half second simulated below, so index i still means the same particle
    // afterwards.
    d.lifetime = 10;
    d.speed = 0;
    d.spinDegrees = 180;
    ParticleSystem* ps = Emitter(t, d);
    std::vector<float> before;
    for (const Particle& p : ps->particles()) before.push_back(p.rotation);
    ps->Simulate(0.5f);
    bool someTurnLeft = false, someTurnRight = false;
    for (size_t i = 0; i < before.size(); ++i) {
        const Particle& p = ps->particles()[i];
        EXPECT_LE(std::abs(p.spin), 180.f);
        // Spin is in degrees per second: 90 turns a particle by 45 in this half second.
        EXPECT_NEAR(p.rotation - before[i], p.spin * 0.5f, 1e-3f);
        someTurnLeft |= p.spin > 30;
        someTurnRight |= p.spin < -30;
    }
    EXPECT_TRUE(someTurnLeft && someTurnRight);
}
