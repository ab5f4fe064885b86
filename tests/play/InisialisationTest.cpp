/*
 * Checks how Inisialisation turns the values in the store into the look of the scene: ball skin
 * and trail, saw skins, background, upgrade buttons and a few on/off switches. A test writes its
 * keys first, calls LoadScene to build the objects and run the component, then reads back sprites
 * and active flags. That order matters because the store is read during the load. The table tests
 * reload over the same store, so a key keeps its value from one case to the next unless the case
 * writes it again.
 */
#include <climits>
#include <deque>
#include "play/BarreHealth.h"
#include "play/Inisialisation.h"
#include "play/LevelCounter.h"
#include "platform/Ui.h"
#include "PlayFixture.h"

namespace {
class InisialisationTest : public PlayTest {
protected:
    // Adding to the back of a deque leaves existing elements in place, so the pointers Make hands
    // out stay valid. A vector would move the sprites when it grows and leave those pointers
    // dangling.
    std::deque<Sprite> sprites;   // stable addresses
    std::vector<const Sprite*> balls, balls2, scies, backgrounds;
    const Sprite* sceneBall = nullptr;
    const Sprite* sceneSaw = nullptr;
    Inisialisation* ini = nullptr;
    // LoadScene reassigns these and ini on each call, so a loop case always looks at its own
    // scene, while the sprites are made once per test and can be compared by address across loads.
    GameObject *ball = nullptr, *taggedSaw = nullptr, *background = nullptr;

    const Sprite* Make(std::string name) {
        sprites.push_back(Sprite{});
        sprites.back().name = std::move(name);
        return &sprites.back();
    }
    void SetUp() override {
        PlayTest::SetUp();
        // The sizes match the range of each key: index 1 to 19 maps to Balls 0 to 18, indexBall 0
        // to 19 maps straight to Balls2, and indexS 1 to 10 maps to Scies 0 to 9.
        for (int i = 0; i < 19; ++i) balls.push_back(Make("Balls" + std::to_string(i)));
        for (int i = 0; i < 20; ++i) balls2.push_back(Make("Balls2_" + std::to_string(i)));
        for (int i = 0; i < 10; ++i) scies.push_back(Make("Scies" + std::to_string(i)));
        for (int i = 0; i < 5; ++i) backgrounds.push_back(Make("B" + std::to_string(i)));
        sceneBall = Make("sceneBall");
        sceneSaw = Make("sceneSaw");
    }

    // The component is added before its fields are filled, so the tests depend on its Awake
    // running after the whole lambda is done. The adjust callback comes last and can therefore
    // still shrink arrays that were just filled.
    void LoadScene(std::function<void(Inisialisation&)> adjust = {}) {
        Load([&](Engine& e) {
            GameObject* cam = MainCamera(e);
            // Starts switched off, so a source found enabled after the load was turned on and not
            // merely left on.
            cam->GetComponent<AudioSource>()->SetEnabled(false);
            ini = cam->AddComponent<Inisialisation>();
            Inisialisation& in = *ini;
            in.B0 = backgrounds[0]; in.B1 = backgrounds[1]; in.B2 = backgrounds[2];
            in.B3 = backgrounds[3]; in.B4 = backgrounds[4];
            in.Balls = balls;
            in.Balls2 = balls2;
            in.Scies = scies;
            // Trails start hidden, so an active one has been chosen during the load.
            for (int i = 0; i < 20; ++i) in.PerfectTrail.push_back(Object(e, "Trail" + std::to_string(i), false));
            ball = Ball(e);
            ball->GetComponent<SpriteRenderer>()->sprite = sceneBall;
            background = Object(e, "Background");
            background->AddComponent<SpriteRenderer>();
            // Only the first pair spells out its type; the list's element type is deduced from it,
            // and the bare braces that follow are converted to it.
            for (auto [field, name] : {std::pair{&in.scieB, "scieB"}, {&in.scieD, "scieD"}, {&in.scieG, "scieG"}}) {
                *field = Object(e, name);
                (*field)->AddComponent<SpriteRenderer>()->sprite = sceneSaw;
            }
            // This saw is in no field of the component and can be told apart only by its tag. The
            // saw test expects it to change later than the three saws held in fields.
            taggedSaw = Object(e, "SawOnPath");
            taggedSaw->SetTag("Scie");
            taggedSaw->AddComponent<SpriteRenderer>()->sprite = sceneSaw;
            for (auto [field, name] : {std::pair{&in.BallImage, "BallImage"}, {&in.GameBallImage, "GameBallImage"},
                                       {&in.BalleImage, "BalleImage"}, {&in.ScieImage, "ScieImage"}}) {
                *field = Object(e, name);
                (*field)->AddComponent<UIImage>();
            }
            in.Button = Object(e, "BallUpgradeButton")->AddComponent<Button>();
            in.ButtonS = Object(e, "SawUpgradeButton")->AddComponent<Button>();
            in.LevelBar1 = Object(e, "LevelBar1");
            in.LevelBar1S = Object(e, "LevelBar1S");
            in.FreeGems = Object(e, "FreeGems");
            in.FreeGemsVid = Object(e, "FreeGemsVid", false);
            in.SecretDodo = Object(e, "SecretDodo", false);
            in.LevelUp = Object(e, "LevelUp", false);
            if (adjust) adjust(in);
        });
    }
    const Sprite* Picture(GameObject* o) const { return o->GetComponent<UIImage>()->sprite; }
    const Sprite* BallSprite() const { return ball->GetComponent<SpriteRenderer>()->sprite; }
    /// The index of the one active skin trail, -1 for none, -2 for several.
    int ActiveTrail() const {
        int found = -1;
        // The first active trail replaces -1 with its index, and another turns that into -2, which
        // then sticks. Trails 3 and 7 both active give 3 and then -2.
        for (int i = 0; i < 20; ++i)
            if (ini->PerfectTrail[size_t(i)]->activeSelf()) found = found == -1 ? i : -2;
        return found;
    }
};
}  // namespace

// No scene field is set here, so the starting values have to reach the store even when there is
// nothing to dress.
TEST_F(InisialisationTest, AFirstLaunchWritesEveryStartingValue) {
    Load([&](Engine& e) {
        MainCamera(e)->AddComponent<Inisialisation>();
        Object(e, "Level")->AddComponent<LevelCounter>();
        Object(e, "Bars")->AddComponent<BarreHealth>();
    });
    EXPECT_EQ(store.ReadInt("GameLevel"), 1);
    EXPECT_FLOAT_EQ(store.ReadFloat("BarHealth"), 100);
    EXPECT_FLOAT_EQ(store.ReadFloat("Dommage"), 20);
    EXPECT_EQ(store.ReadInt("prestigeLevel"), 1);
    EXPECT_FLOAT_EQ(store.ReadFloat("autoCount"), 1);
}

// The three images take Balls2[0] while the ball itself keeps the sprite it had in the scene, even
// though trail 0 is switched on.
TEST_F(InisialisationTest, AFreshStoreShowsTheStartingSkinOnTheFirstBackground) {
    LoadScene();
    EXPECT_EQ(ini->prestigeLevel, 1);
    EXPECT_EQ(background->GetComponent<SpriteRenderer>()->sprite, backgrounds[0]);
    EXPECT_TRUE(ini->LevelUp->activeSelf());
    EXPECT_EQ(ActiveTrail(), 0);
    EXPECT_EQ(Picture(ini->BallImage), balls2[0]);
    EXPECT_EQ(Picture(ini->GameBallImage), balls2[0]);
    EXPECT_EQ(Picture(ini->BalleImage), balls2[0]);
    EXPECT_EQ(BallSprite(), sceneBall);
    EXPECT_FLOAT_EQ(ini->dommage, 20);
    EXPECT_TRUE(ini->Button->interactable);
}

// The images follow index, while the ball and trail follow indexBall, where 20 means wearing the
// skin of index. With index 5, indexBall 20 gives the ball Balls[4] and trail 5, but indexBall 7
// gives it Balls2[7] and trail 7. An index of 25 stops at Balls[18], and -3 leaves images, ball
// and trails alone.
TEST_F(InisialisationTest, DressesTheBallByItsUpgradeStageAndChosenSkin) {
    struct Case { int index, indexBall; int pictureFrom; int picture; int ballFrom; int ballSkin; int trail;
                  bool upgradeOpen; };
    // pictureFrom / ballFrom: 1 = Balls, 2 = Balls2, 0 = unchanged.
    const Case cases[] = {
        {5, 20, 1, 4, 1, 4, 5, true},    {5, 7, 1, 4, 2, 7, 7, true},     {25, 0, 1, 18, 0, 0, -1, false},
        {0, -1, 2, 0, 2, 0, 0, true},    {0, 20, 2, 0, 2, 0, 0, true},    {19, 20, 1, 18, 1, 18, 19, false},
        {18, 20, 1, 17, 1, 17, 18, true}, {1, 19, 1, 0, 2, 19, 19, true}, {-3, 0, 0, 0, 0, 0, -1, true},
        {0, 21, 2, 0, 0, 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index) + " indexBall " + std::to_string(c.indexBall));
        store.WriteInt("index", c.index);
        store.WriteInt("indexBall", c.indexBall);
        LoadScene();
        // Any source other than 1 reads balls2, so 0 must be filtered out first, as both uses do.
        auto pick = [&](int from, int i) -> const Sprite* { return from == 1 ? balls[size_t(i)] : balls2[size_t(i)]; };
        const Sprite* picture = c.pictureFrom ? pick(c.pictureFrom, c.picture) : nullptr;
        EXPECT_EQ(Picture(ini->BallImage), picture);
        EXPECT_EQ(Picture(ini->GameBallImage), picture);
        EXPECT_EQ(Picture(ini->BalleImage), picture) << "the balls page shows the upgrade ball's skin too";
        // An untouched ball still has its scene sprite, whereas untouched images have none and are
        // compared with null.
        EXPECT_EQ(BallSprite(), c.ballFrom ? pick(c.ballFrom, c.ballSkin) : sceneBall);
        EXPECT_EQ(ActiveTrail(), c.trail);
        EXPECT_EQ(ini->Button->interactable, c.upgradeOpen);
        EXPECT_EQ(ini->LevelBar1->activeSelf(), c.upgradeOpen);
    }
}

// Stage indexS shows Scies[indexS - 1]: 1 gives entry 0, 10 gives entry 9, and 12 stays at 9. Zero
// and negative stages keep the scene sprite. From stage 10 the tagged saw changes too, and the
// upgrade button and its bar close.
TEST_F(InisialisationTest, DressesTheSawsByTheirSkinStage) {
    struct Case { int indexS; int skin; bool taggedSawToo, upgradeOpen; };
    const Case cases[] = {{0, -1, false, true}, {-4, -1, false, true}, {1, 0, false, true}, {9, 8, false, true},
                          {10, 9, true, false}, {12, 9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indexS);
        store.WriteInt("indexS", c.indexS);
        LoadScene();
        const Sprite* want = c.skin >= 0 ? scies[size_t(c.skin)] : sceneSaw;
        for (GameObject* saw : {ini->scieB, ini->scieD, ini->scieG})
            EXPECT_EQ(saw->GetComponent<SpriteRenderer>()->sprite, want) << saw->name();
        EXPECT_EQ(Picture(ini->ScieImage), c.skin >= 0 ? want : nullptr);
        EXPECT_EQ(taggedSaw->GetComponent<SpriteRenderer>()->sprite, c.taggedSawToo ? want : sceneSaw);
        EXPECT_EQ(ini->ButtonS->interactable, c.upgradeOpen);
        EXPECT_EQ(ini->LevelBar1S->activeSelf(), c.upgradeOpen);
    }
}

// Stages 1 to 5 map to backgrounds 0 to 4, and LevelUp goes away at 5. Stages 7 and -2 match no
// background and leave the renderer empty, and the stored stage must come through unchanged.
TEST_F(InisialisationTest, ShowsTheBackgroundOfThePrestigeStage) {
    struct Case { int stored; int background; bool levelUp; };
    const Case cases[] = {{1, 0, true}, {2, 1, true}, {3, 2, true}, {4, 3, true},
                          {5, 4, false}, {7, -1, false}, {-2, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.WriteInt("prestigeLevel", c.stored);
        LoadScene();
        EXPECT_EQ(background->GetComponent<SpriteRenderer>()->sprite,
                  c.background >= 0 ? backgrounds[size_t(c.background)] : nullptr);
        EXPECT_EQ(ini->LevelUp->activeSelf(), c.levelUp);
        EXPECT_EQ(store.ReadInt("prestigeLevel"), c.stored);
    }
}

// Only the value 1 turns music or sound off; 0 and 2 both leave them on. The free gem offers are
// exact opposites, swapped when like is 2, and the bird shows only for 1.
TEST_F(InisialisationTest, AppliesTheSoundMusicOffersAndSecretBirdSwitches) {
    struct Case { int mus, sound, like, dodo; bool music; float volume; bool freeGems, dodoShown; };
    const Case cases[] = {
        {0, 0, 0, 0, true, 1, true, false}, {2, 2, 1, 1, true, 1, true, true},
        {1, 1, 2, 2, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Mus " + std::to_string(c.mus) + " Sound " + std::to_string(c.sound));
        // Sets a known volume before each load, so the 0 expected in the last case must come from
        // the stored Sound value.
        e.audio().SetGlobalVolume(1);
        store.WriteInt("Mus", c.mus);
        store.WriteInt("Sound", c.sound);
        store.WriteInt("like", c.like);
        store.WriteInt("SecretDodo", c.dodo);
        LoadScene();
        EXPECT_EQ(Music(e)->enabled(), c.music);
        EXPECT_FLOAT_EQ(e.audio().globalVolume(), c.volume);
        EXPECT_EQ(ini->FreeGems->activeSelf(), c.freeGems);
        EXPECT_EQ(ini->FreeGemsVid->activeSelf(), !c.freeGems);
        EXPECT_EQ(ini->SecretDodo->activeSelf(), c.dodoShown);
    }
}

// A fresh store would give a damage of 20 and an income of 1, so 35 and 12.5 surviving the load
// shows that the starting values are not written over them.
TEST_F(InisialisationTest, KeepsTheStoredDamageAndIncomeOnceSawsWereBought) {
    store.WriteFloat("Dommage", 35);
    store.WriteInt("scieLevel", 3);
    store.WriteFloat("autoCount", 12.5f);
    LoadScene();
    EXPECT_FLOAT_EQ(ini->dommage, 35);
    EXPECT_FLOAT_EQ(store.ReadFloat("Dommage"), 35);
    EXPECT_FLOAT_EQ(store.ReadFloat("autoCount"), 12.5f);
}

// Awake is called again on the same scene, where the trail of the previous run is still active and
// has to be switched off. The last run has indexBall 20, so it falls back to index 6: trail 6 and
// Balls[5].
TEST_F(InisialisationTest, RunAgainAfterANewSelectionLeavesExactlyOneTrail) {
    store.WriteInt("index", 6);
    store.WriteInt("indexBall", 7);
    LoadScene();
    EXPECT_EQ(ActiveTrail(), 7);
    store.WriteInt("indexBall", 3);
    ini->Awake();
    EXPECT_EQ(ActiveTrail(), 3);
    EXPECT_EQ(BallSprite(), balls2[3]);
    store.WriteInt("indexBall", 20);
    ini->Awake();
    EXPECT_EQ(ActiveTrail(), 6);
    EXPECT_EQ(BallSprite(), balls[5]);
}

TEST_F(InisialisationTest, StoredIndexesOutsideTheSceneArraysAreReportedAndSkipped) {
    struct Case { int index, indexBall, indexS; };
    // INT_MIN matters because subtracting one from it before a range check would overflow a signed
    // int.
    const Case cases[] = {{10, 15, 5}, {INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN}, {0, 20, 0},
                          {25, 20, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.indexBall) + "/" + std::to_string(c.indexS));
        // Cleared on each pass, so the counts after the loop cover the last case alone: index 25
        // asks for Balls[18] and indexS 12 for Scies[9].
        e.log.Clear();
        store.WriteInt("index", c.index);
        store.WriteInt("indexBall", c.indexBall);
        store.WriteInt("indexS", c.indexS);
        LoadScene([](Inisialisation& in) {
            in.Balls.resize(3);
            in.Balls2.clear();
            in.Scies.resize(1);
            in.PerfectTrail.resize(2);
        });
        EXPECT_EQ(BallSprite(), sceneBall);
        EXPECT_EQ(ini->scieB->GetComponent<SpriteRenderer>()->sprite, sceneSaw);
    }
    EXPECT_EQ(ErrorsMentioning("Inisialisation.Balls has no entry 18 (it holds 3)"), 1);
    EXPECT_EQ(ErrorsMentioning("Inisialisation.Scies has no entry 9 (it holds 1)"), 1);
}
