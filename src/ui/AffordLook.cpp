/*
 * Tints the image on its own object every frame by comparing a stored balance with a price, so a
 * purchase or a payment shows on the next update.
 */
#include "ui/AffordLook.h"
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& AffordLook::Info() const {
    static const ClassInfo info{"AffordLook", 0,
                                {Field("priceKey", &AffordLook::priceKey), Field("price", &AffordLook::price),
                                 Field("balanceKey", &AffordLook::balanceKey), Field("affordable", &AffordLook::affordable),
                                 Field("tooDear", &AffordLook::tooDear)},
                                {}};
    return info;
}

bool AffordLook::CanAfford() const {
    const KeyValueStore& s = store();
    // A price key, when set, wins over the fixed price.
    float cost = priceKey.empty() ? price : s.ReadFloat(priceKey);
    float balance = balanceKey == "gemsCount" ? float(s.ReadInt(balanceKey)) : s.ReadFloat(balanceKey);
    // Equality is enough: a balance of 50 affords a price of 50.
    return balance >= cost;
}

void AffordLook::Start() { Update(); }

void AffordLook::Update() {
    if (auto* image = GetComponent<UIImage>()) image->color = CanAfford() ? affordable : tooDear;
}
