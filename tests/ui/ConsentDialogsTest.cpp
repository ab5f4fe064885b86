/*
 * Plays a new player's consent questions through the real game: a test presses a button of the
 * open dialog by its title, then looks at the scene number, the dialogs now open and the stored
 * keys. The terms are asked in scene 0, or in scene 3 once they have been opened to read, and the
 * ads question in scene 4. Of these answers only the last one sets popup to 1, and from then on
 * all three scenes lead straight to scene 1. After each launch a test runs a frame before it looks
 * for a dialog.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <unistd.h>
#include "app/Game.h"
#include "ui/AdsConsent.h"
#include "store/ProgressStore.h"
#include "platform/AlertOverlay.h"
#include "ui/PopUp1Script.h"
#include "ui/PopUp3Script.h"

namespace {
// The real game, headless, on a progress file of its own: restarts are launches.
class ConsentTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the path, so SetUp empties it first.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zorblet-consent-" + std::to_string(::getpid()));
    std::unique_ptr<Game> game;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Game::Config c;
        c.storePath = (dir / "progress.db").string();
        game = std::make_unique<Game>(c);
        game->Begin();
    }
    void TearDown() override {
        // The game goes before its folder, so that it no longer has the progress file in use when
        // the file is deleted.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void Frames(int n) { for (int i = 0; i < n; ++i) game->Frame(); }
    int Scene() { return game->engine().activeScene(); }
    std::vector<AlertOverlay::Shown> Open() { return game->doubles().alerts.open(); }
    // Runs no frame: a test can read the store before the new launch has played anything, and must
    // call Frames before it looks for a scene or a dialog.
    void Restart() {
        game->Restart();
        game->Begin();
    }
    /// Presses the button and lets the next scene start.
    void Answer(const std::string& title) {
        // A failed ASSERT leaves only this helper. The calling test carries on with the question
        // still unanswered.
        ASSERT_TRUE(game->doubles().Answer(title)) << "no open dialog has " << title;
        Frames(2);
    }
};
}  // namespace

TEST_F(ConsentTest, AFirstLaunchAsksForTheTermsThenForPersonalisedAdsThenLoads) {
    Frames(1);
    EXPECT_EQ(Scene(), 0);
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_EQ(Open()[0].title, "Important");
    EXPECT_EQ(Open()[0].message, PopUp1Script::kMessage);
    EXPECT_EQ(Open()[0].buttons, (std::vector<std::string>{"Terms of Use", "ACCEPT"}));
    Answer("ACCEPT");
    EXPECT_EQ(Scene(), 4);
    EXPECT_EQ(game->store().ReadInt("popup"), 0) << "only the ads answer marks the questions answered";
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_EQ(Open()[0].message, PopUp3Script::kMessage);
    EXPECT_EQ(Open()[0].buttons, (std::vector<std::string>{"Deny", "ACCEPT"}));
    Answer("ACCEPT");
    // The two frames inside Answer may already carry the game through scene 1 into scene 2, so
    // either is accepted.
    EXPECT_TRUE(Scene() == 1 || Scene() == 2) << "on to the loading scene, found scene " << Scene();
    EXPECT_EQ(game->store().ReadInt("popup"), 1);
    EXPECT_TRUE(AdsConsent::Personalised(game->store()));
    EXPECT_TRUE(Open().empty());
}

TEST_F(ConsentTest, TheTermsOpenInTheBrowserAndTheTermsAreAskedAgainWithOnlyAccept) {
    Frames(1);
    Answer("Terms of Use");
    EXPECT_EQ(game->doubles().openedUrls, std::vector<std::string>{"https://legal.zorblet.example/terms-of-use"});
    EXPECT_EQ(Scene(), 3);
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_EQ(Open()[0].message, PopUp1Script::kMessage);
    EXPECT_EQ(Open()[0].buttons, std::vector<std::string>{"ACCEPT"});
    EXPECT_EQ(game->store().ReadInt("popup"), 0);
    Answer("ACCEPT");
    EXPECT_EQ(Scene(), 4);
    EXPECT_EQ(game->store().ReadInt("popup"), 0);
}

TEST_F(ConsentTest, ARefusalReachesEveryInitialisationOfTheVideoServiceAfterARestart) {
    Frames(1);
    Answer("ACCEPT");
    Answer("Deny");
    EXPECT_EQ(game->store().ReadInt("popup"), 1);
    // The second round shows that the refusal also outlives a launch in which nothing was asked.
    for (int launch = 0; launch < 2; ++launch) {
        Restart();
        Frames(1);
        EXPECT_TRUE(Open().empty()) << "an answered player sees no question";
        // Whatever initialises the service in the game scene (the level outcome, the video offers).
        for (int i = 0; i < 600 && Scene() != 2; ++i) Frames(1);
        Frames(2);
        // Stops the test here when 600 frames did not reach the game scene, before the
        // initialisations are judged.
        ASSERT_EQ(Scene(), 2);
        const auto& inits = game->doubles().videoInits;
        ASSERT_GE(inits.size(), 1u) << "the game manager initialises it";
        for (const auto& init : inits) {
            EXPECT_FALSE(init.personalised);
            EXPECT_TRUE(init.testMode);
        }
    }
}

TEST_F(ConsentTest, QuittingWhileAQuestionIsShownLeavesItToBeAskedAgain) {
    Frames(1);
    Answer("ACCEPT");
    ASSERT_EQ(Scene(), 4);
    Restart();   // the player closes the game on the ads question
    EXPECT_EQ(game->store().ReadInt("popup"), 0);
    EXPECT_EQ(game->store().ReadInt(AdsConsent::kKey), 0);
    Frames(1);
    // Accepting the terms alone is not remembered: the new launch begins at scene 0 again, not at
    // the ads question in scene 4.
    EXPECT_EQ(Scene(), 0);
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_EQ(Open()[0].buttons, (std::vector<std::string>{"Terms of Use", "ACCEPT"}));
}

TEST_F(ConsentTest, EveryQuestionSceneGoesStraightOnOnceTheQuestionsWereAnswered) {
    // Takes the place of playing through the dialogs. The scenes are then loaded by hand, because
    // a launch with this flag goes from 0 to 1 and would not visit 3 or 4.
    game->store().WriteInt("popup", 1);
    Restart();
    for (int scene : {0, 3, 4}) {
        game->engine().LoadSceneNow(scene);
        Frames(1);
        EXPECT_EQ(Scene(), 1) << "scene " << scene;
        EXPECT_TRUE(Open().empty()) << "scene " << scene;
    }
}

TEST(AdsConsent, OnlyAnExplicitYesAsksForPersonalisedAds) {
    auto store = ProgressStore::OpenInMemory();
    EXPECT_FALSE(AdsConsent::Personalised(*store)) << "never answered";
    AdsConsent::Remember(*store, true);
    EXPECT_TRUE(AdsConsent::Personalised(*store));
    AdsConsent::Remember(*store, false);
    EXPECT_FALSE(AdsConsent::Personalised(*store));
    // Being non-zero is not enough to count as a yes: 7 reads as a refusal.
    store->WriteInt(AdsConsent::kKey, 7);
    EXPECT_FALSE(AdsConsent::Personalised(*store));
}
