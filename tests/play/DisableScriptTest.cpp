/*
 * Checks the popup's automatic hide, timed from the moment it is shown and not from the load.
 */
#include "play/DisableScript.h"
#include "PlayFixture.h"

namespace {
class DisableScriptTest : public PlayTest {
protected:
    GameObject* popup = nullptr;
    void SetUp() override {
        PlayTest::SetUp();
        Load([&](Engine& e) {
            popup = Object(e, "PerfectPopup", false);
            popup->AddComponent<DisableScript>();
        });
        t.Frames(10);
    }
};
}  // namespace

TEST_F(DisableScriptTest, HidesItsObjectASecondAndAHalfAfterItWasShown) {
    popup->SetActive(true);
    // At 60 frames a second the limit is frame 90, so 89 and 91 enclose it.
    t.Frames(89);
    EXPECT_TRUE(popup->activeSelf());
    t.Frames(2);
    EXPECT_FALSE(popup->activeSelf());
    Seconds(3);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(DisableScriptTest, AnEarlierHideDropsThePendingOneAndTheNextShowingLastsAFullSpell) {
    popup->SetActive(true);
    Seconds(1);
    popup->SetActive(false);
    Seconds(0.2);
    popup->SetActive(true);
    // The first showing's timer would have ended 0.3 seconds into this one, so still being visible
    // proves it was dropped.
    Seconds(1.4);
    EXPECT_TRUE(popup->activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(popup->activeSelf());
    // Shown again, it hides again.
    popup->SetActive(true);
    Seconds(1.6);
    EXPECT_FALSE(popup->activeSelf());
}
