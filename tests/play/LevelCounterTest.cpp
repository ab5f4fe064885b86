/*
 * Checks that LevelCounter raises a stored level below 1 to 1, shares it through
 * LevelCounterState::level and shows it on its label once a frame runs.
 */
#include "play/LevelCounter.h"
#include "platform/Ui.h"
#include "PlayFixture.h"

namespace {
class LevelCounterTest : public PlayTest {
protected:
    LevelCounter* counter = nullptr;
    void LoadCounter() {
        Load([&](Engine& e) {
            GameObject* label = Object(e, "Level");
            // The depth of 5 is kept up to level 9 and becomes 0 from level 10, while x and y
            // stay.
            label->SetLocalPosition({2, 3, 5});
            counter = label->AddComponent<LevelCounter>();
            counter->uiText = label->AddComponent<TextLabel>();
        });
    }
};
}  // namespace

TEST_F(LevelCounterTest, NeverStartsBelowLevelOne) {
    struct Case { int stored, level; float labelDepth; };
    const Case cases[] = {{0, 1, 5}, {-3, 1, 5}, {1, 1, 5}, {9, 9, 5}, {10, 10, 0}, {61, 61, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Zero is not written, so the first case runs without a stored level.
        if (c.stored) store.WriteInt("GameLevel", c.stored);
        LoadCounter();
        t.Frames(1);
        EXPECT_EQ(LevelCounterState::level, c.level);
        EXPECT_EQ(store.ReadInt("GameLevel"), c.level);
        EXPECT_EQ(counter->uiText->text(), std::to_string(c.level));
        // Two-digit levels bring the label forward.
        EXPECT_EQ(counter->uiText->gameObject().position(), Vector3(2, 3, c.labelDepth));
    }
}

TEST_F(LevelCounterTest, ShowsTheSharedLevelEveryFrame) {
    LoadCounter();
    // Bypasses the store, so the label can only get 42 from the shared value.
    LevelCounterState::level = 42;
    t.Frames(1);
    EXPECT_EQ(counter->uiText->text(), "42");
}
