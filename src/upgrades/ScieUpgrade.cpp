/*
 * Sells income levels for coins and changes the picture of the three saws as the levels add up.
 * Start, Update and Buy first copy the store into the fields, and Buy stores each value as soon as
 * it changes it, so the next read finds it. ChangeScie takes its index from the store, not from
 * the field, which is why Buy writes "indexS" before the call. Once that index is past kLastSkin,
 * Update keeps the panel closed and the level at kLastLevel.
 */
#include "upgrades/ScieUpgrade.h"
#include <string>
#include "core/AmountFormat.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"

const ClassInfo& ScieUpgrade::Info() const {
    static const ClassInfo info{"ScieUpgrade", 0,
                                {Field("Button", &ScieUpgrade::Button), Field("uiText", &ScieUpgrade::uiText),
                                 Field("Level", &ScieUpgrade::Level), Field("Cost", &ScieUpgrade::Cost),
                                 Field("scieLevel", &ScieUpgrade::scieLevel),
                                 Field("costScie", &ScieUpgrade::costScie),
                                 Field("coinsCount", &ScieUpgrade::coinsCount),
                                 Field("levelBarScie", &ScieUpgrade::levelBarScie),
                                 Field("autoCount", &ScieUpgrade::autoCount), Field("indexS", &ScieUpgrade::indexS),
                                 Field("LevelBar", &ScieUpgrade::LevelBar), Field("LevelBar1", &ScieUpgrade::LevelBar1),
                                 Field("TextButton", &ScieUpgrade::TextButton), Field("Coin", &ScieUpgrade::Coin),
                                 Field("ScieImage", &ScieUpgrade::ScieImage), Field("Scies", &ScieUpgrade::Scies),
                                 Field("scieB", &ScieUpgrade::scieB), Field("scieG", &ScieUpgrade::scieG),
                                 Field("scieD", &ScieUpgrade::scieD), Field("a", &ScieUpgrade::a)},
                                {Method("Buy", &ScieUpgrade::Buy), Method("ChangeScie", &ScieUpgrade::ChangeScie)}};
    return info;
}

void ScieUpgrade::ReadStore() {
    const KeyValueStore& s = store();
    autoCount = s.ReadFloat("autoCount");
    coinsCount = s.ReadFloat("coinsCount");
    costScie = s.ReadFloat("costScie");
    scieLevel = s.ReadInt("scieLevel");
    levelBarScie = s.ReadFloat("levelBarScie");
    indexS = s.ReadInt("indexS");
}

void ScieUpgrade::Start() {
    a = kAmountTierBase;
    ReadStore();
    // With no level bought, the stored price, income, bar and index give way to the fresh ones;
    // the coin balance read above is kept.
    if (scieLevel > 0) return;
    indexS = 0;
    scieLevel = 0;
    costScie = kFreshPrice;
    autoCount = kFreshIncome;
    levelBarScie = 0;
    StoreFreshStart(store());
}

// Changes the store alone, so it needs no panel; a running one picks the values up at its next
// ReadStore.
void ScieUpgrade::StoreFreshStart(KeyValueStore& s) {
    s.WriteFloat("autoCount", kFreshIncome);
    s.WriteFloat("costScie", kFreshPrice);
    s.WriteInt("scieLevel", 0);
    s.WriteFloat("levelBarScie", 0);
    s.WriteInt("indexS", 0);
}

void ScieUpgrade::Update() {
    ReadStore();
    // Stands after the read and before the labels, so the level shown is kLastLevel even when the
    // stored one differs.
    if (indexS > kLastSkin) {
        ShowComplete();
        scieLevel = kLastLevel;
        store().WriteInt("scieLevel", scieLevel);
    }
    if (Ref(uiText)) uiText->SetText("+ " + FormatRate(autoCount, a, "dd") + " coins per second");
    if (Ref(Level)) Level->SetText("lvl " + std::to_string(scieLevel));
    if (Ref(LevelBar)) LevelBar->SetFillAmount(levelBarScie);
    if (Ref(Cost)) Cost->SetText(FormatAmount(costScie, a, "ee"));
}

void ScieUpgrade::ShowComplete() {
    if (Ref(Button)) Button->interactable = false;
    SetActive(LevelBar1, false);
    SetActive(TextButton, false);
    SetActive(Coin, false);
}

void ScieUpgrade::Buy() {
    // The balance as stored now, not as last shown: a payment or another purchase earlier in this
    // frame must be neither lost nor spent twice.
    ReadStore();
    if (costScie > coinsCount) return;
    KeyValueStore& s = store();
    SceneCalls::PlaySound(engine(), "SoundBuy");

    coinsCount = coinsCount - costScie;
    s.WriteFloat("coinsCount", coinsCount);
    // Price and income grow by the same factor, so, rounding aside, the price divided by the
    // income per second stays what it was at the fresh start.
    costScie = costScie * kFactor;
    s.WriteFloat("costScie", costScie);
    autoCount = autoCount * kFactor;
    s.WriteFloat("autoCount", autoCount);
    scieLevel = SceneCalls::AddSaturated(scieLevel, 1);
    s.WriteInt("scieLevel", scieLevel);

    // The bar is tested before this purchase's step is added: the skin changes on the purchase
    // after the one that filled it.
    if (levelBarScie >= 1) {
        levelBarScie = 0;
        // The key has to go to 0 as well as the field, because the step at the end is added to the
        // stored value.
        s.WriteFloat("levelBarScie", 0);
        indexS = SceneCalls::AddSaturated(indexS, 1);
        s.WriteInt("indexS", indexS);
        ChangeScie();
    }
    // A purchase made at kLastLevel gets here: the level is put back and the index moves on, by
    // two in all when the bar was full as well.
    if (scieLevel > kLastLevel) {
        scieLevel = kLastLevel;
        s.WriteInt("scieLevel", scieLevel);
        if (Ref(Button)) Button->interactable = false;
        SetActive(LevelBar1, false);
        indexS = SceneCalls::AddSaturated(indexS, 1);
        s.WriteInt("indexS", indexS);
        ChangeScie();
    }
    levelBarScie = s.ReadFloat("levelBarScie") + kBarStep;
    s.WriteFloat("levelBarScie", levelBarScie);
}

void ScieUpgrade::ChangeScie() {
    indexS = store().ReadInt("indexS");
    // No skin is chosen for index 0, and the saws and the panel's picture then stay as they are.
    const Sprite* skin = nullptr;
    if (indexS >= 1 && indexS <= kLastSkin) {
        // Skins count from 1 and entries from 0: index 1 shows Scies[0], while an index past
        // kLastSkin shows Scies[kLastSkin].
        skin = Ref(Scies, indexS - 1);
    } else if (indexS > kLastSkin) {
        skin = Ref(Scies, kLastSkin);
        ShowComplete();
    }
    if (!skin) return;
    for (GameObject* const* saw : {&scieB, &scieG, &scieD})
        if (auto* sprite = RefOn<SpriteRenderer>(*saw)) sprite->sprite = skin;
    if (auto* picture = RefOn<UIImage>(ScieImage)) picture->sprite = skin;
}
