/*
 * Calls the debug operations of PlayerPrefsManager and compares the shared level with the stored
 * "GameLevel". A LevelCounter and its label share the scene, because loading is what brings the
 * stored level into memory. Two tests load twice for that reason: a level below one is corrected,
 * and an erased store is noticed, only at the next load.
 */
#include "play/LevelCounter.h"
#include "play/PlayerPrefsManager.h"
#include "platform/Ui.h"
#include "PlayFixture.h"

namespace {
class PlayerPrefsManagerTest : public PlayTest {
protected:
    PlayerPrefsManager* debug = nullptr;
    TextLabel* label = nullptr;
    void LoadDebug() {
        Load([&](Engine& e) {
            GameObject* level = Object(e, "Level");
            level->AddComponent<LevelCounter>()->uiText = label = level->AddComponent<TextLabel>();
            debug = Object(e, "Debug")->AddComponent<PlayerPrefsManager>();
        });
    }
};
}  // namespace

TEST_F(PlayerPrefsManagerTest, LevelUpGoesPastTheLastLevel) {
    store.WriteInt("GameLevel", 60);
    LoadDebug();
    debug->LevelUp();
    EXPECT_EQ(LevelCounterState::level, 61);
    EXPECT_EQ(store.ReadInt("GameLevel"), 61);
}

TEST_F(PlayerPrefsManagerTest, LevelDownMayReachZeroUntilTheNextLoadRaisesItToOne) {
    LoadDebug();
    // Nothing is stored, so the level starts at 1 and two steps down give 0 and then -1.
    debug->LevelDown();
    EXPECT_EQ(LevelCounterState::level, 0);
    EXPECT_EQ(store.ReadInt("GameLevel"), 0);
    debug->LevelDown();
    EXPECT_EQ(store.ReadInt("GameLevel"), -1);
    LoadDebug();
    EXPECT_EQ(LevelCounterState::level, 1);
    EXPECT_EQ(store.ReadInt("GameLevel"), 1);
}

TEST_F(PlayerPrefsManagerTest, ResetErasesTheStoreAndTheCountersKeepTheirValuesUntilTheNextLoad) {
    store.WriteInt("GameLevel", 8);
    store.WriteFloat("coinsCount", 1e6f);
    LoadDebug();
    debug->Reset();
    EXPECT_TRUE(store.Dump().empty());
    // The store is empty by now, but the label still shows 8 because the level is kept in memory.
    t.Frames(1);
    EXPECT_EQ(label->text(), "8");
    LoadDebug();
    t.Frames(1);
    EXPECT_EQ(label->text(), "1");
}

TEST_F(PlayerPrefsManagerTest, TheDebugButtonsAreNamedOperations) {
    LoadDebug();
    const ClassInfo& info = debug->Info();
    for (const char* name : {"LevelUp", "LevelDown", "Reset"}) EXPECT_NE(info.FindMethod(name), nullptr) << name;
    info.FindMethod("LevelUp")->call(*debug);
    EXPECT_EQ(store.ReadInt("GameLevel"), 2);
}
