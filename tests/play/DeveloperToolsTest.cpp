// The developer tools in the real game scene: with them off, Space is exactly a tap on the field
// (the same push, the same path); with them on, it adds the debug push and its log line.
#include <gtest/gtest.h>
#include <algorithm>
#include "content/Scenes.h"
#include "core/DeveloperTools.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Coordinates.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "play/Animations.h"
#include "support/TestEngine.h"

namespace {
struct Flight { Vector2 position, velocity; long erreur; };

enum class Push { None, Space, Tap };

// A run started after the tutorial, one push 10 frames in, the ball 15 frames later.
Flight Fly(Push push) {
    ResetSharedState();
    auto store = ProgressStore::OpenInMemory();
    store->WriteInt("popup", 1);
    store->WriteInt("Tuto", 1);
    store->WriteInt("GameLevel", 3);
    TestEngine t;
    t.engine.store = store.get();
    t.services.reachable = false;
    RegisterScenes(t.engine);
    t.engine.LoadSceneNow(2);
    t.Frames(2);
    GameObject* start = t.engine.registry().FindAny("StartGame");
    Animations* run = start ? start->GetComponent<Animations>() : nullptr;
    if (!run) {
        ADD_FAILURE() << "no start prompt";
        return {};
    }
    run->StartGame();
    t.Frames(10);
    if (push == Push::Space) {
        t.engine.input().KeyDown(Key::Space);
        t.Frames(1);
    } else if (push == Push::Tap) {
        // The middle of the field, well above the ball: nothing of the interface is there.
        Letterbox lb = Letterbox::For(t.services.screenWidth, t.services.screenHeight);
        ScreenPoint at = lb.ToScreen(ReferencePoint{540, 700});
        t.engine.input().PointerDown(0, at);
        t.Frames(1);
        t.engine.input().PointerUp(0, at);
    }
    t.Frames(15);
    GameObject* ball = t.engine.registry().FindAny("Player");
    auto* rb = ball->GetComponent<Rigidbody2D>();
    const auto& lines = t.engine.log.Lines();
    long erreur = std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.text == "Erreur"; });
    return {Vector2(ball->position().x, ball->position().y), rb->velocity(), erreur};
}
}  // namespace

TEST(DeveloperTools, WithThemOffSpaceIsExactlyATapAndWithThemOnItAddsTheDebugPush) {
    DeveloperTools::Set(false);
    const Flight still = Fly(Push::None);
    const Flight tap = Fly(Push::Tap);
    ASSERT_NE(tap.velocity, still.velocity) << "the tap must push the ball";
    const Flight space = Fly(Push::Space);
    EXPECT_EQ(space.position, tap.position);
    EXPECT_EQ(space.velocity, tap.velocity);
    EXPECT_EQ(space.erreur, 0);

    DeveloperTools::Set(true);
    const Flight debug = Fly(Push::Space);
    DeveloperTools::Set(false);
    EXPECT_EQ(debug.erreur, 1);
    EXPECT_NE(debug.velocity, tap.velocity);
}
