/*
 * Checks that DesactiveObject, fired by a clip event, hides the object that carries the animator.
 */
#include "play/Desactive.h"
#include "PlayFixture.h"

namespace {
class DesactiveTest : public PlayTest {};
}  // namespace

TEST_F(DesactiveTest, AnAnimationEventHidesTheObjectItPlaysOn) {
    GameObject* text = nullptr;
    Load([&](Engine& e) {
        text = Object(e, "TextEscape");
        text->AddComponent<Desactive>();
        auto clip = std::make_shared<AnimationClip>();
        clip->length = 1;
        // The checks at 0.45 and 0.55 seconds lie on either side of this event.
        clip->events.push_back({0.5f, "DesactiveObject"});
        text->AddComponent<Animator>()->clip = clip;
    });
    Seconds(0.45);
    EXPECT_TRUE(text->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(text->activeSelf());
}
