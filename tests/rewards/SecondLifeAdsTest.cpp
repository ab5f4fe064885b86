/*
 * Checks that a finished video gives a dead player a second life, and that any other result leaves
 * the scene as it was. LoadAfterDeath puts the ball, the panels and the home canvas in the state
 * that follows a death; a test then clicks and lets the result arrive. Revival places the ball at
 * its start, makes it visible, swaps the offer for the start panel and sets a static flag in
 * PlayerControllerState.
 */
#include "rewards/SecondLifeAds.h"
#include "platform/Ui.h"
#include "play/PlayFixture.h"

namespace {
class SecondLifeAdsTest : public PlayTest {
protected:
    SecondLifeAds* ads = nullptr;
    Button* button = nullptr;
    GameObject* ball = nullptr;
    Canvas* home = nullptr;

    /// The field right after a first death: the ball burst and held, the offer open.
    void LoadAfterDeath() {
        Load([&](Engine& e) {
            Sound(e, "SoundLife");
            // Away from the restart position (0, 0.864, -4.26), so that both a move and the lack
            // of one can be seen.
            ball = Ball(e, {1.5f, -3, 0});
            GameObject* offerPanel = Object(e, "SecondLife");
            GameObject* o = Object(e, "WatchVideo", true);
            o->SetParent(offerPanel);
            button = o->AddComponent<Button>();
            ads = o->AddComponent<SecondLifeAds>();
            ads->Player = ball;
            ads->SecondLife = offerPanel;
            ads->StartGame = Object(e, "StartGame", false);
            ads->RayonLumiere = Object(e, "RayonLumiere", false);
            ads->CanvasAccueil = Object(e, "CanvasAccueil");
            home = ads->CanvasAccueil->AddComponent<Canvas>();
            // Different from the order 1 that the revival sets, so the test sees the change.
            home->sortingOrder = -2;
        });
        // The colour, the animator and the simulation are each set to the opposite of what a
        // revival must leave: invisible, enabled and switched off.
        ball->GetComponent<SpriteRenderer>()->color = Colour::Clear();
        ball->GetComponent<Animator>()->SetEnabled(true);
        Body(ball)->SetSimulated(false);
        // Gravity does not move a kinematic body, so the ball can be simulated again after the
        // revival without falling.
        Body(ball)->SetKinematic(true);
        store.WriteInt("VG", 4);
        t.Frames(1);
    }
};
}  // namespace

TEST_F(SecondLifeAdsTest, ACompletedVideoPutsTheBallBackForASecondLife) {
    LoadAfterDeath();
    EXPECT_TRUE(button->HasListener("SecondLifeAds.ShowAd"));
    button->Click();
    t.Frames(1);
    // The flag is static and belongs to no object in the scene, so it is read through the class.
    EXPECT_TRUE(PlayerControllerState::secondLife);
    EXPECT_TRUE(ball->activeSelf());
    EXPECT_EQ(ball->position(), Vector3(0, 0.864f, -4.26f));
    EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->color, Colour::White());
    EXPECT_FALSE(ball->GetComponent<Animator>()->enabled());
    EXPECT_TRUE(Body(ball)->simulated());
    EXPECT_EQ(store.ReadInt("VG"), 5);
    EXPECT_EQ(Plays(e, "SoundLife"), 1);
    EXPECT_FALSE(ads->SecondLife->activeSelf());
    EXPECT_TRUE(ads->StartGame->activeSelf());
    EXPECT_TRUE(ads->RayonLumiere->activeSelf());
    EXPECT_EQ(home->sortingOrder, 1);
    // The held ball stays where it was put until the run starts again.
    t.Frames(10);
    // Once physics has run, the position is compared with a small tolerance; right after the
    // revival it had to match exactly.
    EXPECT_NEAR(ball->position().x, 0, 1e-4f);
    EXPECT_NEAR(ball->position().y, 0.864f, 1e-4f);
}

TEST_F(SecondLifeAdsTest, ASkippedOrFailedVideoChangesNothing) {
    for (AdResult result : {AdResult::Skipped, AdResult::Failed}) {
        SCOPED_TRACE(int(result));
        t.services.nextResult = result;
        // Each result gets a freshly built death scene, so one pass can't affect the next.
        LoadAfterDeath();
        button->Click();
        t.Frames(2);
        EXPECT_FALSE(PlayerControllerState::secondLife);
        EXPECT_TRUE(ads->SecondLife->activeSelf());
        EXPECT_FALSE(ads->StartGame->activeSelf());
        EXPECT_FALSE(ads->RayonLumiere->activeSelf());
        EXPECT_EQ(ball->position(), Vector3(1.5f, -3, 0));
        EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->color, Colour::Clear());
        EXPECT_FALSE(Body(ball)->simulated());
        EXPECT_EQ(store.ReadInt("VG"), 4);
        EXPECT_EQ(Plays(e, "SoundLife"), 0);
        EXPECT_EQ(home->sortingOrder, -2);
    }
}
