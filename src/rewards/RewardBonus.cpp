/*
 * Keeps a drawn prize type in bonus when the ad is requested, then turns it into a picture, a
 * caption and a stored credit in Payout. Start and ShowAd each do their own step first and then
 * hand over to RewardedVideoOffer, so nbr and bonus are set before the base class acts.
 * Double-income time is sized by the tier stored at payout, while the other prizes use the nbr
 * kept since Start.
 */
#include "rewards/RewardBonus.h"
#include <string>
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

const ClassInfo& RewardBonus::Info() const {
    static const ClassInfo info = OfferInfo(
        "RewardBonus", {Field("Reward", &RewardBonus::Reward), Field("Lumiere", &RewardBonus::Lumiere),
                        Field("RewardText", &RewardBonus::RewardText), Field("BonusEclair", &RewardBonus::BonusEclair),
                        Field("BonusFrozen", &RewardBonus::BonusFrozen), Field("BonusForce", &RewardBonus::BonusForce),
                        Field("BonusX2", &RewardBonus::BonusX2), Field("bonus", &RewardBonus::bonus),
                        Field("nbr", &RewardBonus::nbr)});
    return info;
}

void RewardBonus::Start() {
    nbr = RewardTier::Stored(store()).nbr;
    RewardedVideoOffer::Start();
}

void RewardBonus::ShowAd() {
    bonus = Prizes::Draw(engine().random);
    RewardedVideoOffer::ShowAd();
}

void RewardBonus::Payout() {
    // The range test needs kEclair to be the lowest type and kX2 the highest; it also lets the
    // sprite choice below treat whatever is left as kX2.
    if (bonus < Prizes::kEclair || bonus > Prizes::kX2) {
        ReportOnce("a video ended with no prize drawn (" + std::to_string(bonus) + "): nothing is paid");
        return;
    }
    KeyValueStore& s = store();
    SceneCalls::AddToInt(s, "VG", 1);
    SetActive(Reward, true);
    SetActive(Lumiere, true);
    const Sprite* const* sprite = bonus == Prizes::kEclair   ? &BonusEclair
                                  : bonus == Prizes::kFrozen ? &BonusFrozen
                                  : bonus == Prizes::kForce  ? &BonusForce
                                                             : &BonusX2;
    // A missing image or sprite skips only the picture; the prize is still credited below.
    if (auto* picture = RefOn<UIImage>(Reward); picture && Ref(*sprite)) picture->sprite = *sprite;
    if (bonus == Prizes::kX2) {
        const RewardTier tier = RewardTier::Stored(s);
        if (Ref(RewardText)) RewardText->SetText(tier.duration);
        Prizes::AddX2Seconds(s, tier.x2Seconds);
    } else {
        if (Ref(RewardText)) RewardText->SetText("x" + std::to_string(nbr));
        Prizes::AddBonus(s, bonus, nbr);
    }
}
