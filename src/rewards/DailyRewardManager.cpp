#include "rewards/DailyRewardManager.h"
#include <string>
#include "core/AmountFormat.h"
#include "store/ProgressStore.h"
#include "platform/Animator.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"
#include "rewards/Prizes.h"

namespace {
using Kind = DailyRewardManager::Kind;
// One cycle: four lightning, three force and two freeze bonuses, 175 gems, and the sum of the
// two upgrade prices on day 1 and twice it on days 6 and 12.
const DailyRewardManager::Day kTable[DailyRewardManager::kDays] = {
    {Kind::Coins, 0, 1},  {Kind::Eclair, 1, 1}, {Kind::Force, 2, 1},  {Kind::Frozen, 3, 1}, {Kind::Gems, 4, 25},
    {Kind::Coins, -1, 2}, {Kind::Force, 2, 1},  {Kind::Frozen, 3, 1}, {Kind::Eclair, 1, 1}, {Kind::Gems, 4, 50},
    {Kind::Eclair, 1, 1}, {Kind::Coins, -1, 2}, {Kind::Force, 2, 1},  {Kind::Eclair, 1, 1}, {Kind::Gems, 4, 100},
};
}  // namespace

const ClassInfo& DailyRewardManager::Info() const {
    static const ClassInfo info{"DailyRewardManager", 0,
                                {Field("ImagesReward", &DailyRewardManager::ImagesReward),
                                 Field("RewardImage", &DailyRewardManager::RewardImage),
                                 Field("Coins", &DailyRewardManager::Coins), Field("uiText", &DailyRewardManager::uiText),
                                 Field("dayText", &DailyRewardManager::dayText),
                                 Field("CoinsObject", &DailyRewardManager::CoinsObject),
                                 Field("GemsObject", &DailyRewardManager::GemsObject),
                                 Field("RewardMenu", &DailyRewardManager::RewardMenu),
                                 Field("Centre", &DailyRewardManager::Centre),
                                 Field("colorGems", &DailyRewardManager::colorGems),
                                 Field("colorGems1", &DailyRewardManager::colorGems1),
                                 Field("Reward", &DailyRewardManager::Reward),
                                 Field("ActualDay", &DailyRewardManager::ActualDay), Field("a", &DailyRewardManager::a)},
                                {Method("Claim", &DailyRewardManager::Claim),
                                 Method("WaitClaim", &DailyRewardManager::WaitClaim)}};
    return info;
}

DailyRewardManager::Day DailyRewardManager::DayOf(int day) {
    return kTable[day >= 1 && day <= kDays ? day - 1 : 0];
}

void DailyRewardManager::Awake() {
    int last = store().ReadInt("DailyGift");
    // The stored day is an index into the table: anything but 0 to 14 before the step (a day
    // past 15, a negative one, one that would overflow) starts the cycle again at day 1, as the
    // wrap after day 15 does.
    ActualDay = last >= 0 && last < kDays ? last + 1 : 1;
    store().WriteInt("DailyGift", ActualDay);
}

void DailyRewardManager::Start() {
    a = kAmountTierBase;
    TintBalances(colorGems);
    const Day d = DayOf(ActualDay);
    if (d.picture >= 0) {
        if (auto* image = RefOn<UIImage>(RewardImage))
            if (const Sprite* s = Ref(ImagesReward, d.picture)) image->sprite = s;
    } else {
        SetActive(RewardImage, false);
        SetActive(Coins, true);
    }
    if (d.kind == Kind::Coins)
        Reward = (store().ReadFloat("costScie") + store().ReadFloat("costBall")) * d.amount;
    else
        Reward = d.amount;
    if (Ref(dayText)) dayText->SetText("Day " + std::to_string(ActualDay));
    if (Ref(uiText)) uiText->SetText(FormatAmount(Reward, a, "ee"));
}

void DailyRewardManager::Claim() {
    // The button goes out of reach with the first press; the flag keeps a second call from
    // paying even where the press did not come through the button.
    if (m_claimed) return;
    m_claimed = true;
    if (auto* button = GetComponent<Button>()) button->interactable = false;
    else ReportOnce("no Button on this object to close after the claim");
    if (auto* anim = RefOn<Animator>(Centre)) anim->SetEnabled(true);
    StartSequence(WaitClaim().Named("WaitClaim"));

    KeyValueStore& s = store();
    switch (DayOf(ActualDay).kind) {
    case Kind::Coins: Prizes::AddCoins(s, Reward); break;
    case Kind::Eclair: Prizes::AddBonus(s, Prizes::kEclair, 1); break;
    case Kind::Force: Prizes::AddBonus(s, Prizes::kForce, 1); break;
    case Kind::Frozen: Prizes::AddBonus(s, Prizes::kFrozen, 1); break;
    case Kind::Gems: Prizes::AddGems(s, int32_t(Reward)); break;
    }
}

TimedSequence DailyRewardManager::WaitClaim() {
    co_await Wait(kClaimSeconds);
    SetActive(RewardMenu, false);
    TintBalances(colorGems1);
}

void DailyRewardManager::TintBalances(Colour c) {
    if (auto* coins = RefOn<UIImage>(CoinsObject)) coins->color = c;
    if (auto* gems = RefOn<UIImage>(GemsObject)) gems->color = c;
}
