/*
 * Presses a button that plays a video for gems and checks what each video result does to the gem
 * count, the sound and the animation. LoadOffer builds the button, its label and a hidden
 * animation. A test clicks, runs a frame so that the result arrives, then reads the store.
 */
#include "rewards/FreeGems.h"
#include "rewards/RewardsFixture.h"

namespace {
class FreeGemsTest : public RewardsTest {
protected:
    FreeGems* offer = nullptr;
    Button* button = nullptr;

    void LoadOffer() {
        Load([&](Engine& e) {
            Sound(e, "SoundLife");
            GameObject* o = Object(e, "FreeGemsVid");
            button = o->AddComponent<Button>();
            offer = o->AddComponent<FreeGems>();
            offer->uiText = &Text(e, "FreeGemsVidText", o, "+25")->gameObject();
            offer->Anim = Object(e, "FreeGemsAnim", false);
        });
        t.Frames(1);
    }
};
}  // namespace

TEST_F(FreeGemsTest, ACompletedVideoPaysTwentyFiveGemsAndIsNotCountedAsARewardVideo) {
    store.WriteInt("gemsCount", 10);
    store.WriteInt("VG", 3);
    LoadOffer();
    button->Click();
    t.Frames(1);
    EXPECT_EQ(store.ReadInt("gemsCount"), 35);
    EXPECT_EQ(store.ReadInt("VG"), 3);
    EXPECT_EQ(Plays(e, "SoundLife"), 1);
    EXPECT_TRUE(offer->Anim->activeSelf());
    EXPECT_FALSE(offer->uiText->activeSelf());
    // The animation replaces the label for about a second and a half: 1.4 s is still too early,
    // 1.4 + 0.15 = 1.55 s is past it.
    Seconds(1.4);
    EXPECT_FALSE(offer->uiText->activeSelf());
    Seconds(0.15);
    EXPECT_TRUE(offer->uiText->activeSelf());
    EXPECT_FALSE(offer->Anim->activeSelf());
}

TEST_F(FreeGemsTest, ASkippedOrFailedVideoPaysNothing) {
    for (AdResult r : {AdResult::Skipped, AdResult::Failed}) {
        t.services.nextResult = r;
        store.WriteInt("gemsCount", 10);
        LoadOffer();
        button->Click();
        t.Frames(2);
        EXPECT_EQ(store.ReadInt("gemsCount"), 10);
        EXPECT_FALSE(offer->Anim->activeSelf());
        EXPECT_EQ(Plays(e, "SoundLife"), 0);
    }
}
