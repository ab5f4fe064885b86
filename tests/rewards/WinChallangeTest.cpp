#include "core/SharedState.h"
#include "rewards/WinChallange.h"
#include "rewards/AdsMenu.h"
#include "rewards/RewardsFixture.h"

namespace {
// In the order of `uiText`. "100€." is the same in the French texts, so only the other seven
// entries can show whether a text was replaced.
const char* const kDesigned[] = {"WIN", "100€.", "one", "two", "three", "four", "SEND", "KEEP PLAYING"};

class WinChallangeTest : public RewardsTest {
protected:
    WinChallange* contest = nullptr;
    GameObject* screen = nullptr;
    AdsMenu* ads = nullptr;

    // The screen starts closed unless asked otherwise, so a test that finds it active knows the
    // load opened it.
    void LoadScene(bool screenOpen = false) {
        Load([&](Engine& e) {
            screen = Object(e, "WinMenu", screenOpen);
            contest = screen->AddComponent<WinChallange>();
            contest->facebookPage = "https://social.example/facebook";
            for (int i = 0; i < 8; ++i) contest->uiText.push_back(Text(e, "WinText" + std::to_string(i), screen, kDesigned[i]));
            ads = MainCamera(e)->AddComponent<AdsMenu>();
            ads->WinMenu = screen;
            ads->gameId = "the-game";
        });
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (TextLabel* l : contest->uiText) out.push_back(l->text());
        return out;
    }
};
}  // namespace

TEST_F(WinChallangeTest, AFrenchDeviceShowsTheEightFrenchLines) {
    t.services.language = "fr";
    LoadScene(true);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"GAGNE", "100€.", "1. debloque toute les balles",
                                                 "2. prend une photo de la derniere balle",
                                                 "3. envoie-la nous sur notre page Facebook", "4. les 100€ sont a toi !",
                                                 "ENVOYER", "JE CONTINUE A JOUER"}));
}

TEST_F(WinChallangeTest, AnyOtherLanguageKeepsTheScenesTexts) {
    // "frr" begins with "fr", so matching on a prefix would fail here.
    for (const char* language : {"en", "de", "frr", ""}) {
        SCOPED_TRACE(language);
        t.services.language = language;
        LoadScene(true);
        EXPECT_EQ(Texts(), std::vector<std::string>(std::begin(kDesigned), std::end(kDesigned)));
    }
}

TEST_F(WinChallangeTest, SendOpensTheStudiosFacebookPage) {
    LoadScene(true);
    contest->SEND();
    EXPECT_EQ(t.services.openedUrls, std::vector<std::string>{"https://social.example/facebook"});
}

TEST_F(WinChallangeTest, TheContestOpensAtTheFirstStartAfterTheTutorialOnAnOnlineLaunch) {
    struct Case { int flag, tuto; bool opens; int flagAfter; };
    for (const Case& c : {Case{2, 1, true, 0}, Case{2, 0, false, 2}, Case{0, 1, false, 0}, Case{1, 1, false, 1}}) {
        SCOPED_TRACE(std::to_string(c.flag) + " " + std::to_string(c.tuto));
        store.WriteInt("isActiveADS", c.flag);
        store.WriteInt("Tuto", c.tuto);
        LoadScene();
        EXPECT_EQ(screen->activeSelf(), c.opens);
        EXPECT_EQ(store.ReadInt("isActiveADS"), c.flagAfter);
    }
    // Opened once, the next start of the same launch leaves it closed.
    ResetSharedState();
    store.WriteInt("isActiveADS", 2);
    LoadScene();
    EXPECT_TRUE(screen->activeSelf());
    LoadScene();
    EXPECT_FALSE(screen->activeSelf());
    // The time client's second request raises the flag again: a screen the player closed stays
    // closed for the launch; one a reload took away unseen opens again.
    store.WriteInt("isActiveADS", 2);
    LoadScene();
    EXPECT_TRUE(screen->activeSelf());
    ads->CloseContest();
    EXPECT_FALSE(screen->activeSelf());
    store.WriteInt("isActiveADS", 2);
    LoadScene();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(store.ReadInt("isActiveADS"), 0);
    ResetSharedState();
    store.WriteInt("isActiveADS", 2);
    LoadScene();
    EXPECT_TRUE(screen->activeSelf());
}

TEST_F(WinChallangeTest, TheAdsMenuInitialisesTheVideoServiceInTestMode) {
    LoadScene();
    EXPECT_EQ(t.services.videoInitCount, 1);
    EXPECT_EQ(t.services.videoGameId, "the-game");
    EXPECT_TRUE(t.services.videoTestMode);
    t.services.videoSupported = false;
    LoadScene();
    // The count runs across both loads, so 1 means the unsupported load added none.
    EXPECT_EQ(t.services.videoInitCount, 1);
}
