/*
 * Lets the computer play the game and holds its state against SoakCheck, then proves that the
 * check itself notices broken states. The Soak helper runs whole autoplays with the check plugged
 * in, from a new player and from a prepared late level. The RunningGame fixture brings a game to
 * the moment the ball is flying, breaks one thing at a time and reads the check's message. The
 * last test follows the start-up scenes, where a level of zero is still allowed.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "app/Autoplay.h"
#include "app/Game.h"
#include "app/Soak.h"
#include "core/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "play/LevelFill.h"

namespace {
// Soak demands that a run reaches exactly this count, so a play that stops early fails even
// without a broken invariant.
constexpr long kSoakFrames = 5000;

// A game the computer has started a run in: the ball is up and flying.
class RunningGame : public ::testing::Test {
protected:
    // The game member is already constructed at this point; the shared state is cleared before
    // Begin starts it. The check must also pass at the end, or a fault already there would be
    // blamed on the breakage of a later test.
    void SetUp() override {
        ResetSharedState();
        game.Begin();
        // The limit of 3000 frames turns an autoplay that never launches the ball into a failed
        // assertion instead of an endless loop.
        for (int i = 0; i < 3000 && !BallInPlay(); ++i) player.Frame();
        ASSERT_TRUE(BallInPlay()) << "the autoplay did not start a run";
        std::string why;
        ASSERT_TRUE(SoakCheck(game, why)) << why;
    }
    GameObject* Ball() { return game.engine().registry().FindActive("Player"); }
    // The ball counts as in play only in scene 2, with an active Player whose body is simulated
    // and not kinematic. Any missing piece gives false, so this can be called from the first frame
    // on.
    bool BallInPlay() {
        GameObject* b = game.engine().activeScene() == 2 ? Ball() : nullptr;
        auto* rb = b ? b->GetComponent<Rigidbody2D>() : nullptr;
        return rb && rb->simulated() && !rb->isKinematic();
    }
    /// What the check says now; empty when every invariant holds.
    std::string Broken() {
        std::string why;
        return SoakCheck(game, why) ? "" : why;
    }

    Game game{Game::Config{}};
    // Built from game, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    Autoplayer player{game};
};

// One way to spoil a healthy game, with the name shown in the trace and the complaint the check
// must make.
struct Breakage {
    const char* what;
    std::function<void(Game&, GameObject& ball)> apply;
    const char* reported;   ///< a piece of the failure message
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Keeps z, so that only the place within the field changes.
void MoveBall(GameObject& ball, float x, float y) {
    Vector3 p = ball.position();
    ball.SetPosition({x, y, p.z});
}
}  // namespace

AutoplayResult Soak(uint64_t seed, const std::string& storePath = "", bool foresight = true) {
    AutoplayOptions o;
    o.seed = seed;
    o.foresight = foresight;
    o.frames = kSoakFrames;
    o.levels = -1;
    o.storePath = storePath;
    o.check = SoakCheck;
    AutoplayResult r = RunAutoplay(o);
    // These checks are not fatal: the result is still returned, and the seed in the message tells
    // which play to repeat.
    EXPECT_EQ(r.failure, "") << "seed " << seed;
    EXPECT_EQ(r.frames, kSoakFrames) << "seed " << seed;
    return r;
}

TEST(Soak, AutoplayFromANewPlayerKeepsEveryInvariantForSeveralSeeds) {
    long levels = 0;
    // The sum counts, not the single seed: four passes over four plays are enough, even if one
    // play passes none.
    for (uint64_t seed : {1, 2, 3, 4}) levels += Soak(seed).levelsPassed;
    // Levels passed show the soak went through level passes and new scene loads, not one idle run.
    EXPECT_GE(levels, 4);
}

TEST(Soak, AutoplayAmongTheFastSawsOfLateLevelsKeepsEveryInvariant) {
    // Late levels kill a careless player's ball every few seconds: second lives, losses and
    // reloads, over and over.
    const std::string path = testing::TempDir() + "soak_level45.db";
    // A file left by an earlier run would bring its own progress into the play.
    std::filesystem::remove(path);
    {
        auto store = ProgressStore::Open(path, nullptr).store;
        store->WriteInt("Tuto", 1);
        store->WriteInt("GameLevel", 45);
        // Level 45 is 44 steps above the first, and each step multiplies by 1.5, so 100 grows to
        // about 5.6 billion. That still fits a float but not a 32-bit integer.
        store->WriteFloat("BarHealth", 100 * std::pow(1.5f, 44.f));
        store->Flush();
    }
    long deaths = 0;
    // Both seeds are given the same file, which is not rebuilt between them. Foresight is off so
    // that the ball dies often enough for the count below.
    for (uint64_t seed : {1, 2}) deaths += Soak(seed, path, false).deaths;
    EXPECT_GE(deaths, 4) << "the late levels no longer test the paths after a death";
    std::filesystem::remove(path);
}

TEST_F(RunningGame, EachInvariantFiresOnABrokenState) {
    // The pieces stop early where the rest may vary: (3.2 matches however many digits follow.
    // Level 0 and a missing level share the start of their message, as erasing the store makes the
    // level read as 0. Some cases break the type and not the value: 3 is a valid level, but not as
    // a float.
    const std::vector<Breakage> cases = {
        {"a NaN coin balance", [](Game& g, GameObject&) { g.store().WriteFloat("coinsCount", kNaN); },
         "store float \"coinsCount\" is nan"},
        {"an infinite bar health", [](Game& g, GameObject&) { g.store().WriteFloat("BarHealth", kInf); },
         "store float \"BarHealth\" is inf"},
        {"a new float key at minus infinity", [](Game& g, GameObject&) { g.store().WriteFloat("zz", -kInf); },
         "store float \"zz\" is -inf"},
        {"a negative lightning stock", [](Game& g, GameObject&) { g.store().WriteInt("eclairCount", -1); },
         "stock \"eclairCount\" is -1"},
        {"a negative freeze stock", [](Game& g, GameObject&) { g.store().WriteInt("frozenCount", -3); },
         "stock \"frozenCount\" is -3"},
        {"a negative force stock", [](Game& g, GameObject&) { g.store().WriteInt("forceCount", -1); },
         "stock \"forceCount\" is -1"},
        {"a negative gem balance", [](Game& g, GameObject&) { g.store().WriteInt("gemsCount", -20); },
         "stock \"gemsCount\" is -20"},
        {"a stock stored as a negative float", [](Game& g, GameObject&) { g.store().WriteFloat("gemsCount", -0.5f); },
         "stock \"gemsCount\" is -0.5"},
        {"level 61", [](Game& g, GameObject&) { g.store().WriteInt("GameLevel", 61); }, "\"GameLevel\" is 61"},
        {"level 0 in the game scene", [](Game& g, GameObject&) { g.store().WriteInt("GameLevel", 0); },
         "\"GameLevel\" is 0 in scene 2"},
        {"a level stored as a float", [](Game& g, GameObject&) { g.store().WriteFloat("GameLevel", 3); },
         "\"GameLevel\" is stored as a float"},
        {"no level in the game scene", [](Game& g, GameObject&) { g.store().EraseAll(); }, "\"GameLevel\" is 0"},
        {"the ball past the right wall", [](Game&, GameObject& b) { MoveBall(b, 3.2f, 0); },
         "the ball is outside the field at (3.2"},
        {"the ball past the left wall", [](Game&, GameObject& b) { MoveBall(b, -3.0f, 0); },
         "the ball is outside the field at (-3"},
        {"the ball below the field", [](Game&, GameObject& b) { MoveBall(b, 0, -5.6f); },
         "the ball is outside the field at (0, -5.6"},
        {"the ball above the field", [](Game&, GameObject& b) { MoveBall(b, 0, 5.5f); },
         "the ball is outside the field at (0, 5.5"},
        {"the ball nowhere", [](Game&, GameObject& b) { MoveBall(b, kNaN, 0); }, "the ball is outside the field at (nan"},
        {"a second level gauge", [](Game& g, GameObject&) { g.engine().CreateObject("LevelFill2")->AddComponent<LevelFill>(); },
         "two active LevelFill"},
    };
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case breaks a copy of the same moment: the ball, its place and the store put back.
        Vector3 at = Ball()->position();
        auto saved = game.store().Dump();
        // No frame runs between the breakage and the check, so the game has no chance to correct
        // or react to the bad state.
        c.apply(game, *Ball());
        EXPECT_NE(Broken().find(c.reported), std::string::npos) << "reported: " << Broken();
        EXPECT_EQ(Broken().rfind("frame ", 0), 0u) << Broken();
        // Erasing first also removes keys the saved copy does not have, such as zz, which writing
        // the old entries back would leave in place.
        game.store().EraseAll();
        for (const auto& e : saved) {
            // Each entry goes back with its own type; a level written back as a float would itself
            // break an invariant.
            if (e.type == ProgressStore::Type::Int) game.store().WriteInt(e.key, e.intValue);
            else game.store().WriteFloat(e.key, e.floatValue);
        }
        Ball()->SetPosition(at);
        // Switching the extra gauge off is enough, as the check counts active ones. In the cases
        // before it is created nothing is found and nothing happens.
        if (GameObject* extra = game.engine().registry().FindActive("LevelFill2")) extra->SetActive(false);
        EXPECT_EQ(Broken(), "") << "the state was not put back";
    }
}

TEST_F(RunningGame, ABallOutOfPlayMayBeAnywhere) {
    // A dead ball is parked by the game wherever it likes until the next run.
    GameObject* ball = Ball();
    // The ball stays at this place for the whole test, far outside the field; only its state
    // changes.
    MoveBall(*ball, 10, -20);
    ball->GetComponent<Rigidbody2D>()->SetSimulated(false);
    EXPECT_EQ(Broken(), "");
    ball->GetComponent<Rigidbody2D>()->SetSimulated(true);
    // The same place is reported as soon as the body is simulated again, which shows that the
    // silence before came from the ball being out of play.
    EXPECT_NE(Broken(), "");
    ball->SetActive(false);
    EXPECT_EQ(Broken(), "");
}

TEST(Soak, AFreshStoreMayHoldLevelZeroOnlyBeforeTheGameSceneStarts) {
    ResetSharedState();
    Game game{Game::Config{}};
    game.Begin();
    std::string why;
    long frames = 0;
    // The count stops at the frame that enters scene 2, and the limit of 600 ends a start-up that
    // hangs. The check runs after every frame, so the scenes before the game are covered too.
    for (; frames < 600 && game.engine().activeScene() != 2; ++frames) {
        game.doubles().Answer("ACCEPT");   // the consent questions come first
        game.Frame();
        ASSERT_TRUE(SoakCheck(game, why)) << why;
    }
    ASSERT_EQ(game.engine().activeScene(), 2) << "the start-up scenes did not hand over to the game";
    // More than one frame must have passed, or the loop would hardly have tested the time before
    // the game scene.
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(SoakCheck(game, why)) << why;
    // By the time the game scene is active, the level of a fresh store has become 1, which the
    // check requires there.
    EXPECT_EQ(game.store().ReadInt("GameLevel"), 1);
}
