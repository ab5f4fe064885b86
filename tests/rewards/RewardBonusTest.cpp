/*
 * Plays a video for one random prize and checks the draw, the payment and the picture, light and
 * label that present it. A press on the button draws the type into offer->bonus, and the video's
 * result, a frame later, decides whether that prize is paid. One test sets the type by hand to
 * cover chosen prizes; the other presses the button and follows the generator.
 */
#include "rewards/RewardBonus.h"
#include "rewards/RewardsFixture.h"

namespace {
class RewardBonusTest : public RewardsTest {
protected:
    RewardBonus* offer = nullptr;
    Button* button = nullptr;
    UIImage* prize = nullptr;

    void LoadOffer() {
        Load([&](Engine& e) {
            prize = Picture(e, "BonusPrize", nullptr, false);
            GameObject* o = Object(e, "LoseBonusChest");
            button = o->AddComponent<Button>();
            offer = o->AddComponent<RewardBonus>();
            offer->Reward = &prize->gameObject();
            offer->Lumiere = Object(e, "BonusLight", false);
            offer->RewardText = Text(e, "BonusPrizeText");
            offer->BonusEclair = eclair;
            offer->BonusFrozen = frozen;
            offer->BonusForce = force;
            offer->BonusX2 = x2;
        });
        t.Frames(1);
    }
};
}  // namespace

TEST_F(RewardBonusTest, ACompletedVideoPaysThePrizeDrawnAtThePress) {
    struct Case { int prestige, type; const char* text; Balances delta; };
    // The deltas follow the field order of Balances: coins, timeLeft, gems, eclair, frozen, force,
    // v4, vg. In the first row prestige 4 gives two bonuses and type 2 is frozen, so frozen rises
    // by 2 and vg by 1 for the finished video.
    const Case cases[] = {
        {4, 2, "x2", {0, 0, 0, 0, 2, 0, 0, 1}},
        {6, 4, "06:00:00", {0, 21600, 0, 0, 0, 0, 0, 1}},
        {0, 1, "x1", {0, 0, 0, 1, 0, 0, 0, 1}},
        {3, 3, "x2", {0, 0, 0, 0, 0, 2, 0, 1}},
        {2, 4, "02:00:00", {0, 7200, 0, 0, 0, 0, 0, 1}},
    };
    // Indexed by prize type, which starts at 1, so entry 0 is only a filler.
    const Sprite* shown[] = {nullptr, eclair, frozen, force, x2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.WriteInt("prestigeReward", c.prestige);
        StoreSomeOfEverything();
        LoadOffer();
        Balances b = Read();
        // Setting the type and delivering the result directly skips the press, which would draw
        // another type.
        offer->bonus = c.type;
        offer->HandleShowResult(AdResult::Finished);
        // Gems and v4 are carried over as they were, so a payment that touched either would fail
        // the comparison.
        Balances want{b.coins + c.delta.coins, b.timeLeft + c.delta.timeLeft, b.gems, b.eclair + c.delta.eclair,
                      b.frozen + c.delta.frozen, b.force + c.delta.force, b.v4, b.vg + c.delta.vg};
        EXPECT_EQ(Read(), want);
        EXPECT_EQ(offer->RewardText->text(), c.text);
        EXPECT_EQ(prize->sprite, shown[c.type]);
        EXPECT_TRUE(prize->gameObject().activeSelf());
        EXPECT_TRUE(offer->Lumiere->activeSelf());
    }
}

TEST_F(RewardBonusTest, EveryPressDrawsAfreshAndOnlyAFinishedVideoPays) {
    LoadOffer();
    for (AdResult r : {AdResult::Skipped, AdResult::Failed, AdResult::Finished, AdResult::Skipped, AdResult::Finished}) {
        SCOPED_TRACE(int(r));
        t.services.nextResult = r;
        Balances before = Read();
        // A copy taken before the press stands at the same point of the sequence, so drawing from
        // it gives the type the press must have drawn. Copied after the press, it would give the
        // next one.
        Random next = e.random;
        button->Click();
        EXPECT_EQ(offer->bonus, Prizes::Draw(next));
        t.Frames(1);
        Balances after = Read();
        if (r != AdResult::Finished) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(after.vg, before.vg + 1);
        int gained = (after.eclair - before.eclair) + (after.frozen - before.frozen) + (after.force - before.force);
        // No prestige is stored in this test, so the lowest tier applies: one bonus or 7200 s.
        if (offer->bonus == 4) {
            EXPECT_EQ(after.timeLeft - before.timeLeft, 7200);
        } else {
            EXPECT_EQ(gained, 1);
        }
    }
}
