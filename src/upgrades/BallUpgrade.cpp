/*
 * Sells damage levels for coins and dresses the ball in a new skin as the levels add up. The store
 * holds the state and the fields are copies: Start, Update and Buy read it first, so a field
 * changed without its key is lost at the next read. Buy stores the raised index before it calls
 * ChangeBall, which reads it again to pick the skin. An index past kLastSkin marks the panel as
 * complete, and Update shows that again in each frame.
 */
#include "upgrades/BallUpgrade.h"
#include <string>
#include "core/AmountFormat.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"
#include "play/Inisialisation.h"

const ClassInfo& BallUpgrade::Info() const {
    static const ClassInfo info{"BallUpgrade", 0,
                                {Field("Tap", &BallUpgrade::Tap), Field("Button", &BallUpgrade::Button),
                                 Field("BallImage", &BallUpgrade::BallImage),
                                 Field("BallImageMenu", &BallUpgrade::BallImageMenu),
                                 Field("uiText", &BallUpgrade::uiText), Field("Level", &BallUpgrade::Level),
                                 Field("Cost", &BallUpgrade::Cost), Field("ballLevel", &BallUpgrade::ballLevel),
                                 Field("costBall", &BallUpgrade::costBall),
                                 Field("coinsCount", &BallUpgrade::coinsCount),
                                 Field("levelBarBall", &BallUpgrade::levelBarBall),
                                 Field("dommage", &BallUpgrade::dommage), Field("a", &BallUpgrade::a),
                                 Field("index", &BallUpgrade::index), Field("LevelBar", &BallUpgrade::LevelBar),
                                 Field("LevelBar1", &BallUpgrade::LevelBar1),
                                 Field("TextButton", &BallUpgrade::TextButton), Field("Coin", &BallUpgrade::Coin),
                                 Field("Balls", &BallUpgrade::Balls)},
                                {Method("Buy", &BallUpgrade::Buy), Method("ChangeBall", &BallUpgrade::ChangeBall)}};
    return info;
}

void BallUpgrade::ReadStore() {
    const KeyValueStore& s = store();
    dommage = s.ReadFloat("Dommage");
    coinsCount = s.ReadFloat("coinsCount");
    costBall = s.ReadFloat("costBall");
    ballLevel = s.ReadInt("ballLevel");
    levelBarBall = s.ReadFloat("levelBarBall");
    index = s.ReadInt("index");
}

void BallUpgrade::Start() {
    // Comes ahead of the early return because Update formats the price with it for a restored
    // panel too.
    a = kAmountTierBase;
    ReadStore();
    // Level 0 means that nothing was bought, so the fresh values replace whatever price, damage,
    // bar and skin index the store held.
    if (ballLevel > 0) return;
    index = 0;
    ballLevel = 0;
    costBall = kFreshPrice;
    dommage = kFreshDamage;
    levelBarBall = 0;
    StoreFreshStart(store());
}

// Leaves the coin balance and "indexBall" as they are; a caller that resets those too has to write
// them itself.
void BallUpgrade::StoreFreshStart(KeyValueStore& s) {
    s.WriteFloat("Dommage", kFreshDamage);
    s.WriteFloat("costBall", kFreshPrice);
    s.WriteInt("ballLevel", 0);
    s.WriteFloat("levelBarBall", 0);
    s.WriteInt("index", 0);
}

void BallUpgrade::Update() {
    ReadStore();
    // Index 19, for example, is past kLastSkin (18): the label then shows level 475 whatever count
    // was stored.
    if (index > kLastSkin) {
        ShowComplete();
        ballLevel = kLastLevel;
        store().WriteInt("ballLevel", ballLevel);
    }
    if (Ref(uiText)) uiText->SetText(FormatFixed(dommage, 2) + " of attack");
    if (Ref(Level)) Level->SetText("lvl " + std::to_string(ballLevel));
    if (Ref(LevelBar)) LevelBar->SetFillAmount(levelBarBall);
    if (Ref(Cost)) Cost->SetText(FormatAmount(costBall, a, "dd"));
}

void BallUpgrade::ShowComplete() {
    if (Ref(Button)) Button->interactable = false;
    SetActive(LevelBar1, false);
    SetActive(TextButton, false);
    SetActive(Coin, false);
}

void BallUpgrade::Buy() {
    // The balance as stored now, not as last shown: a payment or another purchase earlier in this
    // frame must be neither lost nor spent twice.
    ReadStore();
    // A balance equal to the price is enough: with 10 coins, a first purchase at 10 leaves 0, the
    // next price is 11 and the damage goes from 20 to about 21.03.
    if (costBall > coinsCount) return;
    KeyValueStore& s = store();
    // The level is still the one before this purchase, so 25 here means the 26th.
    if (s.ReadInt("Tuto") == 0 && ballLevel >= 25) {
        // In the tutorial the pointers move on from the purchase that brings the first new skin.
        const bool show[] = {false, true, false, true};
        for (int i = 0; i < 4; ++i)
            if (GameObject* pointer = Ref(Tap, i)) pointer->SetActive(show[i]);
    }
    SceneCalls::PlaySound(engine(), "SoundBuy");

    coinsCount = coinsCount - costBall;
    s.WriteFloat("coinsCount", coinsCount);
    costBall = costBall * kPriceFactor;
    s.WriteFloat("costBall", costBall);
    dommage = dommage * kDamageFactor;
    s.WriteFloat("Dommage", dommage);
    ballLevel = SceneCalls::AddSaturated(ballLevel, 1);
    s.WriteInt("ballLevel", ballLevel);

    // The bar is tested before this purchase's step is added: the skin changes on the purchase
    // after the one that filled it.
    if (levelBarBall >= 1) {
        // The step at the end still counts for this purchase, so a new skin starts with the bar at
        // 0.04, not at 0.
        levelBarBall = 0;
        s.WriteFloat("levelBarBall", 0);
        index = SceneCalls::AddSaturated(index, 1);
        s.WriteInt("index", index);
        ChangeBall();
    }
    // A purchase made at level 475 gets here: the count goes to 476, is put back to 475, and the
    // index moves on. If the bar was full too, the index rises twice, say from 18 to 20; 19 and 20
    // both select the last skin.
    if (ballLevel > kLastLevel) {
        ballLevel = kLastLevel;
        s.WriteInt("ballLevel", ballLevel);
        if (Ref(Button)) Button->interactable = false;
        SetActive(LevelBar1, false);
        index = SceneCalls::AddSaturated(index, 1);
        s.WriteInt("index", index);
        ChangeBall();
    }
    levelBarBall = s.ReadFloat("levelBarBall") + kBarStep;
    s.WriteFloat("levelBarBall", levelBarBall);
}

void BallUpgrade::ChangeBall() {
    KeyValueStore& s = store();
    index = s.ReadInt("index");
    // Earning a skin puts the upgrade ball back in play, whatever was chosen in the ball menu.
    s.WriteInt("indexBall", 20);

    // Stays null for index 0: the ball and the pictures keep their sprites, while the camera's
    // set-up below runs all the same.
    const Sprite* skin = nullptr;
    if (index >= 1 && index <= kLastSkin) {
        // Index 1 takes Balls[0] and index 18 takes Balls[17]; Balls[18] is left for the completed
        // panel.
        skin = Ref(Balls, index - 1);
    } else if (index > kLastSkin) {
        skin = Ref(Balls, kLastSkin);
        ShowComplete();
    }
    if (skin) {
        if (auto* ball = FindOn<SpriteRenderer>("Player")) ball->sprite = skin;
        if (auto* picture = RefOn<UIImage>(BallImage)) picture->sprite = skin;
        if (auto* picture = RefOn<UIImage>(BallImageMenu)) picture->sprite = skin;
    }

    GameObject* camera = engine().mainCamera();
    if (auto* setup = camera ? camera->GetComponent<Inisialisation>() : nullptr) setup->Awake();
    else ReportOnce("the main camera has no Inisialisation to dress the new skin");
}
