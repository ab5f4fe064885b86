/*
 * Checks what the operations of an Animations component do to the ball, the interface objects, the
 * music and the store. The first tests go through LoadPrompt, which builds a small scene around
 * one such component, and then call an operation directly or by its registered name. The last test
 * builds the whole game scene and presses the start prompt with pointer events, so the press
 * passes through the interface and the physics as well. LoadPrompt's build callback sets the
 * fixture's pointers, so a scene reload renews them.
 */
#include "play/Animations.h"
#include "content/game/GameScene.h"
#include "core/InstallSettings.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "rewards/SecondLifeAds.h"
#include "PlayFixture.h"

namespace {
class AnimationsTest : public PlayTest {
protected:
    Animations* a = nullptr;
    GameObject* prompt = nullptr;
    // Counts runs of the build callback, which tells a reloaded scene from the first one.
    int builds = 0;

    // A reload runs the build callback again, after this call has returned. The callback therefore
    // touches only members and its own argument, not level or tuto.
    void LoadPrompt(int level, int tuto) {
        store.WriteInt("Tuto", tuto);
        Load([&](Engine& e) {
            ++builds;
            MainCamera(e);
            prompt = Object(e, "StartGamePrompt");
            a = prompt->AddComponent<Animations>();
            a->Player = Ball(e);
            Body(a->Player)->def.type = BodyType::Kinematic;
            a->Tap = Object(e, "Tap");
            // Objects that an operation should show start hidden, and those it should hide start
            // visible, so a change of state proves the call worked.
            a->TextBreak = Object(e, "TextBreak", false);
            a->Transition = Object(e, "Transition", false);
            a->BonusEclair = Object(e, "BonusEclair", false);
            a->BonusFrozen = Object(e, "BonusFrozen", false);
            a->BonusForce = Object(e, "BonusForce", false);
            a->Menu = Object(e, "Menu");
            a->BarresHealths = Object(e, "BarresHealths", false);
            a->playerTrail = Object(e, "PlayerTrail", false);
            a->SecondLife = Object(e, "SecondLife", false);
            a->Unclickable = Object(e, "Unclickable");
            a->StartGameShow = Object(e, "StartGameShow", false);
            a->JumpBall = Object(e, "JumpBall", false);
        });
        LevelCounterState::level = level;
    }
};
}  // namespace

TEST_F(AnimationsTest, StartGameReleasesTheBallAndShowsTheRunInterface) {
    LoadPrompt(8, 1);
    Music(e)->SetVolume(0);
    a->StartGame();
    EXPECT_FALSE(Body(a->Player)->isKinematic());
    EXPECT_FLOAT_EQ(Music(e)->volume(), 0.7f);
    for (GameObject* o : {a->JumpBall, a->BonusEclair, a->BonusFrozen, a->BonusForce, a->BarresHealths, a->playerTrail})
        EXPECT_TRUE(o->activeSelf()) << o->name();
    EXPECT_FALSE(a->Menu->activeSelf());
    EXPECT_FALSE(a->Unclickable->activeSelf());
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(store.ReadInt("playCount"), 1);
    EXPECT_EQ(Logged("GameStart"), 1);
    // After a second life the prompt is shown again and counts one more run.
    prompt->SetActive(true);
    a->StartGame();
    EXPECT_EQ(store.ReadInt("playCount"), 2);
}

TEST_F(AnimationsTest, StartGameSwapsTheTutorialPointerOnlyOnTheFirstLevels) {
    struct Case { int tuto, level; bool tap, textBreak; };
    // Tap starts visible and TextBreak hidden, so {true, false} means StartGame left both alone.
    // With Tuto 0, level 1 swaps the two, level 2 only hides Tap, and level 3 changes neither;
    // with Tuto 1 even level 1 changes neither.
    const Case cases[] = {{0, 1, false, true}, {0, 2, false, false}, {0, 3, true, false}, {1, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Tuto " + std::to_string(c.tuto) + " level " + std::to_string(c.level));
        LoadPrompt(c.level, c.tuto);
        a->StartGame();
        EXPECT_EQ(a->Tap->activeSelf(), c.tap);
        EXPECT_EQ(a->TextBreak->activeSelf(), c.textBreak);
    }
}

TEST_F(AnimationsTest, SkipCountsEveryDeclinedSecondLife) {
    LoadPrompt(8, 1);
    // Starting from 1 shows that Skip adds to the stored count: two calls must give 3, not 2.
    store.WriteInt("Lose", 1);
    a->Skip();
    a->Skip();
    EXPECT_EQ(store.ReadInt("Lose"), 3);
    EXPECT_TRUE(a->Transition->activeSelf());
}

TEST_F(AnimationsTest, TheSceneReachesEveryOperationByName) {
    LoadPrompt(8, 1);
    const ClassInfo& info = a->Info();
    auto call = [&](const char* name) {
        const MethodInfo* m = info.FindMethod(name);
        // A fatal assertion leaves only the lambda: a missing name fails the test and skips its
        // call, but the lines after it still run.
        ASSERT_NE(m, nullptr) << name;
        m->call(*a);
    };
    call("ShowStartGame");
    EXPECT_TRUE(a->StartGameShow->activeSelf());
    call("LoadResetGame");
    EXPECT_TRUE(a->SecondLife->activeSelf());
    // LoadPrompt leaves the ball held, so it is released first; otherwise StopPlayer would have
    // nothing to change.
    Body(a->Player)->SetKinematic(false);
    call("StopPlayer");
    EXPECT_TRUE(Body(a->Player)->isKinematic());
    call("GravityChange");
    EXPECT_EQ(a->Player->GetComponent<SpriteRenderer>()->color, a->transparent);
    // The ball turns transparent at once and gets its colour back later: 1.02 s is 61 frames, one
    // more than a full second.
    Seconds(1.02);
    EXPECT_EQ(a->Player->GetComponent<SpriteRenderer>()->color, a->blanc);
    call("StartGame");
    EXPECT_EQ(store.ReadInt("playCount"), 1);
}

TEST_F(AnimationsTest, ResetGameLoadsTheGameSceneAgainAtTheEndOfTheFrame) {
    LoadPrompt(8, 1);
    a->ResetGame();
    // ResetGame only asks for the load. Until the frame ends the old scene stays, and builds is
    // still 1.
    EXPECT_TRUE(e.sceneLoadPending());
    EXPECT_EQ(builds, 1);
    t.Frames(1);
    EXPECT_EQ(e.activeScene(), 2);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(e.sceneLoadPending());
}

namespace {
// The game scene itself, at level 2 after the tutorial, with a finger that presses as a
// player's does: down on a button's centre in one frame, up in the next.
class StartTapInTheGameScene : public PlayTest {
protected:
    GameObject* ball = nullptr;

    void SetUp() override {
        PlayTest::SetUp();
        store.WriteInt("Tuto", 1);
        store.WriteInt("GameLevel", 2);
        store.WriteInt("isActive", 1);   // no welcome-back reward due: its panel would cover the prompt
        Load([](Engine& en) { BuildGameScene(en, InstallSettings{}); });
        ball = e.registry().FindAny("Player");
        ASSERT_NE(ball, nullptr);
        Seconds(1);
    }

    void PressStartGame() {
        GameObject* prompt = e.registry().FindActive("StartGame");
        ASSERT_NE(prompt, nullptr) << "no start prompt";
        // The prompt's centre is in reference coordinates while pointer events take screen points,
        // so it goes through the letterbox the input itself uses.
        ScreenPoint at = e.input().letterbox().ToScreen(UiSystem::ReferenceCentre(*prompt));
        e.input().PointerDown(0, at);
        t.Frames(1);
        e.input().PointerUp(0, at);
        t.Frames(1);
        ASSERT_FALSE(Body(ball)->isKinematic()) << "the press did not start the run";
    }

    /// Half a second of the fall that follows: the ball keeps its x and only gains speed down.
    void ExpectAStraightFall(const char* when) {
        float x = ball->position().x, y = ball->position().y;
        for (int i = 0; i < 30; ++i) {
            t.Frames(1);
            // The comparison is exact, so even the smallest sideways push from the press shows up.
            ASSERT_EQ(ball->position().x, x) << when << ", frame " << i;
            ASSERT_EQ(Body(ball)->velocity().x, 0.f) << when << ", frame " << i;
            ASSERT_LT(Body(ball)->velocity().y, 0.f) << when << ", frame " << i;
        }
        EXPECT_LT(ball->position().y, y) << when;
    }
};
}  // namespace

TEST_F(StartTapInTheGameScene, LeavesTheHeldBallFallingStraightDownAtTheStartAndAfterASecondLife) {
    EXPECT_FLOAT_EQ(ball->position().x, SecondLifeAds::kBallRestart.x);
    PressStartGame();
    ExpectAStraightFall("first start");

    // A saw ends the run; the finished video puts the ball back, held, under the prompt again.
    GameObject* saw = e.registry().FindActiveWithTag("Scie");
    ASSERT_NE(saw, nullptr) << "no saw on the field at level 2";
    for (int i = 0; i < 30 && Body(ball)->simulated(); ++i) {
        // The ball is put on the saw again before each frame, up to 30 times, until the hit
        // switches its simulation off. It keeps its own z.
        ball->SetPosition({saw->position().x, saw->position().y, ball->position().z});
        t.Frames(1);
    }
    ASSERT_FALSE(Body(ball)->simulated()) << "the ball did not die on the saw";
    Seconds(2.5);
    ASSERT_TRUE(e.registry().FindActive("SecondLife")) << "no second-life offer";
    Button* offer = nullptr;
    // The offer is found by the listener it carries, among buttons that are active in the
    // hierarchy, not by its object's name.
    for (GameObject* o : e.objects())
        if (auto* b = o->GetComponent<Button>(); b && o->activeInHierarchy() && b->HasListener("SecondLifeAds.ShowAd")) offer = b;
    ASSERT_NE(offer, nullptr);
    offer->Click();
    t.Frames(3);
    ASSERT_TRUE(Body(ball)->isKinematic());
    EXPECT_FLOAT_EQ(ball->position().x, SecondLifeAds::kBallRestart.x);
    PressStartGame();
    ExpectAStraightFall("after the second life");
}
