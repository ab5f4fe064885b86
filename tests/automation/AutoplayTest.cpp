#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <string>
#include "app/Game.h"
#include "automation/Autoplay.h"
#include "automation/PlayerModel.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "store/ProgressStore.h"

// A new player's first levels as the computer plays them: the four lessons (the upgrade and the
// prestige lesson through their buttons), then upgrades bought with the level coins.
TEST(Autoplay, FromAFreshStoreItEndsTheTutorialAndSpendsItsCoinsOnUpgrades) {
    const std::string path = testing::TempDir() + "autoplay_fresh_" + std::to_string(::getpid()) + ".db";
    std::filesystem::remove(path);
    AutoplayOptions o;
    o.levels = 7;
    o.frames = 60 * 60 * 20;   // a generous bound: the seven levels take a few minutes of play
    o.storePath = path;
    AutoplayResult r = RunAutoplay(o);
    ASSERT_EQ(r.levelsPassed, 7) << AutoplaySummary(r);

    // One line per level, in order, and together no more than the run.
    ASSERT_EQ(r.levels.size(), 7u);
    long frames = 0, deaths = 0;
    for (size_t i = 0; i < r.levels.size(); ++i) {
        EXPECT_EQ(r.levels[i].level, int(i) + 1);
        EXPECT_GT(r.levels[i].frames, 0);
        EXPECT_NEAR(r.levels[i].simulatedSeconds, r.levels[i].frames / 60.0, 1e-6);
        EXPECT_EQ(r.levels[i].session, 1);
        frames += r.levels[i].frames;
        deaths += r.levels[i].deaths;
    }
    EXPECT_LE(frames, r.frames);
    EXPECT_LE(deaths, r.deaths);
    EXPECT_EQ(r.bestLevel, 8);
    EXPECT_EQ(r.framesToBest, frames);
    const std::string summary = AutoplaySummary(r);
    EXPECT_NE(summary.find("\nlevel 7  frames "), std::string::npos);
    EXPECT_NE(summary.find("\nreached level 8 after frames " + std::to_string(frames) + " "), std::string::npos) << summary;
    EXPECT_NE(summary.find("\n     7 "), std::string::npos) << summary;

    auto opened = ProgressStore::Open(path, nullptr);
    ASSERT_TRUE(opened.store);
    ProgressStore& s = *opened.store;
    EXPECT_EQ(s.ReadInt("Tuto"), 1);
    EXPECT_EQ(s.ReadInt("prestigeLevel"), 2);      // the lesson's point bought "X2 Coins"
    EXPECT_EQ(s.ReadInt("prestigeReward"), 2);
    // The lesson's ball upgrades went with its prestige: every level bought now was bought after
    // it, each press of a buy button one purchase.
    EXPECT_GT(r.upgradesBought, 0);
    EXPECT_EQ(s.ReadInt("ballLevel") + s.ReadInt("scieLevel"), r.upgradesBought);
    std::filesystem::remove(path);
}

// Three launches on one store with 20 hours away between them: each later launch measures the
// time away through the time service, pays the welcome-back reward for it and, on a new day,
// opens the calendar, whose day the store keeps from one launch to the next.
TEST(Autoplay, LaunchesAfterTimeAwayPayTheWelcomeBackRewardAndOpenTheCalendarOfEachNewDay) {
    // A name of its own: the normal and the sanitizer test runs may share the folder.
    const std::string path = testing::TempDir() + "autoplay_sessions_" + std::to_string(::getpid()) + ".db";
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path + end);
    AutoplayOptions o;
    o.levels = -1;
    o.sessions = 3;
    o.sessionSeconds = 30;
    o.storePath = path;
    AutoplayResult r = RunAutoplay(o);
    const std::string summary = AutoplaySummary(r);
    ASSERT_EQ(r.failure, "");
    ASSERT_EQ(r.sessions, 3) << summary;
    EXPECT_DOUBLE_EQ(r.awaySeconds, 2 * o.awaySeconds);
    EXPECT_NE(summary.find("\nsessions 3  away 40.0 h  "), std::string::npos) << summary;
    // The first launch's reward pays for no time at all; the later two for their time away.
    EXPECT_GE(r.welcomeBacks, 2) << summary;
    // From 08:00 on the first day, 20 hours and some play later is the next day, twice.
    EXPECT_EQ(r.dailyRewards, 2) << summary;

    auto opened = ProgressStore::Open(path, nullptr);
    ASSERT_TRUE(opened.store);
    ProgressStore& s = *opened.store;
    EXPECT_EQ(s.ReadInt("DailyGift"), 2);
    // The last measurement: from the second launch's first reading to the third's, the time of
    // day moved on by the time away and the second launch's play.
    const float total = s.ReadFloat("Total");
    EXPECT_GE(total, o.awaySeconds);
    EXPECT_LE(total, o.awaySeconds + 3 * o.sessionSeconds);
    EXPECT_GE(s.ReadFloat("timeLeft"), 0.f);
    EXPECT_EQ(s.ReadInt("isActive"), 1) << "the third launch's reward was not granted";
    opened.store.reset();
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path + end);
}

// A touch anywhere pushes the ball as a tap does, the bonus buttons' too: with a player model at
// the ball, the hands press a bonus only as a tap the player meant, so every touch in flight is
// one of the player's actions, and the stock is still used. And the player sees every frame in
// flight, those while its finger is busy too, as in the players' bench.
TEST(Autoplay, APlayerModelsRunGetsNoTouchItDidNotMeanWhenBonusesAreInStock) {
    ResetSharedState();
    Game::Config cfg;
    cfg.seed = 5;
    Game game(cfg);
    ProgressStore& s = game.store();
    const int level = 14;
    const float health = 100 * std::pow(1.5f, float(level - 1));
    s.WriteInt("popup", 1);
    s.WriteInt("Tuto", 1);
    s.WriteInt("GameLevel", level);
    s.WriteFloat("BarHealth", health);
    s.WriteFloat("Dommage", health / 40);
    s.WriteInt("ballLevel", 1);
    const char* const stock[] = {"eclairCount", "frozenCount", "forceCount"};
    for (const char* k : stock) s.WriteInt(k, 3);
    game.Begin();
    Autoplayer hands(game);
    auto model = std::make_unique<HumanPlayer>(*PlayerProfile::Named("casual"), 5);
    HumanPlayer* player = model.get();
    hands.SetRunPlayer(std::move(model));
    Engine& e = game.engine();
    long landings = 0, framesInPlay = 0;
    for (int f = 0; f < 60 * 90; ++f) {
        GameObject* ball = e.registry().FindActive("Player");
        auto* rb = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
        const bool inPlay = rb && rb->simulated() && !rb->isKinematic();
        const long before = player->actions();
        hands.Frame();
        if (!inPlay) continue;
        ++framesInPlay;
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
            ++landings;
            EXPECT_EQ(player->actions(), before + 1) << "a touch the player did not mean, at frame " << f;
        }
    }
    ASSERT_GT(framesInPlay, 60 * 10);
    // Its eyes stay on the field while its finger is busy: it is shown every frame in flight.
    EXPECT_EQ(player->framesSeen(), framesInPlay);
    EXPECT_GT(player->actions(), 10);
    EXPECT_LE(landings, player->actions());
    int left = 0;
    for (const char* k : stock) left += s.ReadInt(k);
    EXPECT_LT(left, 9) << "the bonuses in stock were never fired";
}
