#include <gtest/gtest.h>
#include <bit>
#include <cstdint>
#include <memory>
#include "platform/Animator.h"
#include "support/TestEngine.h"

// The animator remembers where in each track it sampled last; whatever the clip's time does
// (forward, wrapping, standing, running backwards, restarting), what it applies is exactly what
// the track's own search gives at that time.
TEST(Animator, AppliesExactlyTheTracksValueAtItsClipTimeWhateverWayTheTimeMoves) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.3f;
    clip->loop = true;
    // Uneven keys, a key at the start, two at the same time (a jump) and none at the end.
    clip->tracks.push_back({"", AnimatedProperty::PositionX,
                            {{0, 1}, {0.05f, -2}, {0.4f, 3}, {0.4f, 7}, {0.41f, 0.5f}, {1.1f, -4}}});
    AnimationTrack held{"", AnimatedProperty::Rotation, {{0.2f, 10}, {0.6f, 20}, {0.9f, 30}}};
    held.step = true;
    clip->tracks.push_back(held);

    TestEngine t;
    Animator* anim = nullptr;
    GameObject* o = nullptr;
    t.Load(0, [&](Engine& e) {
        o = e.CreateObject("Saw");
        anim = o->AddComponent<Animator>();
        anim->clip = clip;
    });
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    const float speeds[] = {1, 1, 3.7f, 0, -0.6f, -2.5f, 0.1f, 1};
    int frames = 0;
    for (float speed : speeds) {
        anim->speed = speed;
        for (int i = 0; i < 50; ++i, ++frames) {
            t.Frames(1);
            float at = anim->clipTime();
            ASSERT_TRUE(same(o->localPosition().x, clip->tracks[0].Sample(at))) << "frame " << frames << " at " << at;
            ASSERT_TRUE(same(o->localRotation(), clip->tracks[1].Sample(at))) << "frame " << frames << " at " << at;
        }
        if (speed == 0) anim->Play(clip);   // from the start again, mid-run
    }
}
