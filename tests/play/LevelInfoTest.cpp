/*
 * Checks that LevelInfo finds the label on its own object, without a field being set, and writes
 * the shared level there when a frame runs.
 */
#include "play/LevelInfo.h"
#include "platform/Ui.h"
#include "PlayFixture.h"

namespace {
class LevelInfoTest : public PlayTest {};
}  // namespace

TEST_F(LevelInfoTest, ShowsTheCurrentLevelOnItsOwnLabel) {
    TextLabel* label = nullptr;
    Load([&](Engine& e) {
        GameObject* o = Object(e, "LevelInfo");
        label = o->AddComponent<TextLabel>();
        o->AddComponent<LevelInfo>();
    });
    LevelCounterState::level = 7;
    t.Frames(1);
    EXPECT_EQ(label->text(), "- Game Level: 7");
}
