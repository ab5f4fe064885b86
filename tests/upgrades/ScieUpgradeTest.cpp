#include <climits>
#include "play/PlayFixture.h"
#include "platform/Ui.h"
#include "support/SpendDoubles.h"
#include "upgrades/ScieUpgrade.h"

namespace {
class ScieUpgradeTest : public PlayTest {
protected:
    SpriteSet sprites;
    // Built from sprites, so it has to stay declared after it: members are initialised in order of
    // declaration.
    std::vector<const Sprite*> skins = sprites.Many("Scies", 10);
    const Sprite* startingSkin = sprites.One("starting");
    ScieUpgrade* up = nullptr;
    Button* button = nullptr;
    UIImage* picture = nullptr;

    void LoadPanel() {
        Load([&](Engine& e) {
            MainCamera(e);
            Sound(e, "SoundBuy");
            up = Object(e, "PanelUpgrade")->AddComponent<ScieUpgrade>();
            button = Object(e, "BuyScie")->AddComponent<Button>();
            up->Button = button;
            up->uiText = Object(e, "Income")->AddComponent<TextLabel>();
            up->Level = Object(e, "Level")->AddComponent<TextLabel>();
            up->Cost = Object(e, "Cost")->AddComponent<TextLabel>();
            up->LevelBar = Object(e, "LevelBar")->AddComponent<UIImage>();
            up->LevelBar1 = Object(e, "LevelBar1");
            up->TextButton = Object(e, "TextButton");
            up->Coin = Object(e, "Coin");
            picture = Object(e, "ScieImage")->AddComponent<UIImage>();
            up->ScieImage = &picture->gameObject();
            up->Scies = skins;
            // Each pair holds the address of one of the panel's saw fields and the object name for
            // it, so the loop body can create the saw and store it in that field. All three start
            // with the same skin, which lets a test see that none has been applied yet.
            for (auto [field, name] : {std::pair{&up->scieB, "ScieB"}, {&up->scieG, "ScieG"}, {&up->scieD, "ScieD"}}) {
                *field = Object(e, name);
                (*field)->AddComponent<SpriteRenderer>()->sprite = startingSkin;
            }
        });
    }
    // The frame lets the panel see the new balance before the purchase, as it would in play.
    void BuyWith(float coins) {
        store.WriteFloat("coinsCount", coins);
        t.Frames(1);
        up->Buy();
    }
    // The panel counts as complete when the button is blocked and bar, text and coin are all
    // hidden.
    bool ShowsComplete() const {
        return !button->interactable && !up->LevelBar1->activeSelf() && !up->TextButton->activeSelf() &&
               !up->Coin->activeSelf();
    }
    // Compares sprite pointers, so all three saws must wear this very skin, not one that looks
    // alike.
    bool SawsWear(const Sprite* s) const {
        for (GameObject* saw : {up->scieB, up->scieG, up->scieD})
            if (saw->GetComponent<SpriteRenderer>()->sprite != s) return false;
        return true;
    }
};
}  // namespace

// Levels 0 and -1 must replace all the odd values written here with the starting ones, while level
// 8 must keep them. This shows that the level alone decides, not the price or the income.
TEST_F(ScieUpgradeTest, AFreshPanelStoresTheStartingUpgradeAndShowsIt) {
    struct Case { int scieLevel; bool fresh; };
    for (Case c : {Case{0, true}, Case{-1, true}, Case{8, false}}) {
        SCOPED_TRACE(c.scieLevel);
        store.WriteInt("scieLevel", c.scieLevel);
        store.WriteFloat("autoCount", 40);
        store.WriteFloat("costScie", 900);
        store.WriteFloat("levelBarScie", 0.25f);
        store.WriteInt("indexS", 2);
        LoadPanel();
        t.Frames(1);
        EXPECT_EQ(store.ReadFloat("autoCount"), c.fresh ? 1 : 40);
        EXPECT_EQ(store.ReadFloat("costScie"), c.fresh ? 500 : 900);
        EXPECT_EQ(store.ReadInt("scieLevel"), c.fresh ? 0 : 8);
        EXPECT_EQ(store.ReadFloat("levelBarScie"), c.fresh ? 0 : 0.25f);
        EXPECT_EQ(store.ReadInt("indexS"), c.fresh ? 0 : 2);
        if (c.fresh) {
            EXPECT_EQ(up->uiText->text(), "+ 1 coins per second");
            EXPECT_EQ(up->Level->text(), "lvl 0");
            EXPECT_EQ(up->Cost->text(), "500");
        }
    }
}

// Every purchase from a fresh start to the last, each with exactly the coins it costs: price and
// income step by step in 32-bit float, a saw skin every 35 purchases, complete after 350.
TEST_F(ScieUpgradeTest, EveryPurchaseToTheLastPricesPaysAndDressesAsTheLadderSays) {
    LoadPanel();
    float price = 500, income = 1, bar = 0;
    // The 351st pass is the purchase that completes the panel: price and income still rise, but
    // the level stays at 350.
    for (int n = 1; n <= 351; ++n) {
        SCOPED_TRACE("purchase " + std::to_string(n));
        ASSERT_TRUE(button->interactable);
        // Pays the stored price to the last bit, so the balance must come out as exactly 0 and a
        // rounding slip in the comparison would block the purchase.
        BuyWith(store.ReadFloat("costScie"));
        price = price * 1.15f;
        income = income * 1.15f;
        // The full bar is emptied by the purchase after the one that filled it, before the new
        // step is added. Bar and skin index therefore change together on purchases 36, 71 and so
        // on.
        if (bar >= 1) bar = 0;
        bar = bar + 0.028571429f;
        // For example, purchase 35 gives 34 / 35 = 0, purchase 36 gives 1 and purchase 350 gives
        // 9. Purchase 351 would give 10 by this rule, but the completed panel stores 11.
        const int indexS = n <= 350 ? (n - 1) / 35 : 11;

        // ASSERT ends the test at the first wrong step; each later value builds on the one before,
        // so going on would only repeat the same failure.
        ASSERT_EQ(store.ReadFloat("coinsCount"), 0);
        ASSERT_EQ(store.ReadFloat("costScie"), price);
        ASSERT_EQ(store.ReadFloat("autoCount"), income);
        ASSERT_EQ(store.ReadInt("scieLevel"), std::min(n, 350));
        ASSERT_EQ(store.ReadInt("indexS"), indexS);
        ASSERT_EQ(store.ReadFloat("levelBarScie"), bar);
        // Index 0 means no skin has been earned, so index n wears entry n - 1. The limit of 10
        // maps the final 11 to the last skin, entry 9.
        const Sprite* skin = indexS == 0 ? startingSkin : skins[size_t(std::min(indexS, 10) - 1)];
        ASSERT_TRUE(SawsWear(skin));
        if (indexS > 0) {
            ASSERT_EQ(picture->sprite, skin);
        }
        if (n == 35) {
            ASSERT_EQ(bar, 1.f);   // exactly full: the skin waits one purchase
        }
        if (n == 36) {
            ASSERT_EQ(bar, 0.028571429f);
        }
    }
    // About 8.77e23 and 1.75e21 after 350, 1.01e24 and 2.02e21 after the last.
    EXPECT_EQ(store.ReadFloat("costScie"), 0x1.ab588ap+79f);
    EXPECT_EQ(store.ReadFloat("autoCount"), 0x1.b59a1ap+70f);
    EXPECT_TRUE(ShowsComplete());
    t.Frames(1);
    EXPECT_EQ(up->Level->text(), "lvl 350");
    EXPECT_EQ(up->Cost->text(), "1.01dd");
    EXPECT_EQ(up->uiText->text(), "+ 2.02cc coins per second");
}

TEST_F(ScieUpgradeTest, LabelsFollowTheStoredUpgrade) {
    struct Case { int level; float price, income; const char *incomeText, *levelText, *priceText; };
    const Case cases[] = {
        {1, 575, 1.15f, "+ 1.15 coins per second", "lvl 1", "575"},   // the decimals that changed
        {35, 0x1.041bb8p+16f, 0x1.0a59d4p+7f, "+ 133.18 coins per second", "lvl 35", "66.59K"},
        {60, 1e6f, 1500, "+ 1.50K coins per second", "lvl 60", "1000.00K"},
        {350, 0x1.739ae8p+79f, 0x1.7c86p+70f, "+ 1.75cc coins per second", "lvl 350", "877.43cc"},
    };
    LoadPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        store.WriteInt("scieLevel", c.level);
        store.WriteFloat("costScie", c.price);
        store.WriteFloat("autoCount", c.income);
        t.Frames(1);
        EXPECT_EQ(up->uiText->text(), c.incomeText);
        EXPECT_EQ(up->Level->text(), c.levelText);
        EXPECT_EQ(up->Cost->text(), c.priceText);
    }
}

TEST_F(ScieUpgradeTest, BuysWithExactlyThePriceAndRefusesWithLess) {
    struct Case { float coins; bool bought; };
    // 499.99997f is the largest 32-bit float below 500, so the price check must not round the
    // balance up.
    for (Case c : {Case{500, true}, Case{501, true}, Case{499, false}, Case{499.99997f, false}}) {
        SCOPED_TRACE(c.coins);
        // Level 0 makes the load restore the price of 500 and the income of 1, so they need no
        // reset between cases.
        store.WriteInt("scieLevel", 0);
        LoadPanel();
        BuyWith(c.coins);
        EXPECT_EQ(store.ReadFloat("coinsCount"), c.bought ? c.coins - 500 : c.coins);
        EXPECT_EQ(store.ReadInt("scieLevel"), c.bought ? 1 : 0);
        EXPECT_EQ(store.ReadFloat("costScie"), c.bought ? 575 : 500);
        EXPECT_EQ(store.ReadFloat("autoCount"), c.bought ? 1.15f : 1);
        EXPECT_EQ(Plays(e, "SoundBuy"), c.bought ? 1 : 0);
    }
}

TEST_F(ScieUpgradeTest, APurchaseSpendsTheBalanceAsStoredAtThatMoment) {
    LoadPanel();
    store.WriteFloat("coinsCount", 100);
    t.Frames(1);
    // No frame runs between this write and Buy(), so a balance remembered from the last frame
    // would still be 100 and refuse the purchase.
    store.WriteFloat("coinsCount", 800);
    up->Buy();
    EXPECT_EQ(store.ReadFloat("coinsCount"), 300);
    // One coin short of the new price of 575, again without a frame: the second purchase must use
    // the raised price at once.
    store.WriteFloat("coinsCount", 574);
    up->Buy();
    EXPECT_EQ(store.ReadFloat("coinsCount"), 574);
    EXPECT_EQ(store.ReadInt("scieLevel"), 1);
}

// The ten skins have entries 0 to 9, so 10 is the first index past them. Loading alone leaves the
// button usable; the first frame completes the panel and lifts the level from 2 to 350.
TEST_F(ScieUpgradeTest, AStoredIndexPastTheLastSkinCompletesThePanelOnTheFirstFrame) {
    for (int indexS : {10, 11, INT_MAX}) {
        SCOPED_TRACE(indexS);
        store.WriteInt("indexS", indexS);
        store.WriteInt("scieLevel", 2);
        LoadPanel();
        EXPECT_TRUE(button->interactable);
        t.Frames(1);
        EXPECT_TRUE(ShowsComplete());
        EXPECT_EQ(store.ReadInt("scieLevel"), 350);
    }
}

TEST_F(ScieUpgradeTest, AStoredIndexOutsideTheSkinsIsReportedNotUsed) {
    // A level above 0 keeps the load from resetting the bar and the index written below.
    store.WriteInt("scieLevel", 5);
    store.WriteFloat("levelBarScie", 1);
    store.WriteInt("indexS", 6);
    LoadPanel();
    // With the bar full, the purchase takes entry 6, which the shortened list no longer has. The
    // index still moves on to 7, the saws keep their skin and the gap is logged once.
    up->Scies.resize(2);
    BuyWith(1e6f);
    EXPECT_EQ(store.ReadInt("indexS"), 7);
    EXPECT_TRUE(SawsWear(startingSkin));
    EXPECT_EQ(ErrorsMentioning("ScieUpgrade.Scies has no entry 6 (it holds 2)"), 1);
}
