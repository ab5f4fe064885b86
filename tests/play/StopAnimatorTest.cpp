/*
 * Plays a looping clip whose event calls "Stop" on a StopAnimator and checks that the animation
 * halts where it is while its object stays active.
 */
#include "play/StopAnimator.h"
#include "PlayFixture.h"

namespace {
class StopAnimatorTest : public PlayTest {};
}  // namespace

TEST_F(StopAnimatorTest, AnAnimationEventHaltsTheAnimationAndLeavesTheObjectVisible) {
    GameObject* deco = nullptr;
    Animator* anim = nullptr;
    Load([&](Engine& e) {
        deco = Object(e, "Deco");
        deco->AddComponent<StopAnimator>();
        auto clip = std::make_shared<AnimationClip>();
        clip->length = 2;
        clip->loop = true;
        // The object moves one unit per second, so the event at 0.5 seconds should hold it near
        // 0.5. The tolerance of 0.05 equals three frames of movement.
        clip->tracks.push_back({"", AnimatedProperty::PositionX, {{0, 0}, {2, 2}}});
        clip->events.push_back({0.5f, "Stop"});
        anim = deco->AddComponent<Animator>();
        anim->clip = clip;
    });
    Seconds(1);
    EXPECT_FALSE(anim->enabled());
    EXPECT_TRUE(deco->activeSelf());
    float heldAt = deco->localPosition().x;
    EXPECT_NEAR(heldAt, 0.5f, 0.05f);
    Seconds(1);
    EXPECT_EQ(deco->localPosition().x, heldAt);
}
