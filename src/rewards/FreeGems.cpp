/*
 * Pays the gems for a video offer and swaps its label for an animation until a timed sequence
 * swaps them back.
 */
#include "rewards/FreeGems.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "rewards/Prizes.h"

const ClassInfo& FreeGems::Info() const {
    static const ClassInfo info = OfferInfo("FreeGems", {Field("uiText", &FreeGems::uiText), Field("Anim", &FreeGems::Anim)},
                                            {Method("WaitAnim", &FreeGems::WaitAnim)});
    return info;
}

void FreeGems::Payout() {
    SceneCalls::PlaySound(engine(), "SoundLife");
    SetActive(Anim, true);
    SetActive(uiText, false);
    StartSequence(WaitAnim().Named("WaitAnim"));
    // Paid at once rather than at the end of WaitAnim, so the gems do not depend on the animation
    // finishing.
    Prizes::AddGems(store(), kGems);
}

TimedSequence FreeGems::WaitAnim() {
    co_await Wait(kAnimSeconds);
    SetActive(Anim, false);
    SetActive(uiText, true);
}
