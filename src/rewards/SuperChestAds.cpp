/*
 * Pays a chest of several prizes in two passes: Payout first collects the type drawn by each slot,
 * then PaySlot credits each one and updates its picture and label. The types pass through bonus0
 * to bonus3, which keep the last payout's draws. Bonus quantities come from the nbr read in Start,
 * double-income time from the tier read during Payout.
 */
#include "rewards/SuperChestAds.h"
#include <string>
#include "bonus/BonusActions.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Ui.h"

const ClassInfo& SuperChestAds::Info() const {
    static const ClassInfo info = OfferInfo(
        "SuperChestAds",
        {Field("Bonus", &SuperChestAds::Bonus), Field("TextBonusEclair", &SuperChestAds::TextBonusEclair),
         Field("TextBonusFrozen", &SuperChestAds::TextBonusFrozen), Field("TextBonusForce", &SuperChestAds::TextBonusForce),
         Field("TextBonusX2", &SuperChestAds::TextBonusX2), Field("SuperReward", &SuperChestAds::SuperReward),
         Field("BonusEclair", &SuperChestAds::BonusEclair), Field("BonusFrozen", &SuperChestAds::BonusFrozen),
         Field("BonusForce", &SuperChestAds::BonusForce), Field("BonusX2", &SuperChestAds::BonusX2),
         Field("nbr", &SuperChestAds::nbr), Field("bonus0", &SuperChestAds::bonus0), Field("bonus1", &SuperChestAds::bonus1),
         Field("bonus2", &SuperChestAds::bonus2), Field("bonus3", &SuperChestAds::bonus3)});
    return info;
}

void SuperChestAds::Start() {
    nbr = RewardTier::Stored(store()).nbr;
    RewardedVideoOffer::Start();
}

void SuperChestAds::Payout() {
    KeyValueStore& s = store();
    SceneCalls::AddToInt(s, "VG", 1);
    // Showing the panel wakes slots that were never shown: their draws are made by then.
    SetActive(SuperReward, true);
    // Pointers let the loop fill the four separate fields by slot index: slot 2 writes bonus2.
    int* types[kSlots] = {&bonus0, &bonus1, &bonus2, &bonus3};
    for (int i = 0; i < kSlots; ++i) {
        GameObject* slot = Ref(Bonus, i);
        auto* draw = slot ? slot->GetComponent<BonusActions>() : nullptr;
        // An absent slot object and a slot without BonusActions both end up as type 0, which
        // PaySlot reports and does not pay.
        if (slot && !draw) ReportOnce("prize slot " + std::to_string(i) + " has no BonusActions to draw its prize");
        *types[i] = draw ? draw->nombre : 0;
    }
    // Read once before any slot is paid, so the slots share one tier.
    const RewardTier tier = RewardTier::Stored(s);
    for (int i = 0; i < kSlots; ++i) PaySlot(i, *types[i], tier);
}

// Slots are paid independently, so a type drawn twice is credited twice. With nbr at 3, a kForce
// draw in slot 2 adds 3 of that bonus and writes "x 3" to the slot 2 label of TextBonusForce.
void SuperChestAds::PaySlot(int slot, int type, const RewardTier& tier) {
    const Sprite* const* sprite = nullptr;
    std::vector<TextLabel*>* labels = nullptr;
    // Picks the sprite and label list together; past the switch both pointers are set, because the
    // default branch returns.
    switch (type) {
    case Prizes::kEclair: sprite = &BonusEclair; labels = &TextBonusEclair; break;
    case Prizes::kFrozen: sprite = &BonusFrozen; labels = &TextBonusFrozen; break;
    case Prizes::kForce: sprite = &BonusForce; labels = &TextBonusForce; break;
    case Prizes::kX2: sprite = &BonusX2; labels = &TextBonusX2; break;
    default:
        // A draw outside 1 to 4 names no prize: the slot pays nothing.
        ReportOnce("prize slot " + std::to_string(slot) + " drew " + std::to_string(type) + ", not a prize type 1 to 4");
        return;
    }
    if (GameObject* o = Ref(Bonus, slot))
        if (auto* image = o->GetComponent<UIImage>(); image && Ref(*sprite)) image->sprite = *sprite;
    // The label list is indexed by slot, not by prize type. A missing label drops the text but not
    // the credit.
    TextLabel* label = Ref(*labels, slot);
    if (type == Prizes::kX2) {
        Prizes::AddX2Seconds(store(), tier.x2Seconds);
        if (label) label->SetText(tier.duration);
    } else {
        Prizes::AddBonus(store(), type, nbr);
        if (label) label->SetText("x " + std::to_string(nbr));
    }
}
