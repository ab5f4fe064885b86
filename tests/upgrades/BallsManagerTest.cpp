/*
 * Tests one offer at a time on a page of 20 balls, each with a bought and a locked marker. An
 * offer is for videos, for shares with friends or for a page visit. The first two count up in the
 * store under a key ending in the ball's index, and the ball is won when the count equals the
 * target; the page visit sets a flag instead. LoadOffer builds the scene, a test then acts through
 * the button or the offer's own methods, and frames must pass before the label and markers are
 * checked.
 */
#include "play/PlayFixture.h"
#include "platform/Image.h"
#include "platform/Ui.h"
#include "support/SpendDoubles.h"
#include "upgrades/BallsManager.h"

namespace {
// A positive `videos` makes a video offer; 0 and -1 do not. Friends offers set `amisBool` with
// their target in `amis`, and a page offer has neither.
struct Offer {
    int videos = 0;
    int amis = 0;
    bool amisBool = false;
    int index = 3;
};
constexpr Offer kVideos3{.videos = 3, .index = 3};
constexpr Offer kFriends2{.videos = -1, .amis = 2, .amisBool = true, .index = 6};
constexpr Offer kPage{.videos = -1, .index = 0};

// One offer on the balls page, with the markers of all 20 collectable balls (locked ones show
// their not-bought marker).
class BallsManagerTest : public PlayTest {
protected:
    SpriteSet sprites;
    Image picture{128, 128, 0xff3366ffu};
    Sprite shareSprite;
    // These point into the scene built last, so they are valid only after LoadOffer and change
    // with each call.
    BallsManager* offer = nullptr;
    Button* button = nullptr;
    TextLabel* label = nullptr;
    std::vector<GameObject*> bought, locked;

    void LoadOffer(Offer o) {
        // A test may load several offers. Markers kept from the scene before would shift the
        // indices, and ball 3 would be looked up among old objects.
        bought.clear();
        locked.clear();
        shareSprite.image = &picture;
        Load([&, o](Engine& e) {
            for (int i = 0; i < 20; ++i) {
                bought.push_back(Object(e, "Achete" + std::to_string(i), false));
                locked.push_back(Object(e, "NonAchete" + std::to_string(i)));
            }
            GameObject* holder = Object(e, "Offer", true);
            // As a child of its ball's locked marker, the offer is switched off whenever that
            // marker is, be it by a win or by a test that closes the page.
            holder->SetParent(locked[size_t(o.index)]);
            button = holder->AddComponent<Button>();
            offer = holder->AddComponent<BallsManager>();
            // Set while the scene is being built: by the time LoadOffer returns, the offer has
            // already decided whether to take the button.
            offer->videos = o.videos;
            offer->amis = o.amis;
            offer->amisBool = o.amisBool;
            offer->index = o.index;
            offer->Achete = bought;
            offer->NonAchete = locked;
            offer->uiText = label = Object(e, "Progress")->AddComponent<TextLabel>();
            offer->image = &shareSprite;
        });
    }
    // Both markers must have changed over. A half-switched pair counts as not bought.
    bool Bought(int i) const { return bought[size_t(i)]->activeSelf() && !locked[size_t(i)]->activeSelf(); }
    /// Presses the offer's button and lets the video service answer.
    void WatchVideo(AdResult result) {
        // The result has to be in place before the click; the frame afterwards lets the answer
        // arrive.
        t.services.nextResult = result;
        button->Click();
        t.Frames(1);
    }
};
}  // namespace

TEST_F(BallsManagerTest, ProgressKeysAreThePrefixAndTheIndexInDecimalWithTheAccent) {
    EXPECT_EQ(BallsManager::VideosKey(3), "videosVue3");
    EXPECT_EQ(BallsManager::VideosKey(12), "videosVue12");
    // The accent is the two UTF-8 bytes C3 A9. The literal is split before the digit because a hex
    // escape takes in every hex digit that follows, so \xA93 would be read as one number.
    EXPECT_EQ(BallsManager::FriendsKey(3), "amisInvit\xC3\xA9" "3");
    EXPECT_EQ(BallsManager::FriendsKey(12), "amisInvit\xC3\xA9" "12");

    // A key spelled with a plain e, or for another ball, counts nothing for ball 3.
    store.WriteInt("amisInvite3", 2);
    store.WriteInt("amisInvité13", 2);
    store.WriteInt("videosVue13", 3);
    LoadOffer({.amis = 2, .amisBool = true, .index = 3});
    t.Frames(1);
    EXPECT_EQ(label->text(), "0/2");
    EXPECT_FALSE(Bought(3));
    // Written while the scene runs: the offer reads its count again as frames pass, so the next
    // one shows 2/2 and wins the ball.
    store.WriteInt("amisInvité3", 2);
    t.Frames(1);
    EXPECT_EQ(label->text(), "2/2");
    EXPECT_TRUE(Bought(3));
    EXPECT_EQ(store.ReadInt("amisInvite3"), 2);
}

TEST_F(BallsManagerTest, AVideoOfferIsWonByItsThirdFinishedVideo) {
    LoadOffer(kVideos3);
    EXPECT_EQ(offer->button(), button);
    EXPECT_TRUE(button->HasListener("BallsManager.ShowAd"));
    EXPECT_EQ(t.services.videoInitCount, 1);
    t.Frames(1);
    EXPECT_EQ(label->text(), "0/3");
    // Each round first checks that the ball is still locked, so a win after one or two videos
    // would fail in the next round.
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        EXPECT_FALSE(Bought(3));
        WatchVideo(AdResult::Finished);
        t.Frames(1);
        EXPECT_EQ(store.ReadInt("videosVue3"), watched);
        EXPECT_EQ(store.ReadInt("VB"), watched);
        EXPECT_EQ(label->text(), std::to_string(watched) + "/3");
    }
    EXPECT_TRUE(Bought(3));
    EXPECT_EQ(Logged("Video completed - Offer a reward to the player"), 3);
    for (int other = 0; other < 20; ++other)
        if (other != 3) {
            EXPECT_FALSE(Bought(other)) << other;
        }
}

TEST_F(BallsManagerTest, ASkippedOrFailedVideoCountsNothing) {
    struct Case { AdResult result; const char* line; LogLevel level; };
    for (Case c : {Case{AdResult::Skipped, "Video was skipped - Do NOT reward the player", LogLevel::Warning},
                   Case{AdResult::Failed, "Video failed to show", LogLevel::Error}}) {
        SCOPED_TRACE(c.line);
        store.EraseAll();
        // Both cases share one store and one log. Without clearing them, the second would start
        // from the first one's leftovers.
        e.log.Clear();
        // One short of the target of 3: a video counted by mistake would show 3/3 and win the
        // ball.
        store.WriteInt("videosVue3", 2);
        LoadOffer(kVideos3);
        WatchVideo(c.result);
        t.Frames(1);
        EXPECT_EQ(store.ReadInt("videosVue3"), 2);
        EXPECT_EQ(store.ReadInt("VB"), 0);
        EXPECT_EQ(label->text(), "2/3");
        EXPECT_FALSE(Bought(3));
        EXPECT_EQ(Logged(c.line, c.level), 1);
    }
}

TEST_F(BallsManagerTest, TheVideoButtonIsPressableExactlyWhileAVideoIsReady) {
    LoadOffer(kVideos3);
    // Goes both ways, so a button that is enabled once and then stays so fails in the third step.
    for (bool ready : {false, true, false}) {
        t.services.videoReady = ready;
        t.Frames(1);
        EXPECT_EQ(button->interactable, ready);
    }
}

TEST_F(BallsManagerTest, OnlyAVideoOfferTakesItsButton) {
    for (Offer o : {kFriends2, kPage, Offer{.videos = 0, .amis = 1, .amisBool = true}}) {
        LoadOffer(o);
        EXPECT_EQ(offer->button(), nullptr);
        EXPECT_FALSE(button->HasListener("BallsManager.ShowAd"));
        // With no video ready, a video offer's button would be disabled on the next frame, so an
        // enabled one shows that this offer leaves it alone.
        t.services.videoReady = false;
        t.Frames(1);
        EXPECT_TRUE(button->interactable) << "a share or page button does not wait for videos";
        t.services.videoReady = true;
    }
}

TEST_F(BallsManagerTest, AStoredCountWinsTheBallExactlyAtItsTarget) {
    struct Case { Offer offer; const char* key; int count; bool won; const char* text; };
    // With a target of 3, a count of 2 is too few, 3 wins and 4 has passed it. The page offer's
    // target is -1, and even a stored -1, which equals it, wins nothing and leaves the label
    // empty.
    const Case cases[] = {
        {kVideos3, "videosVue3", 2, false, "2/3"},
        {kVideos3, "videosVue3", 3, true, "3/3"},
        {kVideos3, "videosVue3", 4, false, "4/3"},   // the test is equality
        {kFriends2, "amisInvité6", 1, false, "1/2"},
        {kFriends2, "amisInvité6", 2, true, "2/2"},
        {kFriends2, "amisInvité6", 5, false, "5/2"},
        // A page offer is never won by a count.
        {kPage, "videosVue0", -1, false, ""},
        {kPage, "videosVue0", 7, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.count));
        store.EraseAll();
        store.WriteInt(c.key, c.count);
        LoadOffer(c.offer);
        t.Frames(1);
        EXPECT_EQ(Bought(c.offer.index), c.won);
        EXPECT_EQ(label->text(), c.text);
    }
}

TEST_F(BallsManagerTest, AShareCountsFiveSecondsLaterAndTheButtonWaitsForIt) {
    LoadOffer(kFriends2);
    t.Frames(1);
    EXPECT_EQ(label->text(), "0/2");
    offer->Share();
    ASSERT_EQ(t.services.shares.size(), 1u);
    EXPECT_EQ(t.services.shares[0],
              "Hey! Download a new cool game Zorblet! It's hilarious!!! :) Download Zorblet FOR FREE right now on the "
              "AppStore or GooglePlay Store!     ");
    // Compares addresses: the share gets the very image the sprite points to.
    EXPECT_EQ(t.services.sharedPictures[0], &picture);
    EXPECT_FALSE(button->interactable);
    // 4.9 and then 0.2 seconds bracket the five-second wait: nothing is counted at 4.9, and one
    // share is by 5.1.
    Seconds(4.9);
    EXPECT_EQ(store.ReadInt("amisInvité6"), 0);
    EXPECT_FALSE(button->interactable);
    Seconds(0.2);
    EXPECT_EQ(store.ReadInt("amisInvité6"), 1);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(label->text(), "1/2");
    EXPECT_FALSE(Bought(6));

    offer->Share();
    Seconds(5.1);
    EXPECT_EQ(label->text(), "2/2");
    EXPECT_TRUE(Bought(6));
    EXPECT_EQ(store.ReadInt("VB"), 0) << "shares are not videos";
}

TEST_F(BallsManagerTest, AShareThatFailsCountsNothing) {
    t.services.shareWorks = false;
    LoadOffer(kFriends2);
    offer->Share();
    EXPECT_TRUE(button->interactable);
    // No wait was started at all, which is why the button is free at once. The six seconds below
    // would outlast one.
    EXPECT_EQ(offer->RunningSequences(), 0);
    Seconds(6);
    EXPECT_EQ(store.ReadInt("amisInvité6"), 0);
    EXPECT_EQ(label->text(), "0/2");
    EXPECT_EQ(Logged("The share sheet could not share; nothing counted", LogLevel::Warning), 1);
}

TEST_F(BallsManagerTest, SwitchingTheOfferOffDuringTheWaitCountsNothingAndFreesTheButton) {
    LoadOffer(kFriends2);
    offer->Share();
    Seconds(2);
    // The offer hangs under this marker and goes off with it, 2 seconds into the wait. The 4
    // seconds that follow take the total to 6, past the moment the share would have counted.
    locked[6]->SetActive(false);   // the page or the menu closes
    Seconds(4);
    locked[6]->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(store.ReadInt("amisInvité6"), 0);
    EXPECT_TRUE(button->interactable);

    LoadOffer(kPage);
    offer->Facebook();
    Seconds(2);
    locked[0]->SetActive(false);
    Seconds(4);
    EXPECT_EQ(store.ReadInt("FacebookLike"), 0);
}

TEST_F(BallsManagerTest, ThePageOfferIsWonFiveSecondsAfterThePageOpensAndStaysWon) {
    LoadOffer(kPage);
    // Set after loading, which is early enough because the address is used only when Facebook() is
    // called.
    offer->facebookPage = "https://social.example/zorblet";
    t.Frames(1);
    EXPECT_FALSE(Bought(0));
    offer->Facebook();
    ASSERT_EQ(t.services.openedUrls.size(), 1u);
    EXPECT_EQ(t.services.openedUrls[0], "https://social.example/zorblet");
    Seconds(4.9);
    EXPECT_FALSE(Bought(0));
    Seconds(0.2);
    EXPECT_EQ(store.ReadInt("FacebookLike"), 1);
    EXPECT_TRUE(Bought(0));

    // Any offer restores it at start, from the stored flag alone.
    LoadOffer(kVideos3);
    // Checked without running a frame, so the restoring must happen while the scene loads. Ball 3
    // has no stored videos and stays locked.
    EXPECT_TRUE(Bought(0));
    EXPECT_FALSE(Bought(3));
}

TEST_F(BallsManagerTest, APageThatDoesNotOpenWinsNothing) {
    struct Refusing : UrlOpener {
        int asked = 0;
        bool Open(const std::string&) override { ++asked; return false; }
    } refusing;
    // Replaces the opener before the offer is loaded. It counts its calls, so the test can tell a
    // refused page from one that was never asked for.
    e.services.urls = &refusing;
    LoadOffer(kPage);
    offer->Facebook();
    Seconds(6);
    EXPECT_EQ(refusing.asked, 1);
    EXPECT_EQ(store.ReadInt("FacebookLike"), 0);
    EXPECT_FALSE(Bought(0));
}

TEST_F(BallsManagerTest, AnIndexOutsideTheMarkersIsReportedNotACrash) {
    LoadOffer(kVideos3);
    // Changed only after loading, because LoadOffer itself uses the index to pick one of the 20
    // markers.
    offer->index = 25;
    // The count meets the target of 3, so the offer tries to switch the markers of ball 25.
    store.WriteInt("videosVue25", 3);
    t.Frames(2);
    // Two frames but one report: the error is not repeated each frame, and the label still follows
    // the count.
    EXPECT_EQ(ErrorsMentioning("BallsManager.Achete has no entry 25"), 1);
    EXPECT_EQ(label->text(), "3/3");
}
