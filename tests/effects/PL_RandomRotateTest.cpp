/*
 * Checks a component that turns its object towards a target rotation by a share equal to the frame
 * time, and swaps that target at a fixed interval. Both tests set the interval in the load
 * callback, before a frame runs, then step frames of 1/60 second.
 */
#include <gtest/gtest.h>
#include "effects/PL_RandomRotate.h"
#include "support/TestEngine.h"

TEST(PL_RandomRotate, TurnsTowardsItsTargetByTheFrameTimeEachFrame) {
    TestEngine t;
    PL_RandomRotate* r = nullptr;
    t.Load(2, [&](Engine& e) {
        r = e.CreateObject("Spinner")->AddComponent<PL_RandomRotate>();
        // A 100 second interval outlasts the 601 frames run here, so the target assigned below
        // stays.
        r->rotateEverySecond = 100;
    });
    const Quaternion target = Quaternion::AngleAxis(120, {1, 1, 0});
    r->rotTarget = target;
    t.Frames(1);
    const Quaternion once = r->gameObject().orientation();
    const Quaternion want = Quaternion::Lerp(Quaternion::Identity(), target, 1.f / 60);
    EXPECT_LT(Quaternion::Angle(once, want), 0.01f);
    float last = Quaternion::Angle(once, target);
    for (int s = 0; s < 3; ++s) {
        t.Frames(60);
        float now = Quaternion::Angle(r->gameObject().orientation(), target);
        EXPECT_LT(now, last) << "second " << s;
        last = now;
    }
    t.Frames(420);
    EXPECT_LT(Quaternion::Angle(r->gameObject().orientation(), target), 0.5f);
    EXPECT_TRUE(r->gameObject().tilted());
}

TEST(PL_RandomRotate, ChoosesANewTargetEveryInterval) {
    TestEngine t;
    PL_RandomRotate* r = nullptr;
    t.Load(2, [&](Engine& e) {
        r = e.CreateObject("Spinner")->AddComponent<PL_RandomRotate>();
        r->rotateEverySecond = 0.5f;
    });
    Quaternion first = r->rotTarget;
    // 29 frames make 0.483 seconds, just short of the interval; the 30th completes it.
    t.Frames(29);
    EXPECT_EQ(r->rotTarget, first);
    t.Frames(1);
    EXPECT_NE(r->rotTarget, first);
    Quaternion second = r->rotTarget;
    t.Frames(29);
    EXPECT_EQ(r->rotTarget, second);
    t.Frames(1);
    EXPECT_NE(r->rotTarget, second);
}
