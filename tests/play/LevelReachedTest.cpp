/*
 * Checks that LevelReached reads the stored level when its hidden screen is first activated, and
 * not at load, when the store still held 11.
 */
#include "play/LevelReached.h"
#include "platform/Ui.h"
#include "PlayFixture.h"

namespace {
class LevelReachedTest : public PlayTest {};
}  // namespace

TEST_F(LevelReachedTest, ShowsTheLevelStoredWhenItsScreenFirstAppears) {
    GameObject* screen = nullptr;
    TextLabel* label = nullptr;
    store.WriteInt("GameLevel", 11);
    Load([&](Engine& e) {
        screen = Object(e, "NewLevel", false);
        label = screen->AddComponent<TextLabel>();
        screen->AddComponent<LevelReached>();
    });
    // The win stores the new level before the screen shows.
    store.WriteInt("GameLevel", 12);
    screen->SetActive(true);
    EXPECT_EQ(label->text(), "LEVEL 12 REACHED !");
    // Hiding and showing the screen again must keep 12, as the text is written on the first
    // activation only.
    store.WriteInt("GameLevel", 13);
    screen->SetActive(false);
    screen->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(label->text(), "LEVEL 12 REACHED !");
}
