/*
 * Runs a small scene frame by frame and checks that the countdown label, the ring and the
 * visibility of their group follow the bonus state. The tests write the shared BonusManagerState
 * fields directly, then run frames so that the timer can react. The fixture resets that state
 * first, since it outlives a single test.
 */
#include <gtest/gtest.h>
#include "bonus/BonusManager.h"
#include "bonus/BonusTimer.h"
#include "core/SharedState.h"
#include "platform/Ui.h"
#include "support/TestEngine.h"

namespace {
struct Timer {
    TestEngine t;
    BonusTimer* timer = nullptr;
    GameObject* group = nullptr;
    TextLabel* label = nullptr;
    UIImage* ring = nullptr;
    explicit Timer(int bonus) {
        ResetSharedState();
        t.Load(2, [&](Engine& e) {
            group = e.CreateObject("Timer");
            label = e.CreateObject("Seconds", group)->AddComponent<TextLabel>();
            ring = e.CreateObject("Ring", group)->AddComponent<UIImage>();
            group->SetActive(false);
            timer = e.CreateObject("Button")->AddComponent<BonusTimer>();
            timer->bonus = bonus;
            timer->Shows = group;
            timer->uiText = label;
            timer->ring = ring;
        });
    }
    // Turns seconds into frames at 60 a second; the added half rounds to the nearest frame, so
    // 4.85 gives 291.
    void Seconds(double s) { t.Frames(int(s * 60 + 0.5)); }
};
}  // namespace

TEST(BonusTimer, CountsAFreezeDownFromItsLengthInWholeSeconds) {
    Timer f(BonusTimer::Frozen);
    f.Seconds(0.5);
    EXPECT_FALSE(f.group->activeSelf());
    BonusManagerState::frozenTime = 7;
    BonusManagerState::timeUpFrozen = true;
    f.Seconds(0.1);
    ASSERT_TRUE(f.group->activeSelf());
    EXPECT_EQ(f.label->text(), "7");
    f.Seconds(2);
    EXPECT_EQ(f.label->text(), "5");
    // 2.1 of the 7 seconds have passed, so 4.9 remain: the label rounds up to 5 while the ring
    // shows the exact fraction, about 0.7.
    EXPECT_NEAR(f.ring->fillAmount(), 4.9f / 7, 0.02f);
    f.Seconds(4.85);
    EXPECT_EQ(f.label->text(), "1");
    BonusManagerState::timeUpFrozen = false;
    f.Seconds(0.1);
    EXPECT_FALSE(f.group->activeSelf());
}

// The force runs its fixed time, or less: a death or a level pass ends it at once.
TEST(BonusTimer, CountsTheForceDownAndGoesWhenItIsCutShort) {
    Timer f(BonusTimer::Force);
    BonusManagerState::frozenTime = 3;   // not the force's business
    BonusManagerState::timeUpForce = true;
    f.Seconds(0.1);
    EXPECT_EQ(f.label->text(), std::to_string(int(BonusManager::kForceSeconds)));
    f.Seconds(3);
    // 3.1 seconds in, 4.9 of 8 remain; a timer that counted from frozenTime would have run out by
    // now.
    EXPECT_EQ(f.label->text(), "5");
    BonusManagerState::timeUpForce = false;
    f.Seconds(0.1);
    EXPECT_FALSE(f.group->activeSelf());
    EXPECT_EQ(f.timer->left(), 0);
    // A new force starts from the full length again.
    BonusManagerState::timeUpForce = true;
    f.Seconds(0.1);
    EXPECT_EQ(f.label->text(), "8");
}
