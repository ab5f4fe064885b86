/*
 * Buys from two chests of the gem shop and checks price, payment, display and sound. Both are
 * ShopManager objects: BoosterChest draws a random prize sized by prestige, while CoinsChest pays
 * twice the sum of the two stored prices in coins. LoadShop builds the scene from the values
 * stored at that moment, so a test writes prices and prestige first. The methods are called
 * directly, so purchases go through even while the booster's button is resting.
 */
#include "rewards/ShopManager.h"
#include "rewards/Prizes.h"
#include "rewards/RewardsFixture.h"

namespace {
class ShopManagerTest : public RewardsTest {
protected:
    // One class serves both chests, and each object is given just the fields its own chest uses:
    // the booster has the prize pictures, the coin chest the announcement label.
    ShopManager *booster = nullptr, *coins = nullptr;
    Button *boosterButton = nullptr, *coinsButton = nullptr;
    UIImage* prize = nullptr;
    GameObject* light = nullptr;

    // The two prices differ, so a chest that charged the other's price would be noticed.
    static constexpr int kBoosterPrice = 30;
    static constexpr int kCoinsPrice = 50;

    void LoadShop() {
        Load([&](Engine& e) {
            Sound(e, "CoinsReward");
            Sound(e, "SoundBuy");
            prize = Picture(e, "BoosterPrize", nullptr, false);
            light = Object(e, "BoosterLight", false);
            GameObject* b = Object(e, "BoosterChest");
            boosterButton = b->AddComponent<Button>();
            // Switched off here so that finding it on after the load proves the shop turned it on.
            boosterButton->interactable = false;
            booster = b->AddComponent<ShopManager>();
            booster->cost = kBoosterPrice;
            booster->Reward = &prize->gameObject();
            booster->Lumiere = light;
            booster->RewardText = Text(e, "BoosterPrizeText");
            booster->BonusEclair = eclair;
            booster->BonusFrozen = frozen;
            booster->BonusForce = force;
            booster->BonusX2 = x2;
            GameObject* c = Object(e, "CoinsChest");
            coinsButton = c->AddComponent<Button>();
            coins = c->AddComponent<ShopManager>();
            coins->cost = kCoinsPrice;
            coins->uiText = Text(e, "CoinsChestText");
        });
    }
    /// What a booster prize of `type` adds, with `nbr` bonuses or `seconds` of double income.
    Balances AfterBooster(Balances b, int type, int nbr, float seconds) const {
        // The price is taken whatever the type: from 40 gems a booster leaves 10.
        b.gems -= kBoosterPrice;
        if (type == 1) b.eclair += nbr;
        if (type == 2) b.frozen += nbr;
        if (type == 3) b.force += nbr;
        if (type == 4) b.timeLeft += seconds;
        return b;
    }
};
}  // namespace

TEST_F(ShopManagerTest, AnnouncesTheCoinChestAndReadiesTheButtons) {
    struct Case { float scie, ball; const char* text; };
    // Twice the sum of the prices: 2 * (500 + 10) = 1020 is shown as 1.02K, while 2 * (300 + 150)
    // = 900 stays in full.
    for (const Case& c : {Case{500, 10, "Get 1.02K coins at once !"}, Case{300, 150, "Get 900 coins at once !"},
                          Case{1e6f, 0, "Get 2.00M coins at once !"}}) {
        SCOPED_TRACE(c.text);
        store.WriteFloat("costScie", c.scie);
        store.WriteFloat("costBall", c.ball);
        LoadShop();
        EXPECT_EQ(coins->uiText->text(), c.text);
        EXPECT_TRUE(boosterButton->interactable);
        // One line from each of the two chests. The log is cleared below so that the next case
        // counts from zero.
        EXPECT_EQ(Logged("Start"), 2);
        e.log.Clear();
    }
}

TEST_F(ShopManagerTest, TheBoosterChestPaysOneRandomPrizeSizedByPrestige) {
    struct Tier { int prestige, nbr; float seconds; const char* duration; };
    for (const Tier& tier : {Tier{0, 1, 7200, "02:00:00"}, Tier{3, 2, 14400, "04:00:00"}, Tier{5, 3, 21600, "06:00:00"}}) {
        store.WriteInt("prestigeReward", tier.prestige);
        LoadShop();
        // Every seed draws its own prizes: each press must pay exactly the one it drew.
        for (int press = 0; press < 12; ++press) {
            SCOPED_TRACE("prestige " + std::to_string(tier.prestige) + ", press " + std::to_string(press));
            // Refilled before each press: 40 gems pay for one booster at 30, and the 10 left would
            // not buy a second.
            StoreSomeOfEverything();
            Balances before = Read();
            booster->BoosterChest();
            int type = booster->bonus;
            ASSERT_GE(type, 1);
            ASSERT_LE(type, 4);
            // Comparing all the balances at once also shows that no other stock moved.
            EXPECT_EQ(Read(), AfterBooster(before, type, tier.nbr, tier.seconds));
            const Sprite* shown[] = {nullptr, eclair, frozen, force, x2};
            EXPECT_EQ(prize->sprite, shown[type]);
            EXPECT_EQ(booster->RewardText->text(), type == 4 ? tier.duration : "x" + std::to_string(tier.nbr));
            EXPECT_TRUE(prize->gameObject().activeSelf());
            EXPECT_TRUE(light->activeSelf());
        }
    }
    // The count is 12 and not 36, because each LoadShop makes new sounds and only the last tier's
    // twelve presses are on this one.
    EXPECT_EQ(Plays(e, "CoinsReward"), 12);
}

TEST_F(ShopManagerTest, ChestsSellForExactlyTheirPriceAndNotForOneGemLess) {
    store.WriteFloat("costScie", 500);
    store.WriteFloat("costBall", 10);
    LoadShop();
    struct Case { const char* chest; int price; };
    for (const Case& c : {Case{"booster", kBoosterPrice}, Case{"coins", kCoinsPrice}}) {
        SCOPED_TRACE(c.chest);
        bool isBooster = std::string(c.chest) == "booster";
        ShopManager* chest = isBooster ? booster : coins;

        StoreSomeOfEverything();
        // 29 gems for the booster and 49 for the coin chest, written over the 40 just stored.
        store.WriteInt("gemsCount", c.price - 1);
        Balances before = Read();
        // Copied before the press, so it can repeat the draw that a refused purchase still makes.
        Random next = e.random;
        if (isBooster) chest->BoosterChest(); else chest->CoinsChest();
        EXPECT_EQ(Read(), before) << "one gem short: nothing happens";
        if (isBooster) {
            EXPECT_EQ(booster->bonus, Prizes::Draw(next)) << "the prize is drawn all the same";
            EXPECT_FALSE(prize->gameObject().activeSelf());
        }

        // With exactly the price in hand the sale must go through and leave 0 gems, so the check
        // has to accept an equal amount.
        store.WriteInt("gemsCount", c.price);
        if (isBooster) chest->BoosterChest(); else chest->CoinsChest();
        EXPECT_EQ(store.ReadInt("gemsCount"), 0);
        if (!isBooster) {
            // 2 * (500 + 10) = 1020 on top of the 1000 stored, and V4 goes from 5 to 6.
            EXPECT_EQ(store.ReadFloat("coinsCount"), before.coins + 1020);
            EXPECT_EQ(store.ReadInt("V4"), before.v4 + 1);
        }
    }
    // Each chest was tried twice and sold once, so a sound on a refused purchase would make the
    // count 2.
    EXPECT_EQ(Plays(e, "CoinsReward"), 1);
    EXPECT_EQ(Plays(e, "SoundBuy"), 1);
}

TEST_F(ShopManagerTest, TheBoosterButtonRestsForTwoAndAHalfSecondsAfterAPurchase) {
    // Enough for both purchases below, 30 and then 50.
    store.WriteInt("gemsCount", 1000);
    LoadShop();
    booster->BoosterChest();
    EXPECT_FALSE(boosterButton->interactable);
    // The rest is bracketed: still off after 2.4 s, on again after 2.55 s.
    Seconds(2.4);
    EXPECT_FALSE(boosterButton->interactable);
    Seconds(0.15);
    EXPECT_TRUE(boosterButton->interactable);
    // The coin chest's button never rests.
    coins->CoinsChest();
    EXPECT_TRUE(coinsButton->interactable);
}

TEST_F(ShopManagerTest, TheCoinChestPaysTheCurrentPricesNotTheAnnouncedAmount) {
    store.WriteFloat("costScie", 500);
    store.WriteFloat("costBall", 10);
    store.WriteInt("gemsCount", kCoinsPrice);
    LoadShop();
    // Changed after the label was written, so the two amounts part: the chest pays 2 * (1000 + 10)
    // = 2020 while the label keeps 1.02K.
    store.WriteFloat("costScie", 1000);
    coins->CoinsChest();
    EXPECT_EQ(store.ReadFloat("coinsCount"), 2020);
    EXPECT_EQ(coins->uiText->text(), "Get 1.02K coins at once !") << "the announcement is not recomputed";
}
