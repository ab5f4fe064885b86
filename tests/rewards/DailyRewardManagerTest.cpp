/*
 * Takes the daily reward calendar from opening to payment. Open stores the last day reached and a
 * flag, then builds and loads the scene. With the flag at 1 the load itself shows the panel, moves
 * the day on by one and fixes the reward, which Claim later pays into the store. Prices therefore
 * have to be stored before Open, and the stored day is one less than the day a test expects to
 * see.
 */
#include "rewards/DailyRewardManager.h"
#include "rewards/DailyReward.h"
#include "rewards/DailyRewardIcone.h"
#include "rewards/MembershipReward.h"
#include "rewards/RewardsFixture.h"

namespace {
const Colour kOrange = Colour::Hex(0xff9a1f);
const Colour kGris = Colour::Hex(0x8a8a8a);
const Colour kOpen = Colour::Hex(0x20ffee);
const Colour kAfter = Colour::Hex(0x102030);

// The calendar as the game scene holds it: DailyReward in the scene, the panel hidden with its
// claim button, reward picture, coin pile, texts and the fifteen day cells.
class CalendarTest : public RewardsTest {
protected:
    std::vector<const Sprite*> images = sprites.Many("reward", 5);
    GameObject* panel = nullptr;
    GameObject* membership = nullptr;
    DailyRewardManager* manager = nullptr;
    Button* claim = nullptr;
    UIImage *picture = nullptr, *coinsBalance = nullptr, *gemsBalance = nullptr;
    Animator* centre = nullptr;
    std::vector<TextLabel*> cells;

    // storedDay is the day reached last time, so Open(4) leads to day 5. Both values are written
    // before the load because the opening happens during it.
    void Open(int storedDay, int flag = 1) {
        store.WriteInt("DailyGift", storedDay);
        store.WriteInt("DailyReward", flag);
        // Labels of an earlier scene would otherwise stay at the front, and cells[0] would no
        // longer be today's first cell.
        cells.clear();
        Load([&](Engine& e) {
            coinsBalance = Picture(e, "CoinsPill");
            gemsBalance = Picture(e, "GemsPill");
            // Starts hidden, so an active panel after the load shows that DailyReward opened it.
            panel = Object(e, "DailyRewardInter", false);
            membership = Object(e, "MembershipRewardPanel", false);
            TextLabel* amount = Text(e, "MembershipAmount", membership);
            amount->gameObject().AddComponent<MembershipReward>()->uiText = amount;
            GameObject* button = e.CreateObject("ClaimDaily", panel);
            claim = button->AddComponent<Button>();
            manager = button->AddComponent<DailyRewardManager>();
            // The listener reads the manager member when the button is clicked, so that member
            // must still point into the scene the button belongs to.
            claim->AddListener("DailyRewardManager.Claim", [this] { manager->Claim(); });
            manager->ImagesReward = images;
            picture = Picture(e, "RewardImage", panel);
            manager->RewardImage = &picture->gameObject();
            manager->Coins = &Picture(e, "CoinsPile", panel, false)->gameObject();
            manager->uiText = Text(e, "RewardAmount", panel);
            manager->dayText = Text(e, "DayTitle", panel);
            manager->CoinsObject = &coinsBalance->gameObject();
            manager->GemsObject = &gemsBalance->gameObject();
            manager->RewardMenu = panel;
            GameObject* c = e.CreateObject("Centre", panel);
            centre = c->AddComponent<Animator>();
            // Stopped at first, so finding it enabled later shows that the claim started it.
            centre->SetEnabled(false);
            manager->Centre = c;
            manager->colorGems = kOpen;
            manager->colorGems1 = kAfter;
            for (int d = 1; d <= 15; ++d) {
                // Each cell starts with its own day as text. A cell the calendar leaves alone can
                // be recognised by that text later. Day d is kept at index d - 1.
                TextLabel* label = Text(e, "Cell" + std::to_string(d), panel, "Day " + std::to_string(d));
                auto* cell = label->gameObject().AddComponent<DailyRewardIcone>();
                cell->day = d;
                cell->orange = kOrange;
                cell->gris = kGris;
                cells.push_back(label);
            }
            auto* opener = Object(e, "DailyReward")->AddComponent<DailyReward>();
            opener->DailyRewardInter = panel;
            opener->MembershipReward = membership;
        });
    }
    // On the double coin days the pile takes the place of the picture, so one must be visible and
    // the other hidden.
    bool PileShown() const { return manager->Coins->activeSelf() && !picture->gameObject().activeSelf(); }
};
}  // namespace

TEST_F(CalendarTest, EachDayShowsAndPaysWhatTheTableSays) {
    enum Key { Coins, Eclair, Force, Frozen, Gems };
    // The picture is an index into images, with -1 standing for the coin pile. The amount is the
    // text shown, which is shortened for large numbers: 1020 appears as "1.02K" while the claim
    // pays the full 1020.
    struct Case { int day; int picture; const char* amount; Key key; float paid; };
    // Prices 500 and 10: the coin days pay 510, or twice it on days 6 and 12.
    const Case cases[] = {
        {1, 0, "510", Coins, 510},   {2, 1, "1", Eclair, 1},   {3, 2, "1", Force, 1},    {4, 3, "1", Frozen, 1},
        {5, 4, "25", Gems, 25},      {6, -1, "1.02K", Coins, 1020}, {7, 2, "1", Force, 1}, {8, 3, "1", Frozen, 1},
        {9, 1, "1", Eclair, 1},      {10, 4, "50", Gems, 50},  {11, 1, "1", Eclair, 1},  {12, -1, "1.02K", Coins, 1020},
        {13, 2, "1", Force, 1},      {14, 1, "1", Eclair, 1},  {15, 4, "100", Gems, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        StoreSomeOfEverything();
        store.WriteFloat("costScie", 500);
        store.WriteFloat("costBall", 10);
        Open(c.day - 1);
        EXPECT_EQ(manager->ActualDay, c.day);
        EXPECT_EQ(store.ReadInt("DailyGift"), c.day);
        EXPECT_EQ(manager->dayText->text(), "Day " + std::to_string(c.day));
        EXPECT_EQ(manager->uiText->text(), c.amount);
        if (c.picture < 0) {
            EXPECT_TRUE(PileShown());
        } else {
            EXPECT_EQ(picture->sprite, images[size_t(c.picture)]);
            EXPECT_FALSE(manager->Coins->activeSelf());
        }

        // Read after the opening and before the claim, so the difference is the payment alone.
        // Comparing the whole set also catches a reward paid into the wrong balance.
        Balances expected = Read();
        switch (c.key) {
        case Coins: expected.coins += c.paid; break;
        case Eclair: expected.eclair += int(c.paid); break;
        case Force: expected.force += int(c.paid); break;
        case Frozen: expected.frozen += int(c.paid); break;
        case Gems: expected.gems += int(c.paid); break;
        }
        manager->Claim();
        EXPECT_EQ(Read(), expected);
    }
}

// The cycle has 15 days, so the step after 15 gives 1. The cells start afresh as well: none of
// days 2 to 15 may still be marked as claimed.
TEST_F(CalendarTest, TheDayAfterFifteenIsDayOne) {
    Open(15);
    EXPECT_EQ(manager->ActualDay, 1);
    EXPECT_EQ(store.ReadInt("DailyGift"), 1);
    EXPECT_EQ(manager->dayText->text(), "Day 1");
    EXPECT_EQ(cells[0]->text(), "Today");
    for (int d = 2; d <= 15; ++d) EXPECT_EQ(cells[size_t(d - 1)]->text(), "Day " + std::to_string(d));
}

// The extremes matter for the order of work: adding one to INT32_MAX overflows, so the range has
// to be checked before the step.
TEST_F(CalendarTest, AStoredDayOutsideTheCycleStartsItAgainAtDayOne) {
    // The stored day picks a row of the table: it is never trusted.
    for (int stored : {16, 40, -1, -7, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(stored);
        Open(stored);
        EXPECT_EQ(manager->ActualDay, 1);
        EXPECT_EQ(store.ReadInt("DailyGift"), 1);
        EXPECT_EQ(manager->dayText->text(), "Day 1");
        EXPECT_EQ(cells[0]->text(), "Today");
    }
}

TEST_F(CalendarTest, TheFirstOpeningEverIsDayOneWithTheSumOfBothPrices) {
    store.WriteFloat("costScie", 500);
    store.WriteFloat("costBall", 10);
    Open(0);
    EXPECT_EQ(store.ReadInt("DailyGift"), 1);
    EXPECT_EQ(picture->sprite, images[0]);
    EXPECT_EQ(manager->uiText->text(), "510");
    EXPECT_EQ(cells[0]->text(), "Today");
    EXPECT_EQ(cells[0]->color, kOrange);
    // A stored 0 means that no day has been reached yet, so no cell may count as claimed.
    for (TextLabel* cell : cells) EXPECT_NE(cell->text(), "Claimed");
}

TEST_F(CalendarTest, TheCellsMarkTodayAndTheClaimedDaysAndLeaveTheRest) {
    // A stored 6 makes today day 7: days 1 to 6 are claimed, and days 8 to 15 keep their text and
    // white colour.
    Open(6);
    for (int d = 1; d <= 15; ++d) {
        SCOPED_TRACE(d);
        TextLabel* cell = cells[size_t(d - 1)];
        if (d < 7) {
            EXPECT_EQ(cell->text(), "Claimed");
            EXPECT_EQ(cell->color, kGris);
        } else if (d == 7) {
            EXPECT_EQ(cell->text(), "Today");
            EXPECT_EQ(cell->color, kOrange);
        } else {
            EXPECT_EQ(cell->text(), "Day " + std::to_string(d));
            EXPECT_EQ(cell->color, Colour::White());
        }
    }
}

TEST_F(CalendarTest, OpensWithTheSecondRewardOnlyWhenTheDayFlagIsUp) {
    // Only exactly 1 opens the calendar; 2 and -1 count as down just like 0. The stored flag is
    // left as it was.
    for (int flag : {0, 2, -1}) {
        SCOPED_TRACE(flag);
        Open(4, flag);
        t.Frames(2);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(membership->activeSelf());
        EXPECT_EQ(store.ReadInt("DailyGift"), 4) << "no opening, no step";
        EXPECT_EQ(store.ReadInt("DailyReward"), flag);
    }
    Open(4, 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(membership->activeSelf());
    // Opening takes the flag down. A further load with the flag at 0 then neither opens the panel
    // nor moves the day on.
    EXPECT_EQ(store.ReadInt("DailyReward"), 0);
    EXPECT_EQ(store.ReadInt("DailyGift"), 5);
}

TEST_F(CalendarTest, TheClaimPaysOnceAndThePanelGoesAfterItsAnimation) {
    store.WriteInt("gemsCount", 7);
    Open(4);   // day 5: 25 gems
    EXPECT_EQ(coinsBalance->color, kOpen);
    EXPECT_EQ(gemsBalance->color, kOpen);
    claim->Click();
    EXPECT_EQ(store.ReadInt("gemsCount"), 32);
    EXPECT_FALSE(claim->interactable);
    EXPECT_TRUE(centre->enabled());
    // This press goes through the button, which is no longer interactable. The direct call after
    // it goes around the button, so the manager itself has to remember that it has paid.
    claim->Click();
    manager->Claim();
    EXPECT_EQ(store.ReadInt("gemsCount"), 32) << "a second press pays nothing";
    // The two waits are 102 and 9 frames, so the panel must close later than 1.7 and no later than
    // 1.85 seconds after the claim. The balance colours change from kOpen to kAfter by then.
    Seconds(1.7);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(coinsBalance->color, kAfter);
    EXPECT_EQ(gemsBalance->color, kAfter);
}

TEST_F(CalendarTest, TheCoinDayPaysTheAmountShownAtOpeningWhateverThePricesDoSince) {
    store.WriteFloat("costScie", 500);
    store.WriteFloat("costBall", 10);
    store.WriteFloat("coinsCount", 3);
    // The reward is fixed here as 2 * (500 + 10) = 1020. Working it out again at the claim would
    // use the price of 9000 and pay 18020.
    Open(11);   // day 12: twice the prices
    EXPECT_TRUE(PileShown());
    store.WriteFloat("costScie", 9000);
    store.WriteFloat("coinsCount", 5);   // earned meanwhile: kept
    manager->Claim();
    // The payment is added to the 5 coins held at the claim, not to the 3 held at opening: 5 +
    // 1020 = 1025.
    EXPECT_EQ(store.ReadFloat("coinsCount"), 1025);
}

TEST_F(CalendarTest, MissingSceneReferencesAreReportedAndTheClaimStillPays) {
    store.WriteInt("gemsCount", 0);
    store.WriteInt("DailyGift", 14);
    store.WriteInt("DailyReward", 1);
    // Builds a smaller scene by hand, because Open would fill in the references this test needs to
    // be absent. Only the panel, the button and the opener are connected.
    Load([&](Engine& e) {
        panel = Object(e, "DailyRewardInter", false);
        GameObject* button = e.CreateObject("ClaimDaily", panel);
        claim = button->AddComponent<Button>();
        manager = button->AddComponent<DailyRewardManager>();
        claim->AddListener("DailyRewardManager.Claim", [this] { manager->Claim(); });
        Object(e, "DailyReward")->AddComponent<DailyReward>()->DailyRewardInter = panel;
    });
    EXPECT_EQ(manager->ActualDay, 15);
    claim->Click();
    // Day 15 pays 100 gems, so the payment must not depend on having a picture or a text to show.
    EXPECT_EQ(store.ReadInt("gemsCount"), 100);
    // Waits past the delayed closing, which needs RewardMenu, so that its absence is reported
    // before the errors are counted.
    Seconds(2);
    EXPECT_EQ(ErrorsMentioning("DailyRewardManager.RewardImage is not set"), 1);
    EXPECT_EQ(ErrorsMentioning("DailyRewardManager.RewardMenu is not set"), 1);
    EXPECT_EQ(ErrorsMentioning("DailyReward.MembershipReward is not set"), 1);
}
