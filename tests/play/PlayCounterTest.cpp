/*
 * Loads a scene with a PlayCounter beside a TextLabel and checks that the label and the shared
 * count follow the "playCount" integer in the store. The store is seeded before the load, and the
 * label is read only after a frame has run.
 */
#include "play/PlayCounter.h"
#include "platform/Ui.h"
#include "PlayFixture.h"

namespace {
class PlayCounterTest : public PlayTest {
protected:
    TextLabel* label = nullptr;
    void LoadCounter() {
        Load([&](Engine& e) {
            GameObject* o = Object(e, "PlayCounter");
            label = o->AddComponent<TextLabel>();
            o->AddComponent<PlayCounter>();
        });
    }
};
}  // namespace

TEST_F(PlayCounterTest, ShowsTheRunsStarted) {
    store.WriteInt("playCount", 4);
    LoadCounter();
    t.Frames(1);
    EXPECT_EQ(label->text(), "- Part played: 4");
    EXPECT_EQ(PlayCounterState::playCount, 4);
}

TEST_F(PlayCounterTest, WritesTheCountBackAfterTheStoreWasErased) {
    store.WriteInt("playCount", 4);
    LoadCounter();
    t.Frames(1);
    store.EraseAll();
    // The label still reads 4 from before the erase. This frame has to turn the missing key into 0
    // on the label and put it back as the store's single entry.
    t.Frames(1);
    EXPECT_EQ(label->text(), "- Part played: 0");
    auto dump = store.Dump();
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0].key, "playCount");
    EXPECT_EQ(dump[0].type, ProgressStore::Type::Int);
    EXPECT_EQ(dump[0].intValue, 0);
}
