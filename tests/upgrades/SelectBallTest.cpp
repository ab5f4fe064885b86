/*
 * Builds a page of 21 ball buttons and checks choosing a ball and completing the collection.
 * Loading reads the stored choice and greys its button; Select stores a new choice, changes the
 * sprite of the ball in play and runs the camera's configuration once more. Separately, the bought
 * markers are checked at the start and on every frame, and a full set reveals the last ball and
 * sends one event. The store and the recorded events carry over from one LoadPage to the next
 * within a test, while the object lists are rebuilt.
 */
#include <algorithm>
#include "play/Inisialisation.h"
#include "play/PlayFixture.h"
#include "platform/Ui.h"
#include "support/SpendDoubles.h"
#include "upgrades/SelectBall.h"

namespace {
// The ball numbers of the 21 buttons, in screen order.
int BallNumber(int button) { return button == 0 ? -1 : button; }

// The balls page: 21 ball buttons, their bought markers, the last ball's not-bought marker and
// picture, the upgrade ball's picture, the ball in play and the camera's start-up configuration.
class SelectBallTest : public PlayTest {
protected:
    // Must stay declared before the sprite members below: they are initialised from it, and
    // members are initialised in declaration order.
    SpriteSet sprites;
    std::vector<const Sprite*> balls = sprites.Many("Balls", 20);
    const Sprite* upgradeSkin = sprites.One("upgrade skin");
    const Sprite* sceneBall = sprites.One("scene ball");
    RunCounter<Inisialisation>* setup = nullptr;
    std::vector<SelectBall*> select;
    std::vector<Button*> buttons;
    std::vector<GameObject*> bought;
    GameObject* lastLocked = nullptr;
    UIImage* lastPicture = nullptr;
    UIImage* upgradePicture = nullptr;
    GameObject* ball = nullptr;
    // Differs from white, so the change of colour at the reveal can be seen.
    static constexpr Colour kHidden{0.2f, 0.2f, 0.25f, 1};

    /// `boughtBalls` markers are on from the scene.
    void LoadPage(int boughtBalls = 0) {
        // Without clearing, a second load would append its 21 entries, and indexes 0 to 20 would
        // still reach the previous scene's objects.
        select.clear();
        buttons.clear();
        bought.clear();
        Load([&, boughtBalls](Engine& e) {
            setup = MainCamera(e)->AddComponent<RunCounter<Inisialisation>>();
            ball = Ball(e);
            ball->GetComponent<SpriteRenderer>()->sprite = sceneBall;
            upgradePicture = Object(e, "BalleImage")->AddComponent<UIImage>();
            upgradePicture->sprite = upgradeSkin;
            lastPicture = Object(e, "DerniereBalle")->AddComponent<UIImage>();
            lastPicture->color = kHidden;
            lastLocked = Object(e, "LastLocked");
            std::vector<GameObject*> objects;
            for (int i = 0; i < SelectBall::kButtons; ++i) {
                // With 19, markers 0 to 18 are on; with 20, markers 0 to 19 are on and the last
                // ball's own marker 20 is still off.
                bought.push_back(Object(e, "Bought" + std::to_string(i), i < boughtBalls));
                GameObject* o = Object(e, "Ball" + std::to_string(i));
                buttons.push_back(o->AddComponent<Button>());
                objects.push_back(o);
            }
            // A second loop, because each SelectBall is handed the full lists, which are complete
            // only after the first one.
            for (int i = 0; i < SelectBall::kButtons; ++i) {
                auto* s = objects[size_t(i)]->AddComponent<SelectBall>();
                s->Balls = balls;
                s->Boutons = objects;
                s->Acheté = bought;
                s->NonAcheté = lastLocked;
                s->index = BallNumber(i);
                select.push_back(s);
            }
        });
    }
    int Greyed() const {
        return int(std::count_if(buttons.begin(), buttons.end(), [](Button* b) { return !b->interactable; }));
    }
    // The reveal has three parts: marker 20 on, the not-bought marker off and the picture white.
    // All must hold.
    bool LastBallRevealed() const {
        return bought[20]->activeSelf() && !lastLocked->activeSelf() && lastPicture->color == Colour::White();
    }
    int Events() const { return int(std::count(t.services.events.begin(), t.services.events.end(), "AllBallUnclock")); }
};
}  // namespace

TEST_F(SelectBallTest, AtStartOnlyTheButtonOfTheStoredChoiceIsGreyed) {
    struct Case { int stored; int greyedButton; };
    // 0 is a fresh game: nothing chosen, nothing greyed. 20 is what every skin change stores.
    for (Case c : {Case{0, -1}, Case{-1, 0}, Case{7, 7}, Case{20, 20}, Case{33, -1}}) {
        SCOPED_TRACE(c.stored);
        // Written before the load, since the greying is decided while the page starts.
        store.WriteInt("indexBall", c.stored);
        LoadPage();
        EXPECT_EQ(Greyed(), c.greyedButton < 0 ? 0 : 1);
        if (c.greyedButton >= 0) {
            EXPECT_FALSE(buttons[size_t(c.greyedButton)]->interactable);
        }
        // Button 3 is none of the greyed ones, yet it holds the stored number too, even 33, which
        // matches no button.
        EXPECT_EQ(select[3]->indexSauv, c.stored);
    }
}

TEST_F(SelectBallTest, SelectingPutsTheBallInPlayStoresItAndGreysOnlyItsButton) {
    // The sprite is a pointer to the fixture's own pointer, read only when the case is compared.
    struct Case { int button; int stored; const Sprite* const* sprite; };
    const Case cases[] = {
        {0, -1, &balls[0]},       // -1 is the collection's first ball, told apart from "nothing chosen"
        {7, 7, &balls[7]},
        {19, 19, &balls[19]},
        {20, 20, &upgradeSkin},   // the upgrade ball wears what the upgrade's picture shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Starting from ball 5 means a button is already greyed; a count of 1 after Select then
        // proves that button 5 was released.
        store.WriteInt("indexBall", 5);
        LoadPage();
        ASSERT_FALSE(buttons[5]->interactable);
        // Taken after the load, so that runs made during start-up are not counted as the effect of
        // Select.
        int runs = setup->runs;
        select[size_t(c.button)]->Select();
        EXPECT_EQ(store.ReadInt("indexBall"), c.stored);
        EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->sprite, *c.sprite);
        EXPECT_EQ(Greyed(), 1);
        EXPECT_FALSE(buttons[size_t(c.button)]->interactable);
        EXPECT_EQ(setup->runs, runs + 1) << "the start-up configuration dresses the chosen ball";
    }
}

TEST_F(SelectBallTest, TheUpgradeBallCopiesThePictureAsItIsAtThePress) {
    LoadPage();
    const Sprite* newer = sprites.One("newer skin");
    // Changed after the page has started, so a sprite remembered at the start would fail the
    // check.
    upgradePicture->sprite = newer;
    select[20]->Select();
    EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->sprite, newer);
    EXPECT_EQ(store.ReadInt("indexBall"), 20);
}

TEST_F(SelectBallTest, TheLastBallIsRevealedOnlyWhenAllTwentyAreBoughtAndTheEventIsSentOnce) {
    // Marker 19 is the only one of the first twenty left off, so switching it on completes the
    // set.
    LoadPage(19);
    t.Frames(3);
    EXPECT_FALSE(bought[20]->activeSelf());
    EXPECT_TRUE(lastLocked->activeSelf());
    EXPECT_EQ(lastPicture->color, kHidden);
    EXPECT_EQ(Events(), 0);

    bought[19]->SetActive(true);
    t.Frames(1);
    EXPECT_TRUE(LastBallRevealed());
    // 21 buttons check every frame; the collection was completed once.
    t.Frames(120);
    EXPECT_EQ(Events(), 1);
    // The total is checked as well as the named count, so an event under another name would also
    // fail.
    EXPECT_EQ(t.services.events.size(), 1u);

    // Nor again at a later start of the scene.
    LoadPage(20);
    // The new page starts with marker 20 off again, yet the event is not repeated, so sending it
    // cannot depend on that marker alone.
    t.Frames(60);
    EXPECT_TRUE(LastBallRevealed());
    EXPECT_EQ(Events(), 1);
}

TEST_F(SelectBallTest, TheStartCheckRevealsTheLastBallWithoutTheEvent) {
    LoadPage(20);
    EXPECT_TRUE(LastBallRevealed()) << "revealed by the start steps, before any frame";
    EXPECT_EQ(Events(), 0);
    // The last ball is already revealed here, so the frame check must still send the event when
    // there is nothing left to reveal.
    t.Frames(1);
    EXPECT_EQ(Events(), 1) << "the per-frame check sends it";
}

TEST_F(SelectBallTest, AnyMissingMarkerKeepsTheCollectionIncomplete) {
    // The markers are tested in order and the first missing one stops the check.
    for (int missing : {0, 10, 19}) {
        SCOPED_TRACE(missing);
        LoadPage(20);
        // The load has already revealed the last ball with all twenty markers on. That is undone
        // by hand, so a wrong reveal in the next frames would show.
        bought[20]->SetActive(false);
        lastLocked->SetActive(true);
        bought[size_t(missing)]->SetActive(false);
        t.Frames(2);
        EXPECT_FALSE(bought[20]->activeSelf());
        EXPECT_TRUE(lastLocked->activeSelf());
    }
}

TEST_F(SelectBallTest, ShortListsFromTheSceneAreReportedNotACrash) {
    LoadPage();
    SelectBall& s = *select[7];
    // Ball 7 lies beyond all three shortened lists, whose first absent entries are 3, 4 and 2.
    s.Balls.resize(3);
    s.Boutons.resize(4);
    s.Acheté.resize(2);
    s.Select();
    t.Frames(1);
    // The choice is stored even though its sprite cannot be found, and the ball in play keeps the
    // one it had.
    EXPECT_EQ(store.ReadInt("indexBall"), 7);
    EXPECT_EQ(ball->GetComponent<SpriteRenderer>()->sprite, sceneBall);
    EXPECT_EQ(ErrorsMentioning("SelectBall.Balls has no entry 7"), 1);
    // At least one, not exactly one: the test leaves open how often the list of buttons is walked.
    EXPECT_GE(ErrorsMentioning("SelectBall.Boutons has no entry 4"), 1);
    // LoadPage() leaves every marker off, so the check ends at entry 0 and does not reach the
    // absent entry 2.
    EXPECT_EQ(ErrorsMentioning("SelectBall.Acheté"), 0) << "the check stops at the first inactive marker";
}
