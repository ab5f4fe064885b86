/*
 * Exercises RewardedVideoOffer through a minimal subclass whose payout only bumps a counter.
 * LoadOffer builds a scene with one button and one offer; a test then sets the fake services,
 * clicks, and advances frames, because the video's result arrives on a later frame than the click.
 * The counter and the log show what the offer did with it.
 */
#include "core/RewardedVideoOffer.h"
#include "platform/Ui.h"
#include "play/PlayFixture.h"

namespace {
// Kept outside the offer so that it can still be read after the scene holding the offer has been
// replaced.
int g_payouts = 0;

// The smallest offer: counts its payouts.
class CountingOffer : public RewardedVideoOffer {
public:
    const ClassInfo& Info() const override {
        static const ClassInfo info = OfferInfo("CountingOffer", {});
        return info;
    }

protected:
    void Payout() override { ++g_payouts; }
};

class RewardedVideoOfferTest : public PlayTest {
protected:
    // Both pointers belong to the scene most recently built by LoadOffer, so call it before using
    // them.
    CountingOffer* offer = nullptr;
    Button* button = nullptr;

    void SetUp() override {
        PlayTest::SetUp();
        g_payouts = 0;
    }
    void LoadOffer() {
        Load([&](Engine& e) {
            GameObject* o = Object(e, "RewardButton");
            button = o->AddComponent<Button>();
            offer = o->AddComponent<CountingOffer>();
        });
    }
};
}  // namespace

TEST_F(RewardedVideoOfferTest, WiresItsButtonAndInitialisesTheServiceWhenItStarts) {
    LoadOffer();
    EXPECT_EQ(offer->button(), button);
    EXPECT_TRUE(button->HasListener("CountingOffer.ShowAd"));
    EXPECT_EQ(t.services.videoInitCount, 1);
    EXPECT_EQ(t.services.videoGameId, "zorblet-game");
    EXPECT_TRUE(t.services.videoTestMode);
    EXPECT_EQ(offer->placementId, "rewardedVideo");
}

TEST_F(RewardedVideoOfferTest, TheButtonIsPressableExactlyWhileAVideoIsReady) {
    LoadOffer();
    // The sequence goes on, off and on again, so a button that latched its first state would fail.
    for (bool ready : {false, true, false, true}) {
        t.services.videoReady = ready;
        t.Frames(1);
        EXPECT_EQ(button->interactable, ready);
    }
}

TEST_F(RewardedVideoOfferTest, WithoutTheServiceNothingIsInitialisedAndTheButtonStaysOff) {
    // Set before loading, because the offer initialises the service as it starts.
    t.services.videoSupported = false;
    LoadOffer();
    t.Frames(3);
    EXPECT_EQ(t.services.videoInitCount, 0);
    EXPECT_FALSE(button->interactable);
}

TEST_F(RewardedVideoOfferTest, PaysOnlyForACompletedVideoAndLogsEachOutcome) {
    struct Case { AdResult result; const char* line; LogLevel level; int payouts; };
    const Case cases[] = {
        {AdResult::Finished, "Video completed - Offer a reward to the player", LogLevel::Info, 1},
        {AdResult::Skipped, "Video was skipped - Do NOT reward the player", LogLevel::Warning, 0},
        {AdResult::Failed, "Video failed to show", LogLevel::Error, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        g_payouts = 0;
        e.log.Clear();
        t.services.nextResult = c.result;
        LoadOffer();
        t.Frames(1);
        button->Click();
        EXPECT_EQ(t.services.videosShown, 1);
        EXPECT_EQ(g_payouts, 0) << "the result comes when the video ends";
        t.Frames(1);
        EXPECT_EQ(g_payouts, c.payouts);
        EXPECT_EQ(Logged(c.line, c.level), 1);
        // The services outlive each reloaded scene, so the count is cleared for the next case to
        // expect 1 again.
        t.services.videosShown = 0;
    }
}

TEST_F(RewardedVideoOfferTest, AnOfferGoneBeforeTheVideoEndsIsNotCalled) {
    LoadOffer();
    button->Click();
    // Replaces the scene while the result is still pending; the frames that follow give it time to
    // arrive with no offer left to take it.
    Load([](Engine& e) { Object(e, "Elsewhere"); });
    t.Frames(2);
    EXPECT_EQ(g_payouts, 0);
    EXPECT_EQ(Logged("Video completed - Offer a reward to the player"), 0);
}
