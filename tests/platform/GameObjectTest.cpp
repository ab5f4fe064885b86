#include <gtest/gtest.h>
#include <cmath>
#include "platform/GameObject.h"
#include "support/TestEngine.h"

namespace {
::testing::AssertionResult Near(Vector3 got, Vector3 want, float tolerance = 1e-5f) {
    if ((got - want).Length() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), expected (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}
}  // namespace

TEST(GameObject, KeepsATurnInTheScreenPlaneAsItsTwoDimensionalRotation) {
    TestEngine t;
    GameObject* o = t.engine.CreateObject("Flat");
    o->SetLocalOrientation(Quaternion::AngleAxis(35, {0, 0, 1}));
    EXPECT_NEAR(o->localRotation(), 35.f, 1e-4f);
    EXPECT_FALSE(o->tilted());
    EXPECT_EQ(o->transform().localTilt, Quaternion::Identity());
    // And a 2D rotation reads back as a turn about z.
    o->SetLocalRotation(-60);
    EXPECT_NEAR(Quaternion::Angle(o->localOrientation(), Quaternion::AngleAxis(-60, {0, 0, 1})), 0.f, 1e-3f);
}

TEST(GameObject, SplitsA3DTurnIntoItsTurnAboutZAndATiltBeforeIt) {
    TestEngine t;
    GameObject* o = t.engine.CreateObject("Turned");
    Quaternion q = Quaternion::AngleAxis(25, {0, 0, 1}) * Quaternion::AngleAxis(70, {1, 2, 0});
    o->SetLocalOrientation(q);
    EXPECT_NEAR(o->localRotation(), 25.f, 1e-3f);
    EXPECT_TRUE(o->tilted());
    EXPECT_EQ(o->transform().localTilt.z, 0.f);
    EXPECT_NEAR(Quaternion::Angle(o->localOrientation(), q), 0.f, 1e-2f);
}

TEST(GameObject, PlacesTheChildrenOfATiltedObjectAsSeenFromTheFront) {
    TestEngine t;
    GameObject* parent = t.engine.CreateObject("Coin");
    parent->SetLocalPosition({1, 1, 0});
    parent->SetLocalScale({2, 2, 1});
    GameObject* child = t.engine.CreateObject("Rim", parent);
    child->SetLocalPosition({1, 0, 0});
    parent->SetLocalOrientation(Quaternion::AngleAxis(60, {0, 1, 0}));
    EXPECT_TRUE(child->tilted());
    // Turned 60° about its up axis: the rim is at cos 60° of its scaled distance across the
    // screen, and nearer the camera.
    EXPECT_TRUE(Near(child->position(), {1 + 2 * 0.5f, 1, -2 * std::sin(60 * kDegToRad)}));
    // Setting a world position under the tilt lands exactly there.
    child->SetPosition({0, 3, 1});
    EXPECT_TRUE(Near(child->position(), {0, 3, 1}));
    EXPECT_TRUE(Near(parent->InverseTransformPoint(parent->TransformPoint({0.3f, -2, 4})), {0.3f, -2, 4}));
    // A world orientation set under a turned parent is the one read back.
    Quaternion want = Quaternion::AngleAxis(10, {1, 0, 0});
    child->SetOrientation(want);
    EXPECT_NEAR(Quaternion::Angle(child->orientation(), want), 0.f, 1e-2f);
}

TEST(GameObject, ComposesUntiltedChainsExactlyAsBefore) {
    TestEngine t;
    GameObject* parent = t.engine.CreateObject("Mover");
    parent->SetLocalPosition({1, -2, 0.5f});
    parent->SetLocalRotation(90);
    GameObject* child = t.engine.CreateObject("Bar", parent);
    child->SetLocalPosition({2, 0, 0.25f});
    EXPECT_FALSE(child->tilted());
    // Depth offsets add up without turning.
    EXPECT_TRUE(Near(child->position(), {1, 0, 0.75f}));
    EXPECT_NEAR(child->rotation(), 90.f, 1e-6f);
}
