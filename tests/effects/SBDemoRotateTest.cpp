#include <gtest/gtest.h>
#include <cmath>
#include "effects/SBDemoRotate.h"
#include "support/TestEngine.h"

TEST(SBDemoRotate, TurnsFiftyDegreesASecondAboutItsOwnUpAxisByDefault) {
    TestEngine t;
    SBDemoRotate* r = nullptr;
    GameObject* edge = nullptr;
    t.Load(2, [&](Engine& e) {
        GameObject* coin = e.CreateObject("Coin");
        coin->SetLocalPosition({2, 1, 0});
        coin->SetLocalRotation(30);   // already turned in the screen plane: "up" is the coin's own
        edge = e.CreateObject("Edge", coin);
        edge->SetLocalPosition({1, 0, 0});
        r = coin->AddComponent<SBDemoRotate>();
    });
    EXPECT_EQ(r->speed, 50.f);
    const Quaternion start = r->gameObject().orientation();
    t.Frames(60);
    const Quaternion end = r->gameObject().orientation();
    EXPECT_NEAR(Quaternion::Angle(start, end), 50.f, 0.01f);
    // The axis was the coin's own up: its up direction has not moved.
    Vector3 up = end.Rotate({0, 1, 0}), wantUp = start.Rotate({0, 1, 0});
    EXPECT_NEAR((up - wantUp).Length(), 0, 1e-4f);
    // Seen from the front, a point on the coin's rim swings in to cos 50° of its distance.
    Vector3 rim = edge->position() - Vector3(2, 1, 0);
    EXPECT_NEAR(rim.xy().Length(), std::cos(50 * kDegToRad), 1e-4f);
}

TEST(SBDemoRotate, FollowsItsSpeedSetting) {
    TestEngine t;
    SBDemoRotate* r = nullptr;
    t.Load(2, [&](Engine& e) {
        r = e.CreateObject("Coin")->AddComponent<SBDemoRotate>();
        r->speed = -120;
    });
    t.Frames(30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), r->gameObject().orientation()), 60.f, 0.01f);
    // Turning backwards takes the right edge away from the camera (which looks along +z).
    EXPECT_GT(r->gameObject().orientation().Rotate({1, 0, 0}).z, 0.f);
}
