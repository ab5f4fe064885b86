/*
 * Sells the entries of kOffers one after another, with the stored level as the position in the
 * table. Awake makes sure a level is stored and calls Cost, which loads price and label; Buy
 * checks the points, stores the new level and balance and calls Cost again for the next offer. The
 * balance is copied from the PrestigeCounter, which itself reloads it from the store, so a
 * purchase has to be written there to last.
 */
#include "economy/PrestigeCost.h"
#include <iterator>
#include <string>
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "economy/PrestigeCounter.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Ui.h"

namespace {
struct Offer {
    int price;           ///< points
    const char* label;
};
// By the prestige level before the purchase, 1 to 4.
constexpr Offer kOffers[] = {{1, "X2 Coins"}, {25, "X2 Bonus"}, {100, "X2 Prestige"}, {500, "X3 Bonus"}};
constexpr int kOfferCount = int(std::size(kOffers));
}  // namespace

const ClassInfo& PrestigeCost::Info() const {
    static const ClassInfo info{
        "PrestigeCost", 0,
        {Field("uiText", &PrestigeCost::uiText), Field("prestigeReward", &PrestigeCost::prestigeReward),
         Field("LevelUp", &PrestigeCost::LevelUp), Field("PrestigeReward", &PrestigeCost::PrestigeReward),
         Field("B1", &PrestigeCost::B1), Field("B2", &PrestigeCost::B2), Field("B3", &PrestigeCost::B3),
         Field("B4", &PrestigeCost::B4), Field("Tap5", &PrestigeCost::Tap5), Field("Tap6", &PrestigeCost::Tap6),
         Field("BackP", &PrestigeCost::BackP), Field("cost", &PrestigeCost::cost),
         Field("prestigeCount", &PrestigeCost::prestigeCount), Field("prestigeLevel", &PrestigeCost::prestigeLevel)},
        {Method("Cost", &PrestigeCost::Cost), Method("Buy", &PrestigeCost::Buy)}};
    return info;
}

// With no counter found, the field keeps its last value.
void PrestigeCost::ReadCounter() {
    if (auto* counter = FindOn<PrestigeCounter>("PrestigeCount")) prestigeCount = counter->prestigeCount;
}

void PrestigeCost::Awake() {
    KeyValueStore& s = store();
    // A stored 0 becomes 1 before Cost runs, since offers are looked up at level - 1 and level 0
    // has none.
    if (s.ReadInt("prestigeLevel") == 0) s.WriteInt("prestigeLevel", 1);
    ReadCounter();
    prestigeLevel = s.ReadInt("prestigeLevel");
    Cost();
}

void PrestigeCost::Cost() {
    log().Info(std::to_string(prestigeLevel));
    prestigeLevel = store().ReadInt("prestigeLevel");
    if (prestigeLevel >= 1 && prestigeLevel <= kOfferCount) {
        const Offer& offer = kOffers[prestigeLevel - 1];
        cost = offer.price;
        if (Ref(prestigeReward)) prestigeReward->SetText(offer.label);
    }
    if (prestigeLevel < kLastLevel) {
        SetActive(LevelUp, true);
    } else {
        SetActive(LevelUp, false);
        SetActive(PrestigeReward, false);
    }
}

void PrestigeCost::Update() {
    if (Ref(uiText)) uiText->SetText(std::to_string(cost));
}

void PrestigeCost::Buy() {
    log().Info(std::to_string(prestigeLevel));
    ReadCounter();
    // Only the four offers can be bought: at the last level (or a level no offer belongs to)
    // the price shown is the last one, and paying it would buy nothing.
    if (cost > prestigeCount || prestigeLevel < 1 || prestigeLevel > kOfferCount) return;

    KeyValueStore& s = store();
    if (s.ReadInt("Tuto") == 0) {
        SetActive(Tap6, true);
        SetActive(Tap5, false);
        SetActive(BackP, true);
    }
    SceneCalls::PlaySound(engine(), "CoinsReward");
    prestigeCount -= cost;
    prestigeLevel += 1;
    log().Info(std::to_string(prestigeLevel));
    // Stored before Cost, which reloads the level from this key. At level 2 with 30 points, a
    // purchase leaves 5 points and level 3, and Cost then loads 100 and "X2 Prestige".
    s.WriteInt("prestigeLevel", prestigeLevel);
    s.WriteInt("prestigeCount", prestigeCount);

    Cost();
    log().Info(std::to_string(prestigeLevel));

    // Holds the addresses of the fields, so Ref below gets the field itself and not a copy. The
    // level is already raised here: 2 picks B1, 5 picks B4.
    const Sprite* const* backgrounds[] = {&B1, &B2, &B3, &B4};
    if (prestigeLevel >= 2 && prestigeLevel <= kLastLevel) {
        const Sprite* const& background = *backgrounds[prestigeLevel - 2];
        if (Ref(background))
            if (auto* sprite = FindOn<SpriteRenderer>("Background")) sprite->sprite = background;
        s.WriteInt("prestigeReward", prestigeLevel);
    }
}
