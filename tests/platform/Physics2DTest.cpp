/*
 * Checks that a force or torque reaches a body only while it is dynamic and simulated, and that
 * none is stored up for later. Each case builds a fresh engine with one ball, pushes it, holds and
 * releases it in the order under test, then steps the physics once. Gravity acts on y alone, so
 * any leftover push shows as sideways speed or rotation.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "support/TestEngine.h"

namespace {
constexpr float kStep = 0.02f;
constexpr float kGravity = 9.81f;

// One way to keep a body from feeling forces, with the way back.
struct Held {
    const char* what;
    BodyType type;                               ///< at creation
    std::function<void(Rigidbody2D&)> hold;      ///< before the push
    std::function<void(Rigidbody2D&)> release;   ///< after it: dynamic and simulated again
};
}  // namespace

// A push given while a body is held is not kept for the moment it is let go: the first step
// after the release has gravity alone.
TEST(Physics, ForcesOnABodyThatIsNotDynamicDoNothingThenOrLater) {
    // The first two cases are held by their type from creation and need no hold step.
    // SetKinematic(false) makes the static body dynamic too, which the takesForces check below
    // confirms.
    std::vector<Held> cases{
        {"kinematic", BodyType::Kinematic, nullptr, [](Rigidbody2D& rb) { rb.SetKinematic(false); }},
        {"static", BodyType::Static, nullptr, [](Rigidbody2D& rb) { rb.SetKinematic(false); }},
        {"not simulated", BodyType::Dynamic, [](Rigidbody2D& rb) { rb.SetSimulated(false); },
         [](Rigidbody2D& rb) { rb.SetSimulated(true); }},
        {"switched off", BodyType::Dynamic, [](Rigidbody2D& rb) { rb.gameObject().SetActive(false); },
         [](Rigidbody2D& rb) { rb.gameObject().SetActive(true); }},
        {"made kinematic", BodyType::Dynamic, [](Rigidbody2D& rb) { rb.SetKinematic(true); },
         [](Rigidbody2D& rb) { rb.SetKinematic(false); }},
    };
    for (const Held& c : cases) {
        TestEngine t;
        Rigidbody2D* rb = nullptr;
        t.Load(2, [&](Engine& e) {
            GameObject* ball = e.CreateObject("Ball");
            rb = ball->AddComponent<Rigidbody2D>();
            rb->def.type = c.type;
            ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
        });
        // Calling an empty std::function throws, so cases without a hold step are skipped here.
        if (c.hold) c.hold(*rb);
        rb->AddForce({-100, 350});
        rb->AddTorque(20);
        EXPECT_EQ(rb->pendingForce(), Vector2(0, 0)) << c.what;
        EXPECT_EQ(rb->pendingTorque(), 0.f) << c.what;
        // A step while held must not apply the push either.
        t.engine.physics().Step(kStep);

        c.release(*rb);
        // Guards the checks after it: a body that was still held would show no gravity, and the
        // failure would point at the wrong cause.
        ASSERT_TRUE(rb->takesForces()) << c.what;
        t.engine.physics().Step(kStep);
        EXPECT_EQ(rb->velocity().x, 0.f) << c.what;
        // One step of gravity from rest: -9.81 * 0.02 = -0.1962.
        EXPECT_NEAR(rb->velocity().y, -kGravity * kStep, 1e-5f) << c.what;
        EXPECT_EQ(rb->angularVelocity(), 0.f) << c.what;
    }
}

// The same as above, with the push given to a dynamic body that is held before the step
// applies it: holding drops it.
TEST(Physics, HoldingADynamicBodyDropsThePushItHadNotYetFelt) {
    std::vector<Held> cases{
        {"made kinematic", BodyType::Dynamic, [](Rigidbody2D& rb) { rb.SetKinematic(true); },
         [](Rigidbody2D& rb) { rb.SetKinematic(false); }},
        {"not simulated", BodyType::Dynamic, [](Rigidbody2D& rb) { rb.SetSimulated(false); },
         [](Rigidbody2D& rb) { rb.SetSimulated(true); }},
        {"switched off", BodyType::Dynamic, [](Rigidbody2D& rb) { rb.gameObject().SetActive(false); },
         [](Rigidbody2D& rb) { rb.gameObject().SetActive(true); }},
    };
    for (const Held& c : cases) {
        TestEngine t;
        Rigidbody2D* rb = nullptr;
        t.Load(2, [&](Engine& e) {
            GameObject* ball = e.CreateObject("Ball");
            rb = ball->AddComponent<Rigidbody2D>();
            ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
        });
        rb->AddForce({-100, 350});
        rb->AddTorque(20);
        EXPECT_EQ(rb->pendingForce(), Vector2(-100, 350)) << c.what << ": a dynamic body takes the push";
        // No step runs between push, hold and release, so the push has to be dropped by the change
        // of state itself, not by a step that finds the body held.
        c.hold(*rb);
        c.release(*rb);
        t.engine.physics().Step(kStep);
        EXPECT_EQ(rb->velocity().x, 0.f) << c.what;
        EXPECT_NEAR(rb->velocity().y, -kGravity * kStep, 1e-5f) << c.what;
        EXPECT_EQ(rb->angularVelocity(), 0.f) << c.what;
    }
}
