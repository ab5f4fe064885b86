/*
 * Checks the ball upgrade panel, which sells levels against the stored coins and raises price,
 * damage, progress bar and skin. The panel shares its state with the tests through the store: a
 * frame refreshes the labels and completes the panel when the skin index has run out, and Buy()
 * makes one purchase. Expected values are worked out beside the panel in the same 32-bit steps and
 * compared exactly. Skin changes are counted by how often the ball's setup component runs again.
 */
#include <climits>
#include <cmath>
#include "play/Inisialisation.h"
#include "play/PlayFixture.h"
#include "platform/Ui.h"
#include "support/SpendDoubles.h"
#include "upgrades/BallUpgrade.h"

namespace {
class BallUpgradeTest : public PlayTest {
protected:
    SpriteSet sprites;
    // An index of 0 stands for the starting skin, 1 to 19 for entries 0 to 18 here, and 20 for a
    // completed panel.
    std::vector<const Sprite*> skins = sprites.Many("Balls", 19);
    const Sprite* startingSkin = sprites.One("starting");
    BallUpgrade* up = nullptr;
    RunCounter<Inisialisation>* setup = nullptr;
    GameObject* ball = nullptr;
    Button* button = nullptr;
    UIImage *picture = nullptr, *menuPicture = nullptr;

    void LoadPanel() {
        Load([&](Engine& e) {
            // Counts its runs. The first comes from the scene's own start, and the panel triggers
            // the others when it dresses the ball.
            setup = MainCamera(e)->AddComponent<RunCounter<Inisialisation>>();
            Sound(e, "SoundBuy");
            ball = Ball(e);
            ball->GetComponent<SpriteRenderer>()->sprite = startingSkin;
            up = Object(e, "PanelUpgrade")->AddComponent<BallUpgrade>();
            // Pointers 0 and 2 are on and 1 and 3 off, so a test can see them change places.
            for (int i = 0; i < 4; ++i) up->Tap.push_back(Object(e, "Tap" + std::to_string(i), i % 2 == 0));
            button = Object(e, "BuyBall")->AddComponent<Button>();
            up->Button = button;
            picture = Object(e, "BallImage")->AddComponent<UIImage>();
            up->BallImage = &picture->gameObject();
            menuPicture = Object(e, "BallImageMenu")->AddComponent<UIImage>();
            up->BallImageMenu = &menuPicture->gameObject();
            up->uiText = Object(e, "Damage")->AddComponent<TextLabel>();
            up->Level = Object(e, "Level")->AddComponent<TextLabel>();
            up->Cost = Object(e, "Cost")->AddComponent<TextLabel>();
            up->LevelBar = Object(e, "LevelBar")->AddComponent<UIImage>();
            up->LevelBar1 = Object(e, "LevelBar1");
            up->TextButton = Object(e, "TextButton");
            up->Coin = Object(e, "Coin");
            up->Balls = skins;
        });
    }
    /// Gives the player `coins`, lets the panel read them and presses buy.
    void BuyWith(float coins) {
        // The coins must be stored before the frame, so that the panel has seen them when buy is
        // pressed.
        store.WriteFloat("coinsCount", coins);
        t.Frames(1);
        up->Buy();
    }
    bool ShowsComplete() const {
        // Completion shows in four places together: the button is locked, and the second bar, the
        // button's text and the coin are hidden.
        return !button->interactable && !up->LevelBar1->activeSelf() && !up->TextButton->activeSelf() &&
               !up->Coin->activeSelf();
    }
    const Sprite* BallSkin() const { return ball->GetComponent<SpriteRenderer>()->sprite; }
};
}  // namespace

TEST_F(BallUpgradeTest, AFreshPanelStoresTheStartingUpgradeAndShowsIt) {
    struct Case { int ballLevel; bool fresh; };
    // Anything but a purchase made starts fresh, whatever the other keys hold.
    for (Case c : {Case{0, true}, Case{-3, true}, Case{12, false}}) {
        SCOPED_TRACE(c.ballLevel);
        store.WriteInt("ballLevel", c.ballLevel);
        // Values that no fresh start would give, so each key shows whether it was overwritten or
        // kept.
        store.WriteFloat("Dommage", 99);
        store.WriteFloat("costBall", 77);
        store.WriteFloat("levelBarBall", 0.5f);
        store.WriteInt("index", 3);
        LoadPanel();
        t.Frames(1);
        EXPECT_EQ(store.ReadFloat("Dommage"), c.fresh ? 20 : 99);
        EXPECT_EQ(store.ReadFloat("costBall"), c.fresh ? 10 : 77);
        EXPECT_EQ(store.ReadInt("ballLevel"), c.fresh ? 0 : 12);
        EXPECT_EQ(store.ReadFloat("levelBarBall"), c.fresh ? 0 : 0.5f);
        EXPECT_EQ(store.ReadInt("index"), c.fresh ? 0 : 3);
        if (c.fresh) {
            EXPECT_EQ(up->uiText->text(), "20.00 of attack");
            EXPECT_EQ(up->Level->text(), "lvl 0");
            EXPECT_EQ(up->Cost->text(), "10");
            EXPECT_EQ(up->LevelBar->fillAmount(), 0);
        }
    }
}

// Every purchase from a fresh start to the last, each with exactly the coins it costs: price and
// damage step by step in 32-bit float, a skin every 25 purchases, the upgrade complete after 475.
TEST_F(BallUpgradeTest, EveryPurchaseToTheLastPricesDamagesAndDressesAsTheLadderSays) {
    store.WriteInt("indexBall", 7);   // a ball chosen in the ball menu
    LoadPanel();
    // Kept in float like the stored values. Working in double would round differently and break
    // the exact comparisons below.
    float price = 10, damage = 20, bar = 0;
    int skinChanges = 0;
    for (int n = 1; n <= 476; ++n) {
        SCOPED_TRACE("purchase " + std::to_string(n));
        ASSERT_TRUE(button->interactable);
        // Pays exactly the stored price, so the balance has to end at 0 each time.
        BuyWith(store.ReadFloat("costBall"));
        price = price * 1.1f;
        damage = damage * 1.0516528f;
        // A full bar is emptied by the purchase after the one that filled it: 25 leaves 1.0000001,
        // and 26 starts again at 0.04.
        if (bar >= 1) bar = 0;
        bar = bar + 0.04f;
        // Purchase 25 gives 24 / 25 = 0 and purchase 26 gives 1. At 475 the index is 18. Purchase
        // 476 raises it to 19 and the cap takes it on to 20.
        const int index = n <= 475 ? (n - 1) / 25 : 20;
        const bool newSkin = n > 1 && (n - 1) % 25 == 0;
        skinChanges += newSkin ? 1 : 0;
        // Purchase 476 therefore counts twice: once for the skin of index 19 and once for the cap.
        // That makes 20 changes in all.
        skinChanges += n == 476 ? 1 : 0;   // the cap dresses the last skin once more

        // Stops at the first difference, since later steps build on this one and would only repeat
        // the failure.
        ASSERT_EQ(store.ReadFloat("coinsCount"), 0);
        ASSERT_EQ(store.ReadFloat("costBall"), price);
        ASSERT_EQ(store.ReadFloat("Dommage"), damage);
        // Purchase 476 is paid for and raises price and damage, but the level stays at 475.
        ASSERT_EQ(store.ReadInt("ballLevel"), std::min(n, 475));
        ASSERT_EQ(store.ReadInt("index"), index);
        ASSERT_EQ(store.ReadFloat("levelBarBall"), bar);
        ASSERT_EQ(setup->runs - 1, skinChanges);   // 1: the scene's own start
        // Index 20 has no skin of its own, so it is limited to 19, which gives the last entry, 18.
        const Sprite* skin = index == 0 ? startingSkin : skins[size_t(std::min(index, 19) - 1)];
        ASSERT_EQ(BallSkin(), skin);
        if (index > 0) {
            ASSERT_EQ(picture->sprite, skin);
            ASSERT_EQ(menuPicture->sprite, skin);
            // An upgrade skin takes the place of the ball chosen in the menu; until the first one,
            // the stored 7 is left alone.
            ASSERT_EQ(store.ReadInt("indexBall"), 20);
        } else {
            ASSERT_EQ(store.ReadInt("indexBall"), 7);
        }
        if (n == 25) {
            // 0.04 has no exact float. Twenty-five additions end just above 1 here; had they ended
            // below it, the skin would have come a purchase later.
            ASSERT_EQ(bar, 0x1.000002p+0f);   // 1.0000001: full, the skin waits one purchase
        }
    }
    // The figures the panel ends on: about 4.59e20 and 4.90e11 after 475, 5.05e20 and 5.16e11 after 476.
    EXPECT_EQ(store.ReadFloat("costBall"), 0x1.b5a55ep+68f);
    EXPECT_EQ(store.ReadFloat("Dommage"), 0x1.e027e8p+38f);
    EXPECT_TRUE(ShowsComplete());
    t.Frames(1);
    EXPECT_EQ(up->Level->text(), "lvl 475");
    // The price is about 5.0457e20, and bb counts units of 1e18, which gives 504.57.
    EXPECT_EQ(up->Cost->text(), "504.57bb");
    // The stored float is exactly 515563454464. The label keeps seven significant digits and fills
    // the rest with zeros.
    EXPECT_EQ(up->uiText->text(), "515563500000.00 of attack");
}

TEST_F(BallUpgradeTest, LabelsFollowTheStoredUpgrade) {
    struct Case { int level; float price, damage, bar; const char *damageText, *levelText, *priceText; };
    const Case cases[] = {
        {1, 11, 21.033056f, 0.04f, "21.03 of attack", "lvl 1", "11"},
        {100, 0x1.0d2734p+17f, 0x1.80bfdp+11f, 0.04f, "3077.99 of attack", "lvl 100", "137.81K"},
        {475, 0x1.8ddc26p+68f, 0x1.c89298p+38f, 1, "490241100000.00 of attack", "lvl 475", "458.70bb"},
    };
    // Loaded once: the labels follow values written straight into the store afterwards, one frame
    // later.
    LoadPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        store.WriteInt("ballLevel", c.level);
        store.WriteFloat("costBall", c.price);
        store.WriteFloat("Dommage", c.damage);
        store.WriteFloat("levelBarBall", c.bar);
        t.Frames(1);
        EXPECT_EQ(up->uiText->text(), c.damageText);
        EXPECT_EQ(up->Level->text(), c.levelText);
        EXPECT_EQ(up->Cost->text(), c.priceText);
        EXPECT_EQ(up->LevelBar->fillAmount(), c.bar);
    }
}

TEST_F(BallUpgradeTest, BuysWithExactlyThePriceAndRefusesWithLess) {
    struct Case { float coins; bool bought; };
    // A balance of 9.999999 is just short of the price of 10 and would pass if it were rounded
    // before the comparison.
    for (Case c : {Case{10, true}, Case{10.5f, true}, Case{9, false}, Case{9.999999f, false}, Case{0, false}}) {
        SCOPED_TRACE(c.coins);
        // Level 0 makes the load start fresh, so a purchase from the row before does not raise the
        // price of 10.
        store.WriteInt("ballLevel", 0);
        LoadPanel();
        BuyWith(c.coins);
        EXPECT_EQ(store.ReadFloat("coinsCount"), c.bought ? c.coins - 10 : c.coins);
        EXPECT_EQ(store.ReadInt("ballLevel"), c.bought ? 1 : 0);
        EXPECT_EQ(store.ReadFloat("costBall"), c.bought ? 11 : 10);
        EXPECT_EQ(store.ReadFloat("Dommage"), c.bought ? 21.033056f : 20);
        EXPECT_EQ(store.ReadFloat("levelBarBall"), c.bought ? 0.04f : 0);
        EXPECT_EQ(Plays(e, "SoundBuy"), c.bought ? 1 : 0);
    }
}

TEST_F(BallUpgradeTest, APurchaseSpendsTheBalanceAsStoredAtThatMoment) {
    LoadPanel();
    store.WriteFloat("coinsCount", 4);
    t.Frames(1);
    // Paid since the panel last looked (a level pass, a reward, the other panel's purchase).
    store.WriteFloat("coinsCount", 25);
    // The panel last saw 4 coins, too few for the price of 10, but 25 are stored now: the purchase
    // goes through and leaves 15.
    up->Buy();
    EXPECT_EQ(store.ReadFloat("coinsCount"), 15);
    store.WriteFloat("coinsCount", 5);
    // The price is 11 by now. The 15 left by the first purchase would cover it, but the stored 5
    // does not, so nothing is taken.
    up->Buy();
    EXPECT_EQ(store.ReadFloat("coinsCount"), 5);
    EXPECT_EQ(store.ReadInt("ballLevel"), 1);
}

TEST_F(BallUpgradeTest, TheTutorialPointersMoveOnOnceTheFirstSkinIsNear) {
    struct Case { int tuto, ballLevel; bool moved; };
    // Needs both a running tutorial (0) and level 25 or more when the panel loads: 24 is one
    // short, and in the last row the tutorial is over.
    for (Case c : {Case{0, 24, false}, Case{0, 25, true}, Case{0, 40, true}, Case{1, 25, false}}) {
        SCOPED_TRACE("Tuto " + std::to_string(c.tuto) + " level " + std::to_string(c.ballLevel));
        store.WriteInt("Tuto", c.tuto);
        store.WriteInt("ballLevel", c.ballLevel);
        LoadPanel();
        BuyWith(1000);
        // The scene shows pointers 0 and 2; moving on shows 1 and 3 instead.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(up->Tap[size_t(i)]->activeSelf(), (i % 2 == 1) == c.moved) << i;
    }
}

TEST_F(BallUpgradeTest, AStoredIndexPastTheLastSkinCompletesThePanelOnTheFirstFrame) {
    for (int index : {19, 20, INT_MAX}) {
        SCOPED_TRACE(index);
        store.WriteInt("index", index);
        // A level above 0 keeps the load from starting fresh, which would set the index back to 0.
        store.WriteInt("ballLevel", 3);
        LoadPanel();
        // Loading alone does not complete the panel; the first frame does.
        EXPECT_TRUE(button->interactable);
        t.Frames(1);
        EXPECT_TRUE(ShowsComplete());
        EXPECT_EQ(store.ReadInt("ballLevel"), 475);
        EXPECT_EQ(up->Level->text(), "lvl 475");
    }
}

TEST_F(BallUpgradeTest, AStoredIndexOutsideTheSkinsIsReportedNotUsed) {
    // A skin list shorter than the stored index, and an index at the top of the int range.
    store.WriteInt("ballLevel", 10);
    // A full bar makes the next purchase bring a new skin, which is the step that reads the list.
    store.WriteFloat("levelBarBall", 1);
    store.WriteInt("index", 4);
    LoadPanel();
    // Cut to 3 entries after the load, while the stored index of 4 asks for entry 4.
    up->Balls.resize(3);
    BuyWith(1e6f);
    // The index moves on although the skin is missing, and the ball keeps what it wore.
    EXPECT_EQ(store.ReadInt("index"), 5);
    EXPECT_EQ(BallSkin(), startingSkin);
    EXPECT_EQ(ErrorsMentioning("BallUpgrade.Balls has no entry 4 (it holds 3)"), 1);

    store.WriteInt("index", INT_MAX);
    store.WriteFloat("levelBarBall", 1);
    BuyWith(1e9f);
    // The index has to stay where it is, because adding 1 to INT_MAX overflows a signed int, which
    // is undefined.
    EXPECT_EQ(store.ReadInt("index"), INT_MAX);
    // Completing the panel asks for the last skin, entry 18 of the usual 19, which the shortened
    // list lacks as well.
    EXPECT_EQ(ErrorsMentioning("BallUpgrade.Balls has no entry 18 (it holds 3)"), 1);
}
