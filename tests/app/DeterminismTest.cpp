#include <gtest/gtest.h>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include "automation/Autoplay.h"
#include "automation/Console.h"
#include "app/Game.h"
#include "automation/Recorder.h"
#include "automation/Soak.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Engine.h"

void PrintTo(const GameFingerprint& f, std::ostream* os) { *os << Describe(f); }

namespace {
// The state of the last frame RunAutoplay ran, taken through its per-frame hook.
GameFingerprint g_lastFrame;
bool KeepFingerprint(Game& game, std::string&) {
    g_lastFrame = Fingerprint(game);
    return true;
}

GameFingerprint AutoplayFingerprint(uint64_t seed, long frames) {
    AutoplayOptions o;
    o.seed = seed;
    o.frames = frames;
    o.levels = -1;
    o.check = KeepFingerprint;
    g_lastFrame = {};
    AutoplayResult r = RunAutoplay(o);
    EXPECT_EQ(r.frames, frames);
    return g_lastFrame;
}

// An autoplay on a game of our own, every input event it gives the engine written down.
struct RecordedPlay {
    std::string script;
    GameFingerprint end;
    long levelsPassed = 0;
};

RecordedPlay RecordAutoplay(uint64_t seed, long frames) {
    ResetSharedState();
    Game::Config cfg;
    cfg.seed = seed;
    Game game(cfg);
    InputRecorder rec(cfg.screenWidth, cfg.screenHeight);
    rec.SetSeed(seed);
    rec.StartFrom(game.store());
    Engine& e = game.engine();
    rec.Attach(e);
    game.Begin();
    Autoplayer player(game);
    for (long i = 0; i < frames; ++i) player.Frame();
    return {rec.Script(e.frameCount()), Fingerprint(game), player.levelsPassed()};
}

GameFingerprint Replay(const std::string& script, uint64_t seed, std::string& errors) {
    ResetSharedState();
    Game::Config cfg;
    cfg.seed = seed;
    Game game(cfg);
    std::ostringstream out, err;
    ScriptOptions o;
    o.seed = seed;
    o.out = &out;
    o.err = &err;
    {
        Console console(game, o);
        std::istringstream in(script);
        console.Run(in, "recorded.zs");
    }
    errors = err.str();
    return Fingerprint(game);
}
}  // namespace

TEST(Determinism, AnAutoplayOfOneSeedEndsInTheSameStateOnEveryRunOfAProcess) {
    // 4500 frames: past the tutorial, into the first level the seed shapes (the pad's places).
    GameFingerprint first = AutoplayFingerprint(3, 4500);
    EXPECT_NE(first.physics, 0u);
    for (int run = 2; run <= 3; ++run)
        EXPECT_EQ(AutoplayFingerprint(3, 4500), first) << "run " << run << " ended elsewhere than run 1 ("
                                                      << Describe(first) << ")";
    // The seed reaches the game: another one plays another game.
    EXPECT_NE(AutoplayFingerprint(4, 4500), first);
}

TEST(Determinism, ARecordedPlayReplayedWithItsSeedEndsWhereThePlayEnded) {
    RecordedPlay play = RecordAutoplay(5, 5000);
    ASSERT_GT(play.levelsPassed, 0) << "the recorded play should pass a level to be worth replaying";
    for (int run = 1; run <= 2; ++run) {
        std::string errors;
        GameFingerprint replayed = Replay(play.script, 5, errors);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(replayed, play.end) << "replay " << run << ": " << Describe(replayed) << "\nplay: " << Describe(play.end);
    }
}

// A fixed play's end state: four launches on one store, with the time away between them, so the
// welcome-back reward, the double-income timer and the calendar are in it. Any change to what
// the game does (rules, physics, scene layout, the autoplay's choices, draws of the random
// generator) moves it.
constexpr uint64_t kGoldenSeed = 7;
constexpr long kGoldenSessions = 4;
constexpr double kGoldenSessionSeconds = 30;
constexpr GameFingerprint kGolden{0xbac58811e7c27d5f, 0x6b26bc33ee3907c8};

TEST(Determinism, AFixedAutoplayOfSeveralLaunchesStillEndsInItsGoldenState) {
    AutoplayOptions o;
    o.seed = kGoldenSeed;
    o.levels = -1;
    o.sessions = kGoldenSessions;
    o.sessionSeconds = kGoldenSessionSeconds;
    o.check = KeepFingerprint;
    g_lastFrame = {};
    AutoplayResult r = RunAutoplay(o);
    ASSERT_EQ(r.sessions, kGoldenSessions) << AutoplaySummary(r);
    EXPECT_GE(r.welcomeBacks, kGoldenSessions - 1) << AutoplaySummary(r);
    EXPECT_GE(r.dailyRewards, 1) << AutoplaySummary(r);
    GameFingerprint now = g_lastFrame;
    char fix[160];
    std::snprintf(fix, sizeof fix, "constexpr GameFingerprint kGolden{0x%016llx, 0x%016llx};",
                  (unsigned long long)now.physics, (unsigned long long)now.store);
    EXPECT_EQ(now, kGolden)
        << "The game's behaviour changed: an autoplay of " << kGoldenSessions << " launches of " << kGoldenSessionSeconds
        << " s with seed " << kGoldenSeed << " now ends in " << Describe(now) << " instead of " << Describe(kGolden) << ".\n"
        << "If the change was meant (a rule, the physics, the field or the autoplay changed on purpose), update "
           "the golden state in tests/app/DeterminismTest.cpp to\n    "
        << fix << "\nin the same commit, and say there why the play changed. If it was not meant, the change "
        << "broke the game's behaviour: find what moved.";
}
