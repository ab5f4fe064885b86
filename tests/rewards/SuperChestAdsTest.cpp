/*
 * Opens a chest of four prizes with a video and checks that each slot shows and pays the type it
 * drew. The draws belong to the BonusActions on the slots, which make them when the panel is
 * shown. A finished video opens the panel, copies the draws into bonus0 to bonus3, sets a picture
 * and one label per slot and adds the prizes to the store. Tests either press the button and read
 * what was drawn, or fix the draws and deliver the result themselves.
 */
#include "rewards/SuperChestAds.h"
#include "bonus/BonusActions.h"
#include "rewards/RewardsFixture.h"

namespace {
class SuperChestAdsTest : public RewardsTest {
protected:
    SuperChestAds* chest = nullptr;
    Button* button = nullptr;
    GameObject* panel = nullptr;
    std::vector<UIImage*> slots;

    void LoadChest() {
        // The tests load several chests in a loop, and index i must mean slot i of the current
        // one.
        slots.clear();
        Load([&](Engine& e) {
            panel = Object(e, "SuperChestReward", false);
            GameObject* o = Object(e, "VideoChest");
            button = o->AddComponent<Button>();
            chest = o->AddComponent<SuperChestAds>();
            chest->SuperReward = panel;
            for (int i = 0; i < 4; ++i) {
                std::string n = std::to_string(i);
                slots.push_back(Picture(e, "Slot" + n, panel));
                // Holds the slot's draw in nombre, so a slot without this component would have no
                // prize type to read.
                slots.back()->gameObject().AddComponent<BonusActions>();
                chest->Bonus.push_back(&slots.back()->gameObject());
                chest->TextBonusEclair.push_back(Text(e, "Eclair" + n, panel));
                chest->TextBonusFrozen.push_back(Text(e, "Frozen" + n, panel));
                chest->TextBonusForce.push_back(Text(e, "Force" + n, panel));
                chest->TextBonusX2.push_back(Text(e, "X2" + n, panel));
            }
            chest->BonusEclair = eclair;
            chest->BonusFrozen = frozen;
            chest->BonusForce = force;
            chest->BonusX2 = x2;
        });
        t.Frames(1);
    }
    /// Shows the panel so its slots make their draws, which a test then replaces.
    void SetDraws(std::initializer_list<int> draws) {
        panel->SetActive(true);
        // The slots draw during this frame. Values written before it would be overwritten by the
        // real draws.
        t.Frames(1);
        size_t i = 0;
        // One value per slot in order, so the list may hold at most four.
        for (int d : draws) slots[i++]->GetComponent<BonusActions>()->nombre = d;
    }
    /// The labels of slot i, lightning, freeze, force, duration.
    std::vector<std::string> Labels(size_t i) const {
        return {chest->TextBonusEclair[i]->text(), chest->TextBonusFrozen[i]->text(), chest->TextBonusForce[i]->text(),
                chest->TextBonusX2[i]->text()};
    }
};
}  // namespace

TEST_F(SuperChestAdsTest, AFinishedVideoPaysEachSlotTheTypeItDrew) {
    struct Tier { int prestige, nbr; float seconds; std::string duration; };
    for (const Tier& tier : {Tier{0, 1, 7200, "02:00:00"}, Tier{4, 2, 14400, "04:00:00"}, Tier{9, 3, 21600, "06:00:00"}}) {
        SCOPED_TRACE(tier.prestige);
        store.WriteInt("prestigeReward", tier.prestige);
        StoreSomeOfEverything();
        LoadChest();
        Balances expected = Read();
        button->Click();
        t.Frames(1);
        // An assertion, because with the panel closed there would be no draws to compare below.
        ASSERT_TRUE(panel->activeSelf());
        expected.vg += 1;
        const int drawn[] = {chest->bonus0, chest->bonus1, chest->bonus2, chest->bonus3};
        const Sprite* shown[] = {nullptr, eclair, frozen, force, x2};
        for (size_t i = 0; i < 4; ++i) {
            int type = drawn[i];
            ASSERT_GE(type, 1);
            ASSERT_LE(type, 4);
            EXPECT_EQ(type, slots[i]->GetComponent<BonusActions>()->nombre);
            EXPECT_EQ(slots[i]->sprite, shown[type]);
            std::vector<std::string> labels(4);
            // A type fills just its own label: type 3 writes labels[2], and type 4 writes the
            // duration in place of a count.
            labels[size_t(type - 1)] = type == 4 ? tier.duration : "x " + std::to_string(tier.nbr);
            EXPECT_EQ(Labels(i), labels) << "slot " << i;
            // The expected balances grow slot by slot, so two slots of the same type must both be
            // paid: two of type 1 at prestige 4 give four eclair.
            if (type == 1) expected.eclair += tier.nbr;
            if (type == 2) expected.frozen += tier.nbr;
            if (type == 3) expected.force += tier.nbr;
            if (type == 4) expected.timeLeft += tier.seconds;
        }
        // Compared once after the four slots, and this includes the single vg counted for the
        // video, not one per slot.
        EXPECT_EQ(Read(), expected);
    }
}

TEST_F(SuperChestAdsTest, FourDoubleIncomeSlotsPayFourTimesTheTiersTime) {
    store.WriteInt("prestigeReward", 3);
    store.WriteFloat("timeLeft", 100);
    LoadChest();
    SetDraws({4, 4, 4, 4});
    // The panel is already open with the chosen draws, so the result is delivered directly and the
    // slots keep them.
    chest->HandleShowResult(AdResult::Finished);
    // 100 + 57600 = 57700: the time of every slot is added, and what was stored before is kept.
    EXPECT_EQ(store.ReadFloat("timeLeft"), 100 + 4 * 14400);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(chest->TextBonusX2[i]->text(), "04:00:00");
}

TEST_F(SuperChestAdsTest, ASkippedOrFailedVideoOpensNothingAndPaysNothing) {
    for (AdResult r : {AdResult::Skipped, AdResult::Failed}) {
        t.services.nextResult = r;
        StoreSomeOfEverything();
        LoadChest();
        Balances before = Read();
        button->Click();
        // One frame more than a finished video needs, so a late opening or payment would be seen.
        t.Frames(2);
        EXPECT_EQ(Read(), before);
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(SuperChestAdsTest, ASlotWhoseDrawIsNoPrizePaysNothingAndTheOthersPay) {
    LoadChest();
    // 0 and 7 lie on either side of the valid types 1 to 4. Slots 1 and 3 both hold force, so at
    // the lowest tier the stock must reach 2, which shows that a bad slot does not stop the ones
    // after it.
    SetDraws({0, 3, 7, 3});
    chest->HandleShowResult(AdResult::Finished);
    EXPECT_EQ(store.ReadInt("forceCount"), 2);
    EXPECT_EQ(store.ReadInt("eclairCount") + store.ReadInt("frozenCount"), 0);
    EXPECT_EQ(store.ReadFloat("timeLeft"), 0);
    // The message names the slot and its draw, so each bad slot is reported once and on its own.
    EXPECT_EQ(ErrorsMentioning("prize slot 0 drew 0"), 1);
    EXPECT_EQ(ErrorsMentioning("prize slot 2 drew 7"), 1);
}
