/*
 * Runs whole games under the autoplayer while SoakCheck judges their state, and also breaks that
 * state on purpose to see that the check notices. The long runs go through Soak, which hands
 * SoakCheck to RunAutoplay and expects the full number of frames without a failure. The fixture
 * stops at the moment the ball flies in scene 2, and its tests alter the store, the ball,
 * components or shared statics from there. Those statics live outside the Game object, so a change
 * to them has to be put back separately. The last tests cover memory sampling, first in the
 * sampler alone, then in the program's output.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "automation/Autoplay.h"
#include "app/Game.h"
#include "automation/Soak.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "bonus/BonusManager.h"
#include "economy/SaveTime2.h"
#include "play/LevelFill.h"
#include "support/StoreFixtures.h"
#include "ui/MenuManager.h"

namespace {
constexpr long kSoakFrames = 5000;

// A game the computer has started a run in: the ball is up and flying.
class RunningGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The bonus and time-service statics outlive a Game, so they are cleared before Begin;
        // otherwise a flag set by an earlier test in the same process could start this one in a
        // broken state.
        ResetSharedState();
        game.Begin();
        // The autoplayer needs an unfixed number of frames to get through the start-up scenes, so
        // the loop ends at the first frame with the ball in play and gives up after 3000.
        for (int i = 0; i < 3000 && !BallInPlay(); ++i) player.Frame();
        ASSERT_TRUE(BallInPlay()) << "the autoplay did not start a run";
        std::string why;
        // The tests below blame a failure on their own change, which only holds if the state
        // passed the check before they touched it.
        ASSERT_TRUE(SoakCheck(game, why)) << why;
    }
    GameObject* Ball() { return game.engine().registry().FindActive("Player"); }
    bool BallInPlay() {
        // The scene is tested before the lookup, so an object named "Player" in a scene other than
        // the game scene does not count as the ball.
        GameObject* b = game.engine().activeScene() == 2 ? Ball() : nullptr;
        auto* rb = b ? b->GetComponent<Rigidbody2D>() : nullptr;
        // In play means that physics moves the body: one that is not simulated, or is kinematic,
        // is parked or placed by code.
        return rb && rb->simulated() && !rb->isKinematic();
    }
    /// What the check says now; empty when every invariant holds.
    std::string Broken() {
        std::string why;
        // The text in why counts only when the check returns false, so it is dropped on success.
        return SoakCheck(game, why) ? "" : why;
    }

    // The autoplayer is built from this game, so game must stay declared first: members are built
    // in order of declaration and destroyed in reverse.
    Game game{Game::Config{}};
    Autoplayer player{game};
};

// One way to break the running game. The loop applies it, compares the check's message, restores
// the store and the ball's position, and then calls undo. A case that touches a static, a
// component or the menu panel therefore needs its own undo.
struct Breakage {
    const char* what;
    std::function<void(Game&, GameObject& ball)> apply;
    const char* reported;   ///< a piece of the failure message; empty: the check passes
    std::function<void(Game&)> undo = nullptr;   ///< puts back what is not the store or the ball
};

// NaN compares false with every number, so a plain "below zero" test would let it through; that is
// why the table tries it apart from the negative values.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Returns the first match in the engine's object order, or null. Only the object's active state is
// tested, not whether the component is enabled: the undo that switches the menu manager back on
// relies on finding it while it is off.
template <class C> C* FindComponent(Game& g) {
    for (GameObject* o : g.engine().objects())
        if (o->activeInHierarchy())
            if (C* c = o->GetComponent<C>()) return c;
    return nullptr;
}

// Needs an active object that carries a MenuManager, since the result is a reference. Cases that
// add a second one do not call this while both are active.
MenuManager& Menu(Game& g) {
    MenuManager* m = FindComponent<MenuManager>(g);
    EXPECT_NE(m, nullptr);
    return *m;
}

// Keeps z, so that a case changes just the two coordinates it names.
void MoveBall(GameObject& ball, float x, float y) {
    Vector3 p = ball.position();
    ball.SetPosition({x, y, p.z});
}
}  // namespace

// Plays one seeded run with the check attached. An empty failure alone would also fit a run that
// ended early, so the frame count must match as well.
AutoplayResult Soak(uint64_t seed, const std::string& storePath = "", bool foresight = true) {
    AutoplayOptions o;
    o.seed = seed;
    o.foresight = foresight;
    o.frames = kSoakFrames;
    o.levels = -1;
    o.storePath = storePath;
    o.check = SoakCheck;
    AutoplayResult r = RunAutoplay(o);
    EXPECT_EQ(r.failure, "") << "seed " << seed;
    EXPECT_EQ(r.frames, kSoakFrames) << "seed " << seed;
    return r;
}

TEST(Soak, AutoplayFromANewPlayerKeepsEveryInvariantForSeveralSeeds) {
    long levels = 0;
    // The four runs together make 20000 frames. The levels are added up, so a seed that passes
    // none is fine if the others make up for it.
    for (uint64_t seed : {1, 2, 3, 4}) levels += Soak(seed).levelsPassed;
    // Levels passed show the soak went through level passes and new scene loads, not one idle run.
    EXPECT_GE(levels, 4);
}

TEST(Soak, AutoplayAmongTheFastSawsOfLateLevelsKeepsEveryInvariant) {
    // Late levels kill a careless player's ball every few seconds: second lives, losses and
    // reloads, over and over.
    // A folder of its own: parallel runs of the tests (both builds at once) never share the file.
    store_fixtures::TempFolder folder;
    const std::string path = folder.File("soak_level45.db");
    {
        // The inner block closes this store before the soak opens the same path.
        auto store = ProgressStore::Open(path, nullptr).store;
        store->WriteInt("Tuto", 1);
        store->WriteInt("GameLevel", 45);
        // The formula multiplies 100 by 1.5 for each level after the first: level 1 gives 100,
        // level 2 gives 150, and level 45, with 44 factors, about 5.6e9. That is beyond a 32-bit
        // int but well within a float.
        store->WriteFloat("BarHealth", 100 * std::pow(1.5f, 44.f));
        store->Flush();
    }
    long deaths = 0;
    for (uint64_t seed : {1, 2}) deaths += Soak(seed, path, false).deaths;
    EXPECT_GE(deaths, 4) << "the late levels no longer test the paths after a death";
}

TEST_F(RunningGame, EachInvariantFiresOnABrokenState) {
    using G = Game&;
    using B = GameObject&;
    // Each expected text is only a piece of the message. Values such as -0.5 and 86400.5 are exact
    // in a float and can be matched whole, while the ball positions leave the bracket open because
    // 3.2 is not exact and may print with more digits. Many values sit just past a limit, such as
    // 61 against 60, so a limit that moves by one is noticed.
    const std::vector<Breakage> cases = {
        {"nothing broken", [](G, B) {}, ""},
        // Stored floats are finite.
        {"a NaN coin balance", [](G g, B) { g.store().WriteFloat("coinsCount", kNaN); }, "store float \"coinsCount\" is nan"},
        {"an infinite bar health", [](G g, B) { g.store().WriteFloat("BarHealth", kInf); }, "store float \"BarHealth\" is inf"},
        {"a new float key at minus infinity", [](G g, B) { g.store().WriteFloat("zz", -kInf); }, "store float \"zz\" is -inf"},
        // Balances, stocks and counters are not negative.
        {"a coin balance below zero", [](G g, B) { g.store().WriteFloat("coinsCount", -0.5f); },
         "\"coinsCount\" is -0.5 in scene 2 (allowed 0 or more)"},
        {"a negative gem balance", [](G g, B) { g.store().WriteInt("gemsCount", -20); }, "\"gemsCount\" is -20"},
        {"negative prestige points", [](G g, B) { g.store().WriteInt("prestigeCount", -1); }, "\"prestigeCount\" is -1"},
        {"negative pending prestige points", [](G g, B) { g.store().WriteInt("prestigeCount0", -2); }, "\"prestigeCount0\" is -2"},
        {"negative pending coins", [](G g, B) { g.store().WriteFloat("coinsReward", -1); }, "\"coinsReward\" is -1"},
        {"a negative income", [](G g, B) { g.store().WriteFloat("autoCount", -3); }, "\"autoCount\" is -3"},
        {"a negative lightning stock", [](G g, B) { g.store().WriteInt("eclairCount", -1); }, "\"eclairCount\" is -1"},
        {"a negative freeze stock", [](G g, B) { g.store().WriteInt("frozenCount", -3); }, "\"frozenCount\" is -3"},
        {"a negative force stock", [](G g, B) { g.store().WriteInt("forceCount", -1); }, "\"forceCount\" is -1"},
        {"a negative run count", [](G g, B) { g.store().WriteInt("playCount", -1); }, "\"playCount\" is -1"},
        {"a negative loss count", [](G g, B) { g.store().WriteInt("Lose", -1); }, "\"Lose\" is -1"},
        {"a negative chest statistic", [](G g, B) { g.store().WriteInt("V4", -7); }, "\"V4\" is -7"},
        {"a negative ball upgrade count", [](G g, B) { g.store().WriteInt("ballLevel", -1); }, "\"ballLevel\" is -1"},
        {"a negative video count of ball offer 12", [](G g, B) { g.store().WriteInt("videosVue12", -1); },
         "\"videosVue12\" is -1"},
        {"a negative share count of ball offer 3", [](G g, B) { g.store().WriteInt("amisInvit\u00e93", -2); },
         "\"amisInvit\u00e93\" is -2"},
        {"a key stored with the other type", [](G g, B) { g.store().WriteFloat("gemsCount", 5); },
         "\"gemsCount\" is stored as a float"},
        // Levels 1 to 60, prestige levels 1 to 5.
        {"level 61", [](G g, B) { g.store().WriteInt("GameLevel", 61); }, "\"GameLevel\" is 61 in scene 2 (allowed 1 to 60)"},
        {"level 0 in the game scene", [](G g, B) { g.store().WriteInt("GameLevel", 0); }, "\"GameLevel\" is 0 in scene 2"},
        {"a level stored as a float", [](G g, B) { g.store().WriteFloat("GameLevel", 3); }, "\"GameLevel\" is stored as a float"},
        {"no level in the game scene", [](G g, B) { g.store().EraseAll(); }, "\"GameLevel\" is 0 (missing) in scene 2"},
        {"prestige level 6", [](G g, B) { g.store().WriteInt("prestigeLevel", 6); }, "\"prestigeLevel\" is 6 in scene 2 (allowed 1 to 5)"},
        {"prestige level 0 in the game scene", [](G g, B) { g.store().WriteInt("prestigeLevel", 0); }, "\"prestigeLevel\" is 0"},
        // "Tuto" 0 or 1; "timeLeft" 0 to 86400.
        {"a tutorial step 2", [](G g, B) { g.store().WriteInt("Tuto", 2); }, "\"Tuto\" is 2 in scene 2 (allowed 0 to 1)"},
        {"a tutorial step -1", [](G g, B) { g.store().WriteInt("Tuto", -1); }, "\"Tuto\" is -1"},
        {"double income past a day", [](G g, B) { g.store().WriteFloat("timeLeft", 86400.5f); },
         "\"timeLeft\" is 86400.5 in scene 2 (allowed 0 to 86400)"},
        {"double income below zero", [](G g, B) { g.store().WriteFloat("timeLeft", -0.25f); }, "\"timeLeft\" is -0.25"},
        // The ball stays in the field.
        {"the ball past the right wall", [](G, B b) { MoveBall(b, 3.2f, 0); }, "the ball is outside the field at (3.2"},
        {"the ball past the left wall", [](G, B b) { MoveBall(b, -3.0f, 0); }, "the ball is outside the field at (-3"},
        {"the ball below the field", [](G, B b) { MoveBall(b, 0, -5.6f); }, "the ball is outside the field at (0, -5.6"},
        {"the ball above the field", [](G, B b) { MoveBall(b, 0, 5.5f); }, "the ball is outside the field at (0, 5.5"},
        {"the ball nowhere", [](G, B b) { MoveBall(b, kNaN, 0); }, "the ball is outside the field at (nan"},
        // No force boost left applied once its sequence is gone.
        {"a force boost no bonus undoes", [](G g, B) {
             // The flag says a boost is applied although no force sequence was started. It is not
             // in the store, so undo clears it, while "Dommage" returns with the saved store.
             BonusManagerState::isActiveForce = true;
             g.store().WriteFloat("Dommage", 100);
         }, "the force boost is still applied with no force bonus running (\"Dommage\" 100)",
         [](G) { BonusManagerState::isActiveForce = false; }},
        // The menu panel rests at one of its two heights.
        {"the menu panel stopped half-way", [](G g, B) { Menu(g).menuUpgrade->SetLocalPosition({0, -400, 0}); },
         "the menu panel rests at -400 with no transition running (allowed -900 or 150)",
         [](G g) { Menu(g).menuUpgrade->SetLocalPosition({0, MenuManager::kPanelClosedY, 0}); }},
        {"the menu panel half-way while it slides", [](G g, B) {
             // The same height as in the case before, which failed; here the close flag marks a
             // slide as running, so the check has to accept it.
             Menu(g).menuUpgrade->SetLocalPosition({0, -400, 0});
             Menu(g).close = true;
         }, "", [](G g) {
             // Both changes must be undone: the flag left on would go on excusing a wrong height
             // in later checks.
             Menu(g).close = false;
             Menu(g).menuUpgrade->SetLocalPosition({0, MenuManager::kPanelClosedY, 0});
         }},
        // One of each single-instance component.
        {"a second level gauge", [](G g, B) { g.engine().CreateObject("Extra")->AddComponent<LevelFill>(); },
         "two active LevelFill", [](G g) { g.engine().registry().FindActive("Extra")->SetActive(false); }},
        {"a second menu manager", [](G g, B) { g.engine().CreateObject("Extra")->AddComponent<MenuManager>(); },
         "two active MenuManager, on \"MenuManager\" and \"Extra\"",
         [](G g) { g.engine().registry().FindActive("Extra")->SetActive(false); }},
        {"a second level gauge switched off", [](G g, B) {
             // A disabled component does not count as a second instance. The undo calls switch the
             // "Extra" objects off rather than remove them, so several of that name pile up, and
             // each undo must find the one that is still active.
             g.engine().CreateObject("Extra")->AddComponent<LevelFill>()->SetEnabled(false);
         }, "", [](G g) { g.engine().registry().FindActive("Extra")->SetActive(false); }},
        {"no menu manager in the game scene", [](G g, B) { Menu(g).SetEnabled(false); },
         "no active MenuManager in the game scene", [](G g) { Menu(g).SetEnabled(true); }},
        {"the time service's shared instance lost", [](G, B) { SaveTime2State::sharedInstance = nullptr; },
         "SaveTime2.sharedInstance is not the live SaveTime2",
         [](G g) { SaveTime2State::sharedInstance = FindComponent<SaveTime2>(g); }},
    };
    // No frame runs between breaking and checking, so the game gets no chance to repair or react
    // to the change.
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case breaks a copy of the same moment: the ball, its place and the store put back.
        Vector3 at = Ball()->position();
        // A full copy of the entries with their types, because one case erases the whole store and
        // others change a key's type.
        auto saved = game.store().Dump();
        c.apply(game, *Ball());
        // Tests the first character: an empty text means that the check must pass.
        if (*c.reported) {
            EXPECT_NE(Broken().find(c.reported), std::string::npos) << "reported: " << Broken();
            // rfind with position 0 can match only at the start, so this asks whether the message
            // begins with "frame ".
            EXPECT_EQ(Broken().rfind("frame ", 0), 0u) << Broken();
        } else {
            EXPECT_EQ(Broken(), "");
        }
        // Erasing comes first because writing the saved entries back would not remove a key that
        // the case added, such as "zz".
        game.store().EraseAll();
        for (const auto& e : saved) {
            if (e.type == ProgressStore::Type::Int) game.store().WriteInt(e.key, e.intValue);
            else game.store().WriteFloat(e.key, e.floatValue);
        }
        Ball()->SetPosition(at);
        if (c.undo) c.undo(game);
        // Without this, a leftover from one case could make the next one fail, or pass, for the
        // wrong reason.
        EXPECT_EQ(Broken(), "") << "the state was not put back";
    }
}

TEST_F(RunningGame, ARunningForceBonusMayBoostTheDamage) {
    float before = game.store().ReadFloat("Dommage");
    BonusManagerState::bonusForce = true;   // what the force button asks
    // The flag is only a request; one frame is enough for the bonus manager to act on it and raise
    // the stored damage.
    player.Frame();
    ASSERT_TRUE(BonusManagerState::isActiveForce) << "the force bonus did not start";
    EXPECT_GT(game.store().ReadFloat("Dommage"), before);
    EXPECT_EQ(Broken(), "");
    // Its sequence gone (the bonus manager's scene unloaded under it), the boost is left behind.
    FindComponent<BonusManager>(game)->StopAllSequences();
    // Stopping the sequences does not clear isActiveForce, so the same boost that was accepted
    // above is now reported.
    EXPECT_NE(Broken().find("the force boost is still applied"), std::string::npos) << Broken();
    BonusManagerState::isActiveForce = false;
}

TEST_F(RunningGame, ABallOutOfPlayMayBeAnywhere) {
    // A dead ball is parked by the game wherever it likes until the next run.
    GameObject* ball = Ball();
    // Far outside the field. The position then stays the same while simulation and active state
    // change, so only those two can explain the different answers.
    MoveBall(*ball, 10, -20);
    ball->GetComponent<Rigidbody2D>()->SetSimulated(false);
    EXPECT_EQ(Broken(), "");
    ball->GetComponent<Rigidbody2D>()->SetSimulated(true);
    // Shows that the pass above came from the body being switched off, not from a position the
    // check overlooks.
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
    // The check runs after every frame, so it also sees the scenes before the game scene, where a
    // new store has no valid level yet.
    for (; frames < 600 && game.engine().activeScene() != 2; ++frames) {
        game.doubles().Answer("ACCEPT");   // the consent questions come first
        game.Frame();
        ASSERT_TRUE(SoakCheck(game, why)) << why;
    }
    // The loop also ends after 600 frames, so the scene has to be confirmed before the level is
    // read.
    ASSERT_EQ(game.engine().activeScene(), 2) << "the start-up scenes did not hand over to the game";
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(SoakCheck(game, why)) << why;
    EXPECT_EQ(game.store().ReadInt("GameLevel"), 1);
    EXPECT_EQ(game.store().ReadInt("prestigeLevel"), 1);
}

TEST(Soak, TheSamplerTakesTheResidentMemoryEveryIntervalOfFrames) {
    RssSampler sampler(3);
    // Seven frames at an interval of 3 give samples at 3 and 6; the seventh falls between two and
    // adds none.
    for (int i = 0; i < 7; ++i) sampler.Frame();
    ASSERT_EQ(sampler.samples().size(), 2u);
    EXPECT_EQ(sampler.samples()[0].frames, 3);
    EXPECT_EQ(sampler.samples()[1].frames, 6);
    for (const RssSampler::Entry& s : sampler.samples()) {
        EXPECT_GT(s.rssKb, 0);
        EXPECT_GE(s.peakKb, s.rssKb);
    }
    sampler.Sample();   // a last one at the end, at frame 7
    EXPECT_EQ(sampler.samples().back().frames, 7);
    sampler.Sample();   // taken again at the same frame: replaced, not added
    EXPECT_EQ(sampler.samples().size(), 3u);
    const std::string summary = sampler.Summary();
    EXPECT_EQ(summary.rfind("soak memory  frames 7  rss/peak MB every 3 frames: ", 0), 0u) << summary;
    // The label "rss/peak" holds one slash and the samples at frames 3, 6 and 7 one each, which
    // makes 4.
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '/'), 1 + 3) << "one rss/peak pair per sample: " << summary;
}

// The short soak of CI: the program itself, its summary and its memory line.
TEST(Soak, TheProgramSoaksAndPrintsItsMemoryAfterItsSummary) {
#if defined(__SANITIZE_ADDRESS__)
    const std::string frames = "4000";    // the checked build runs some ten times slower
#else
    const std::string frames = "20000";
#endif
    store_fixtures::TempFolder folder;
    store_fixtures::Ran run = store_fixtures::RunZorblet(
        {"--headless", "--soak", "--frames", frames, "--memory-store", "--seed", "5"}, folder.Path());
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.out.rfind("frames " + frames + "  simulated ", 0), 0u) << run.out;
    // The run is far shorter than the interval of 1000000 frames, so no periodic sample falls due
    // and the line cannot depend on one. The leading newline makes sure it starts a line of its
    // own.
    const size_t memory = run.out.find("\nsoak memory  frames " + frames + "  rss/peak MB every 1000000 frames:");
    // Must stop the test here, because the next search starts from this position.
    ASSERT_NE(memory, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" MB\n", memory), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("peak 0.0 MB"), std::string::npos) << run.out;
}
