/*
 * Sells chests for gems: each purchase handler reloads balances and prices through ReadStore,
 * stops if the gems fall short, then takes the price and credits the goods in the key-value store.
 * The fields are only a copy of the store, so they lag behind a purchase until the next read. The
 * booster purchase also locks its button and leaves Wait3 running to unlock it.
 */
#include "rewards/ShopManager.h"
#include "core/AmountFormat.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "rewards/Prizes.h"

const ClassInfo& ShopManager::Info() const {
    static const ClassInfo info{"ShopManager", 0,
                                {Field("cost", &ShopManager::cost), Field("uiText", &ShopManager::uiText),
                                 Field("Reward", &ShopManager::Reward), Field("Lumiere", &ShopManager::Lumiere),
                                 Field("RewardText", &ShopManager::RewardText), Field("BonusEclair", &ShopManager::BonusEclair),
                                 Field("BonusFrozen", &ShopManager::BonusFrozen), Field("BonusForce", &ShopManager::BonusForce),
                                 Field("BonusX2", &ShopManager::BonusX2), Field("coinsCount", &ShopManager::coinsCount),
                                 Field("gemsCount", &ShopManager::gemsCount), Field("costBall", &ShopManager::costBall),
                                 Field("costScie", &ShopManager::costScie), Field("totalCoins", &ShopManager::totalCoins),
                                 Field("nbr", &ShopManager::nbr), Field("bonus", &ShopManager::bonus), Field("a", &ShopManager::a)},
                                {Method("BoosterChest", &ShopManager::BoosterChest),
                                 Method("CoinsChest", &ShopManager::CoinsChest), Method("Wait3", &ShopManager::Wait3)}};
    return info;
}

void ShopManager::ReadStore() {
    const KeyValueStore& s = store();
    coinsCount = s.ReadFloat("coinsCount");
    gemsCount = s.ReadInt("gemsCount");
    costBall = s.ReadFloat("costBall");
    costScie = s.ReadFloat("costScie");
}

void ShopManager::SetButton(bool interactable) {
    // The button is looked up on this same object; without one the purchase still goes through,
    // with no lock.
    if (auto* button = GetComponent<Button>()) button->interactable = interactable;
    else ReportOnce("no Button on this object");
}

void ShopManager::Start() {
    a = kAmountTierBase;
    SetButton(true);
    log().Info("Start");
    ReadStore();
    // With costScie at 100 and costBall at 150 the announced amount is (100 + 150) * 2 = 500.
    totalCoins = (costScie + costBall) * kCoinFactor;
    nbr = RewardTier::Stored(store()).nbr;
    // Only the coin chest announces an amount.
    if (uiText) uiText->SetText("Get " + FormatAmount(totalCoins, a, "ee") + " coins at once !");
}

void ShopManager::BoosterChest() {
    // Drawn on every press, affordable or not.
    bonus = Prizes::Draw(engine().random);
    ReadStore();
    // A balance equal to the price is enough: at cost 50, 50 gems buy the chest and 49 do not.
    if (gemsCount < cost) return;
    SceneCalls::PlaySound(engine(), "CoinsReward");
    // Locked before the sequence starts, so further clicks are refused until Wait3 gives the
    // button back.
    SetButton(false);
    StartSequence(Wait3().Named("Wait3"));

    KeyValueStore& s = store();
    // The price is charged as a negative addition; gemsCount itself keeps the value read before
    // the purchase.
    Prizes::AddGems(s, -cost);
    SetActive(Reward, true);
    SetActive(Lumiere, true);
    const RewardTier tier = RewardTier::Stored(s);
    auto* picture = RefOn<UIImage>(Reward);
    // The picture is optional: without an image or a sprite the prize is still credited.
    if (picture && Ref(SpriteOf(bonus))) picture->sprite = SpriteOf(bonus);
    if (bonus == Prizes::kX2) {
        if (Ref(RewardText)) RewardText->SetText(tier.duration);
        Prizes::AddX2Seconds(s, tier.x2Seconds);
    } else {
        if (Ref(RewardText)) RewardText->SetText("x" + std::to_string(nbr));
        Prizes::AddBonus(s, bonus, nbr);
    }
}

// A coroutine: it suspends for kBoosterLockSeconds while BoosterChest carries on with the payment.
TimedSequence ShopManager::Wait3() {
    co_await Wait(kBoosterLockSeconds);
    SetButton(true);
}

void ShopManager::CoinsChest() {
    ReadStore();
    if (gemsCount < cost) return;
    SceneCalls::PlaySound(engine(), "SoundBuy");
    KeyValueStore& s = store();
    Prizes::AddGems(s, -cost);
    // Computed from the prices just read, not from totalCoins, which still holds the figure from
    // Start.
    Prizes::AddCoins(s, (costBall + costScie) * kCoinFactor);
    SceneCalls::AddToInt(s, "V4", 1);
}

// Returns a reference to the member itself, so it stays valid as long as this component does. The
// default branch serves kX2.
const Sprite* const& ShopManager::SpriteOf(int type) const {
    switch (type) {
    case Prizes::kEclair: return BonusEclair;
    case Prizes::kFrozen: return BonusFrozen;
    case Prizes::kForce: return BonusForce;
    default: return BonusX2;
    }
}
