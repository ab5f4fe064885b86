/*
 * Opening the chest shows the prize panel, then fills each slot and pays its prize in turn.
 * Bonuses and double-income time go straight to the progress store through Prizes.
 */
#include "rewards/FreeChest.h"
#include "store/ProgressStore.h"
#include "platform/Ui.h"
#include "rewards/Prizes.h"

const ClassInfo& FreeChest::Info() const {
    static const ClassInfo info{"FreeChest", 0,
                                {Field("Bonus", &FreeChest::Bonus), Field("TextBonus", &FreeChest::TextBonus),
                                 Field("SuperReward", &FreeChest::SuperReward), Field("BonusEclair", &FreeChest::BonusEclair),
                                 Field("BonusFrozen", &FreeChest::BonusFrozen), Field("BonusForce", &FreeChest::BonusForce),
                                 Field("BonusX2", &FreeChest::BonusX2), Field("nbr", &FreeChest::nbr)},
                                {Method("OpenChest", &FreeChest::OpenChest)}};
    return info;
}

// Replaces whatever count the field held before the start.
void FreeChest::Start() { nbr = 1; }

void FreeChest::OpenChest() {
    KeyValueStore& s = store();
    SetActive(SuperReward, true);
    ShowInSlot(0, BonusEclair);
    Prizes::AddBonus(s, Prizes::kEclair, nbr);
    ShowInSlot(1, BonusFrozen);
    Prizes::AddBonus(s, Prizes::kFrozen, nbr);
    ShowInSlot(2, BonusForce);
    Prizes::AddBonus(s, Prizes::kForce, nbr);
    ShowInSlot(3, BonusX2);
    Prizes::AddX2Seconds(s, kX2Seconds);
    // The text is fixed, so it has to change together with kX2Seconds: 7200 s / 3600 = 2 hours.
    if (TextLabel* duration = Ref(TextBonus, 3)) duration->SetText("02:00:00");
}

// A slot without an object, image or sprite is skipped; OpenChest pays the prize regardless,
// because payment does not depend on this result.
void FreeChest::ShowInSlot(int slot, const Sprite* const& sprite) {
    GameObject* o = Ref(Bonus, slot);
    auto* image = o ? o->GetComponent<UIImage>() : nullptr;
    if (o && !image) ReportOnce("prize slot " + std::to_string(slot) + " has no UIImage");
    if (image && Ref(sprite)) image->sprite = sprite;
}
