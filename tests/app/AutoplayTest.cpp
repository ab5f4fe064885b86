#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "app/Autoplay.h"
#include "core/ProgressStore.h"

// A new player's first levels as the computer plays them: the four lessons (the upgrade and the
// prestige lesson through their buttons), then upgrades bought with the level coins.
TEST(Autoplay, FromAFreshStoreItEndsTheTutorialAndSpendsItsCoinsOnUpgrades) {
    const std::string path = testing::TempDir() + "autoplay_fresh.db";
    std::filesystem::remove(path);
    AutoplayOptions o;
    o.levels = 7;
    o.frames = 60 * 60 * 20;   // a generous bound: the seven levels take a few minutes of play
    o.storePath = path;
    AutoplayResult r = RunAutoplay(o);
    ASSERT_EQ(r.levelsPassed, 7) << AutoplaySummary(r);

    // One line per level, in order, and together no more than the run.
    ASSERT_EQ(r.levels.size(), 7u);
    long frames = 0;
    for (size_t i = 0; i < r.levels.size(); ++i) {
        EXPECT_EQ(r.levels[i].level, int(i) + 1);
        EXPECT_GT(r.levels[i].frames, 0);
        EXPECT_NEAR(r.levels[i].simulatedSeconds, r.levels[i].frames / 60.0, 1e-6);
        frames += r.levels[i].frames;
    }
    EXPECT_LE(frames, r.frames);
    EXPECT_NE(AutoplaySummary(r).find("\nlevel 7  frames "), std::string::npos);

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
