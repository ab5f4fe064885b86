/*
 * Walks an offer that pays gems for visiting two social pages, one after the other. The stored
 * value "like" drives it: a click at 0 opens the Facebook page and stores 1, a click at 1 opens
 * the Instagram page and stores 2, and a click at the other values tested does nothing. The page
 * opens and the state moves at once, while the 50 gems follow three seconds later.
 */
#include "rewards/Like.h"
#include "rewards/RewardsFixture.h"

namespace {
constexpr const char* kFacebook = "https://social.example/facebook";
constexpr const char* kInstagram = "https://social.example/instagram";

class LikeTest : public RewardsTest {
protected:
    Like* like = nullptr;
    Button* button = nullptr;

    void LoadOffer() {
        Load([&](Engine& e) {
            GameObject* slot = Object(e, "FreeGems");
            GameObject* o = Object(e, "LikeButton");
            o->SetParent(slot);
            button = o->AddComponent<Button>();
            like = o->AddComponent<Like>();
            like->uiText = Text(e, "LikeText", o, "designed");
            like->LikePage = Object(e, "LikePage");
            like->FreeGems = slot;
            like->FreeGemsVid = Object(e, "FreeGemsVid", false);
            like->facebookPage = kFacebook;
            like->instagramPage = kInstagram;
            button->AddListener("Like.Click", [this] { like->Click(); });
        });
    }
};
}  // namespace

TEST_F(LikeTest, FacebookThenInstagramFiftyGemsEachThenNothing) {
    store.WriteInt("gemsCount", 5);
    LoadOffer();
    EXPECT_EQ(like->uiText->text(), "Like our Facebook Page");

    button->Click();
    EXPECT_EQ(t.services.openedUrls, std::vector<std::string>{kFacebook});
    EXPECT_EQ(store.ReadInt("like"), 1);
    t.Frames(1);
    EXPECT_EQ(like->uiText->text(), "Like our Instagram Page");
    // The delay is bracketed: after 2.9 s the gems are still 5, after 3.05 s they are 55.
    Seconds(2.9);
    EXPECT_EQ(store.ReadInt("gemsCount"), 5) << "paid after 3 s";
    Seconds(0.15);
    EXPECT_EQ(store.ReadInt("gemsCount"), 55);
    EXPECT_FALSE(like->LikePage->activeSelf());
    EXPECT_TRUE(like->FreeGems->activeSelf());

    // The first payout hid the page, so it is shown again before the second press.
    like->LikePage->SetActive(true);
    button->Click();
    EXPECT_EQ(t.services.openedUrls.back(), kInstagram);
    EXPECT_EQ(store.ReadInt("like"), 2);
    Seconds(3.05);
    EXPECT_EQ(store.ReadInt("gemsCount"), 105);
    EXPECT_FALSE(like->LikePage->activeSelf());
    EXPECT_FALSE(like->FreeGems->activeSelf());
    EXPECT_TRUE(like->FreeGemsVid->activeSelf());
    EXPECT_EQ(like->uiText->text(), "Like our Instagram Page") << "state 2 leaves the label alone";

    // Called directly, since the button sits under the FreeGems slot, which the second payout has
    // just hidden.
    like->Click();
    Seconds(4);
    EXPECT_EQ(t.services.openedUrls.size(), 2u);
    EXPECT_EQ(store.ReadInt("gemsCount"), 105);
}

TEST_F(LikeTest, TheLabelFollowsTheStoredState) {
    LoadOffer();
    // State 2 comes right after 0, so the label checked below the loop is the one state 0 wrote.
    // With 2 right after 1 it would name Instagram.
    for (int state : {1, 0, 2}) {
        store.WriteInt("like", state);
        t.Frames(1);
        EXPECT_EQ(like->like, state);
    }
    EXPECT_EQ(like->uiText->text(), "Like our Facebook Page");
}

TEST_F(LikeTest, AnUnknownStateOpensNothingAndPaysNothing) {
    // One value above and one below the known states 0 to 2.
    for (int state : {3, -1}) {
        store.WriteInt("like", state);
        store.WriteInt("gemsCount", 0);
        LoadOffer();
        like->Click();
        Seconds(4);
        EXPECT_TRUE(t.services.openedUrls.empty());
        EXPECT_EQ(store.ReadInt("gemsCount"), 0);
        EXPECT_EQ(store.ReadInt("like"), state);
    }
}
