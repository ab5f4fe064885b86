/*
 * Checks the shop that sells prestige upgrades for points, and the counters that show the
 * spendable and the pending points. A purchase runs from the store through PrestigeCounter, which
 * needs a frame to read the points, into Buy, which writes the level, the reward and the remaining
 * points back. The tests compare the store, the labels, the background and the sound after each
 * attempt. The level in the store decides which offer is open, so it has to be written before the
 * screen is loaded.
 */
#include "economy/PrestigeCost.h"
#include "economy/PrestigeCounter.h"
#include "economy/PrestigeCounter0.h"
#include "play/PlayFixture.h"
#include "platform/Ui.h"
#include "support/SpendDoubles.h"

namespace {
class PrestigeCostTest : public PlayTest {
protected:
    SpriteSet sprites;
    // Index 0 is the background before any purchase and 1 to 4 are the offer's B1 to B4, so the
    // stage index equals the number of purchases made.
    std::vector<const Sprite*> stages = sprites.Many("B", 5);
    PrestigeCost* offer = nullptr;
    PrestigeCounter* points = nullptr;
    SpriteRenderer* background = nullptr;

    void SetUp() override {
        PlayTest::SetUp();
        // 1 means that the tutorial is over. Tests about the lesson write 0 after this and before
        // they load.
        store.WriteInt("Tuto", 1);
    }
    // Can be called several times in a test; each call rebuilds the scene from the present store
    // and replaces the pointers above.
    void LoadScreen() {
        Load([&](Engine& e) {
            Sound(e, "CoinsReward");
            background = Object(e, "Background")->AddComponent<SpriteRenderer>();
            background->sprite = stages[0];
            points = Object(e, "PrestigeCount")->AddComponent<PrestigeCounter>();
            points->uiText = Object(e, "PrestigeCountText")->AddComponent<TextLabel>();
            offer = Object(e, "PrestigeCost")->AddComponent<PrestigeCost>();
            offer->uiText = Object(e, "Price")->AddComponent<TextLabel>();
            offer->prestigeReward = Object(e, "OfferName")->AddComponent<TextLabel>();
            // LevelUp starts hidden and PrestigeReward shown, so the tests see the offer switch
            // the first on when something is for sale and the second off when nothing is.
            offer->LevelUp = Object(e, "LevelUp", false);
            offer->PrestigeReward = Object(e, "PrestigeReward");
            offer->B1 = stages[1];
            offer->B2 = stages[2];
            offer->B3 = stages[3];
            offer->B4 = stages[4];
            offer->Tap5 = Object(e, "Tap5");
            offer->Tap6 = Object(e, "Tap6", false);
            offer->BackP = Object(e, "BackP", false);
        });
    }
    /// Gives the player `count` spendable points, lets the counter read them and presses buy.
    void BuyWith(int count) {
        store.WriteInt("prestigeCount", count);
        t.Frames(1);
        offer->Buy();
        // A frame after the purchase lets the screen settle before the labels and the active
        // objects are checked.
        t.Frames(1);
    }
};
}  // namespace

TEST_F(PrestigeCostTest, AFreshStoreStartsAtTheFirstOffer) {
    LoadScreen();
    t.Frames(1);
    // The missing key reads 0, which is no offer, and the screen stores 1 in its place.
    EXPECT_EQ(store.ReadInt("prestigeLevel"), 1);
    EXPECT_EQ(offer->uiText->text(), "1");
    EXPECT_EQ(offer->prestigeReward->text(), "X2 Coins");
    EXPECT_TRUE(offer->LevelUp->activeSelf());
}

// The four purchases in their order, each with exactly its price and refused with one point less.
TEST_F(PrestigeCostTest, TheFourOffersCostTheirPriceAndRaiseTheRewardAndTheBackground) {
    struct Step { int price; const char* name; int rewardAfter; const char* nextName; int nextPrice; };
    // Each row holds the offer on sale at that level, the reward value stored after buying it and
    // what the label shows next. The next name and price match the following row, except in the
    // last one, which repeats its own.
    const Step steps[] = {
        {1, "X2 Coins", 2, "X2 Bonus", 25},
        {25, "X2 Bonus", 3, "X2 Prestige", 100},
        {100, "X2 Prestige", 4, "X3 Bonus", 500},
        {500, "X3 Bonus", 5, "X3 Bonus", 500},   // the last level keeps the last name and price
    };
    LoadScreen();
    t.Frames(1);
    for (int level = 1; level <= 4; ++level) {
        const Step& s = steps[level - 1];
        SCOPED_TRACE("prestige level " + std::to_string(level));
        EXPECT_EQ(offer->uiText->text(), std::to_string(s.price));
        EXPECT_EQ(offer->prestigeReward->text(), s.name);

        // One point short, for example 24 for the offer of 25, must change neither the level nor
        // the points and must not play the sound.
        BuyWith(s.price - 1);
        EXPECT_EQ(store.ReadInt("prestigeLevel"), level);
        EXPECT_EQ(store.ReadInt("prestigeCount"), s.price - 1);
        EXPECT_EQ(Plays(e, "CoinsReward"), level - 1);

        // Three points above the price, for example 28 for 25, must leave exactly 3. This shows
        // that the price is subtracted and the balance is not simply cleared.
        BuyWith(s.price + 3);
        EXPECT_EQ(store.ReadInt("prestigeLevel"), level + 1);
        EXPECT_EQ(store.ReadInt("prestigeCount"), 3);
        EXPECT_EQ(store.ReadInt("prestigeReward"), s.rewardAfter);
        EXPECT_EQ(background->sprite, stages[size_t(level)]);
        EXPECT_EQ(offer->uiText->text(), std::to_string(s.nextPrice));
        EXPECT_EQ(offer->prestigeReward->text(), s.nextName);
        // Both objects go off after the fourth purchase, when level 5 has no offer left.
        EXPECT_EQ(offer->LevelUp->activeSelf(), level < 4);
        EXPECT_EQ(offer->PrestigeReward->activeSelf(), level < 4);
        EXPECT_EQ(Plays(e, "CoinsReward"), level);
    }
    // Nothing is left to buy: paying the price shown would buy nothing.
    BuyWith(100000);
    // Level 5 refuses however many points there are, and the sound count stays at the four
    // purchases made above.
    EXPECT_EQ(store.ReadInt("prestigeLevel"), 5);
    EXPECT_EQ(store.ReadInt("prestigeCount"), 100000);
    EXPECT_EQ(store.ReadInt("prestigeReward"), 5);
    EXPECT_EQ(Plays(e, "CoinsReward"), 4);
}

TEST_F(PrestigeCostTest, OpensAtTheStoredLevel) {
    struct Case { int level; const char* price; const char* name; bool offered; };
    // Level 5 has no offer, so its price and name stay empty in the table and are not compared.
    for (Case c : {Case{2, "25", "X2 Bonus", true}, Case{4, "500", "X3 Bonus", true}, Case{5, "", "", false}}) {
        SCOPED_TRACE(c.level);
        store.WriteInt("prestigeLevel", c.level);
        LoadScreen();
        t.Frames(1);
        if (c.offered) {
            EXPECT_EQ(offer->uiText->text(), c.price);
            EXPECT_EQ(offer->prestigeReward->text(), c.name);
        }
        EXPECT_EQ(offer->LevelUp->activeSelf(), c.offered);
        EXPECT_EQ(offer->PrestigeReward->activeSelf(), c.offered);
    }
}

TEST_F(PrestigeCostTest, ALevelNoOfferBelongsToBuysNothing) {
    // 0 is absent from this list because a stored 0 is turned into level 1, as the first test
    // shows.
    for (int level : {-3, 6, 99}) {
        SCOPED_TRACE(level);
        store.WriteInt("prestigeLevel", level);
        LoadScreen();
        // 1000 covers the dearest offer, 500, so the refusal can come from the level alone and not
        // from a lack of points.
        BuyWith(1000);
        EXPECT_EQ(store.ReadInt("prestigeLevel"), level);
        EXPECT_EQ(store.ReadInt("prestigeCount"), 1000);
    }
}

TEST_F(PrestigeCostTest, TheTutorialsPurchaseMovesItsHintsToTheWayBack) {
    store.WriteInt("Tuto", 0);
    LoadScreen();
    // Without a point the purchase is refused, and the hint that points at it has to stay.
    BuyWith(0);
    EXPECT_TRUE(offer->Tap5->activeSelf());
    // One point is the price of the first offer. The purchase replaces Tap5 with Tap6 and opens
    // BackP.
    BuyWith(1);
    EXPECT_TRUE(offer->Tap6->activeSelf());
    EXPECT_FALSE(offer->Tap5->activeSelf());
    EXPECT_TRUE(offer->BackP->activeSelf());
}

TEST_F(PrestigeCostTest, TheTutorialAlwaysHasOnePendingPointToConvert) {
    struct Case { int tuto, stored, shown; };
    // During the tutorial the pending points become 1 whatever was stored, so 6 drops to 1 as
    // well. Afterwards the stored number stands. The value is written back to the store and not
    // just shown, because the reset converts what is stored there.
    for (Case c : {Case{0, 0, 1}, Case{0, 6, 1}, Case{1, 0, 0}, Case{1, 6, 6}}) {
        SCOPED_TRACE("Tuto " + std::to_string(c.tuto) + ", stored " + std::to_string(c.stored));
        store.WriteInt("Tuto", c.tuto);
        store.WriteInt("prestigeCount0", c.stored);
        PrestigeCounter0* pending = nullptr;
        Load([&](Engine& e) {
            pending = Object(e, "PrestigeCount0")->AddComponent<PrestigeCounter0>();
            pending->uiText = Object(e, "Text")->AddComponent<TextLabel>();
        });
        t.Frames(1);
        EXPECT_EQ(store.ReadInt("prestigeCount0"), c.shown);
        EXPECT_EQ(pending->uiText->text(), std::to_string(c.shown));
    }
}
