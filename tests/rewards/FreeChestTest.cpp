/*
 * Opens a free chest and compares the stored balances and the reward panel with what one chest
 * must give: one eclair, one frozen, one force and two hours of double income. LoadChest builds
 * the panel with its four pictures and labels and hands them to the chest. A test then calls
 * OpenChest directly and reads the store.
 */
#include "rewards/FreeChest.h"
#include "rewards/RewardsFixture.h"

namespace {
class FreeChestTest : public RewardsTest {
protected:
    FreeChest* chest = nullptr;
    std::vector<UIImage*> slots;

    void LoadChest() {
        // LoadChest runs once per prestige, so the pictures of the previous load must go, or
        // slots[0] would still point at an old one.
        slots.clear();
        Load([&](Engine& e) {
            GameObject* panel = Object(e, "FreeChestReward", false);
            chest = Object(e, "FreeChest")->AddComponent<FreeChest>();
            chest->SuperReward = panel;
            for (int i = 0; i < 4; ++i) {
                slots.push_back(Picture(e, "Slot" + std::to_string(i), panel));
                chest->Bonus.push_back(&slots.back()->gameObject());
                chest->TextBonus.push_back(Text(e, "SlotText" + std::to_string(i), panel, "x1"));
            }
            chest->BonusEclair = eclair;
            chest->BonusFrozen = frozen;
            chest->BonusForce = force;
            chest->BonusX2 = x2;
        });
    }
};
}  // namespace

TEST_F(FreeChestTest, GivesOneOfEachBonusAndTwoHoursWhateverThePrestige) {
    for (int prestige : {0, 3, 5}) {
        SCOPED_TRACE(prestige);
        store.WriteInt("prestigeReward", prestige);
        StoreSomeOfEverything();
        LoadChest();
        // Read after the stocks are filled and before the chest opens, so timeLeft must go from 60
        // to 7260 and not just become 7200.
        Balances expected = Read();
        expected.eclair += 1;
        expected.frozen += 1;
        expected.force += 1;
        expected.timeLeft += 7200;
        chest->OpenChest();
        EXPECT_EQ(Read(), expected);
        EXPECT_TRUE(chest->SuperReward->activeSelf());
        EXPECT_EQ(slots[0]->sprite, eclair);
        EXPECT_EQ(slots[1]->sprite, frozen);
        EXPECT_EQ(slots[2]->sprite, force);
        EXPECT_EQ(slots[3]->sprite, x2);
        EXPECT_EQ(chest->TextBonus[3]->text(), "02:00:00");
        EXPECT_EQ(chest->TextBonus[0]->text(), "x1") << "only the duration is written";
    }
}

TEST_F(FreeChestTest, AChestWithFewerSlotsStillPaysAndSaysWhatIsMissing) {
    LoadChest();
    // Entries 0 and 1 remain, so force has no picture at entry 2 and the duration has no label at
    // entry 3, yet both must be paid.
    chest->Bonus.resize(2);
    chest->TextBonus.clear();
    chest->OpenChest();
    EXPECT_EQ(store.ReadInt("forceCount"), 1);
    EXPECT_EQ(store.ReadFloat("timeLeft"), 7200);
    EXPECT_EQ(ErrorsMentioning("FreeChest.Bonus has no entry 2"), 1);
    EXPECT_EQ(ErrorsMentioning("FreeChest.TextBonus has no entry 3"), 1);
}
