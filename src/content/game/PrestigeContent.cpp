// The prestige screen, reached from the menus once the background has climbed: the two point
// counters, the reset with its dialog, the next prestige bonus on offer, the stars and the
// celebration, and the hints of the prestige lesson. Positions are reference pixels from the
// top-left corner.
#include <string>
#include "content/Decorations.h"
#include "content/SceneKit.h"
#include "content/game/GameScene.h"
#include "content/game/UiPieces.h"
#include "economy/PrestigeCost.h"
#include "economy/PrestigeCounter.h"
#include "economy/PrestigeCounter0.h"
#include "economy/ResetPrestige.h"
#include "platform/Particles.h"

using namespace ui;

namespace {
// Every child's name starts with `name`, and WirePrestige looks the number label up as `name` +
// "Text", so the prefix and that suffix have to match on both sides. The card itself is `name` +
// "Card", which leaves the bare `name` free for the component holder made there.
GameObject* CounterCard(SceneKit& k, GameObject* parent, const std::string& name, float x, const char* caption) {
    GameObject* card = Card(k, name + "Card", parent, {x, 420}, {470, 240}, Colour::White(), false);
    k.Label(name + "Caption", card, ElementPoint{0, -76}, {440, 50}, caption, 32, kSoft);
    Icon(k, name + "Star", card, ElementPoint{-120, 28}, 96, "icon/star");
    // The "0" is only the starting text; the counter component receives this label as its uiText.
    k.Label(name + "Text", card, ElementPoint{40, 24}, {240, 120}, "0", 96, kGold);
    return card;
}
}  // namespace

// Builds the objects only; behaviour is attached by WirePrestige, which finds them by name and so
// has to run afterwards. The frame, the counters and the offer are three sibling groups under one
// canvas, each hidden on its own, so showing one does not show the others.
void BuildPrestigeScreen(SceneKit& k) {
    GameObject* canvas = k.Canvas("CanvasPrestige", 3);

    // The screen's frame: title, the way back, the reset, the stars.
    GameObject* inter = k.Object("PrestigeInter", canvas);
    k.Label("PrestigeTitle", inter, {560, 150}, {700, 120}, "PRESTIGE", 96, kGold);
    GameObject* back = k.ButtonObject("BackP", inter, {100, 150}, {128, 128}, "button/blue");
    Icon(k, "BackPIcon", back, ElementPoint{0, -4}, 80, "icon/home");
    k.Label("PrestigeTip", inter, {540, 262}, {980, 60}, "Prestige bonuses stay with you forever", 36, kSoft);

    GameObject* reset = Card(k, "ResetCard", inter, {540, 745}, {1000, 330}, Colour::White(), false);
    k.Label("ResetText", reset, ElementPoint{0, -74}, {900, 130}, "Go back to level 1 and turn your pending points into prestige points", 38, kInk);
    k.ButtonObject("ButtonReset", reset, ElementPoint{0, 84}, {480, 130}, "button/orange", "RESET", 56);
    // Has the size of the reset card and is created after its text and button, so it dims both
    // when switched on. ResetPrestige holds it as Stop5.
    GameObject* stopReset = Card(k, "StopReset", reset, ElementPoint{0, 0}, {1000, 330}, Colour{0, 0, 0, 0.5f});
    stopReset->SetActive(false);

    // Shared by both star tables: x and y are screen positions in the first, but offsets from the
    // dialog card's centre in the second.
    struct Place { float x, y, size; };
    const Place stars[] = {{250, 150, 60}, {880, 150, 60}, {540, 562, 42}, {985, 935, 42}, {130, 1540, 70},
                           {950, 1560, 64}, {330, 1600, 50}, {760, 1650, 56}, {110, 1780, 58}, {980, 1770, 52}};
    // The bound is written by hand and must equal the table's ten entries; a larger one would read
    // past the end.
    for (int i = 0; i < 10; ++i)
        TwinklingStar(k, "Etoile" + std::to_string(i), inter, {stars[i].x, stars[i].y}, stars[i].size);
    inter->SetActive(false);

    // The points: pending since the last reset, and spendable.
    GameObject* numbers = k.Object("PrestigesNumber", canvas);
    // At 470 wide, the cards span x 55 to 525 and 555 to 1025, leaving 30 pixels between them.
    CounterCard(k, numbers, "PrestigeCount0", 290, "PENDING POINTS");
    CounterCard(k, numbers, "PrestigeCount", 790, "PRESTIGE POINTS");
    numbers->SetActive(false);

    // The next prestige bonus on offer.
    GameObject* offers = k.Object("SousPrestiges", canvas);
    GameObject* offer = Card(k, "OfferCard", offers, {540, 1140}, {1000, 360}, Colour::White(), false);
    k.Label("OfferCaption", offer, ElementPoint{0, -130}, {900, 50}, "NEXT PRESTIGE BONUS", 34, kSoft);
    GameObject* reward = k.Object("PrestigeReward", offer);
    k.Label("PrestigeRewardText", reward, ElementPoint{0, -48}, {900, 110}, "X2 Coins", 84, kGold);
    // Kept apart from the reward text because PrestigeCost holds the two objects separately. The
    // button, its price and the lesson's TapOffer hand are all inside, so they hide together with
    // it.
    GameObject* levelUp = k.Object("LevelUp", offer);
    GameObject* buy = k.ButtonObject("PrestigeBuy", levelUp, ElementPoint{0, 92}, {420, 126}, "button/green");
    Icon(k, "PrestigeBuyStar", buy, ElementPoint{-70, -4}, 76, "icon/star");
    k.Label("PrestigeCostText", buy, ElementPoint{40, -6}, {200, 90}, "1", 64, kInk);
    offers->SetActive(false);

    // The celebration of a reset, over the whole screen.
    GameObject* particles = k.Object("PrestigeParticles", nullptr, {0, 4.6f, -2});
    // The object has no parent, so its position is in world units, unlike the canvas pixels used
    // elsewhere here.
    auto* confetti = particles->AddComponent<ParticleSystem>();
    ParticleDef& d = confetti->def;
    d.loop = false;
    d.duration = 0.8f;
    d.ratePerSecond = 80;
    d.burst = 60;
    d.lifetime = 2.2f;
    d.speed = 2.2f;
    d.directionDegrees = -90;
    d.spreadDegrees = 140;
    d.shapeRadius = 2.6f;
    d.startSize = 0.18f;
    d.endSize = 0.08f;
    d.startColour = Colour::Hex(0xffe066);
    // The zero alpha makes each spark fade out as it shrinks.
    d.endColour = Colour::Hex(0xff7ad9, 0);
    d.gravity = {0, -2.5f};
    d.drag = 0.4f;
    // One run emits about 60 + 80 × 0.8 = 124 particles, and since they live longer than the
    // emission lasts, nearly all are alive together. The cap leaves room for that; raising the
    // burst or the rate far enough would reach it.
    d.maxParticles = 240;
    confetti->sprite = k.lib.SpriteOf("particle/spark");
    confetti->sortingOrder = 12;
    particles->SetActive(false);

    // The reset dialog, over everything of the screen.
    GameObject* dialog = k.Panel("Affiche", canvas, {540, 960}, {1080, 1920}, "white", kShade);
    GameObject* card = Card(k, "AfficheCard", dialog, ElementPoint{0, 0}, {880, 840});
    // The clip sits on the card, not on the dialog, so the full-screen shade does not scale with
    // the pop.
    card->AddComponent<Animator>()->clip = Pop("AffichePop");
    k.Label("AfficheTitle", card, ElementPoint{0, -300}, {800, 110}, "PRESTIGE RESET?", 72, kGold);
    Icon(k, "AfficheIcon", card, ElementPoint{0, -130}, 190, "icon/trophy");
    const Place dialogStars[] = {{-200, -190, 40}, {200, -190, 40}, {-300, -120, 46}, {300, -120, 46}, {-220, -50, 34},
                                 {220, -50, 34}, {-380, -200, 36}, {380, -200, 36}, {0, -20, 30}};
    // The nine stars are collected again by index in WirePrestige, so the table and both loops
    // change together.
    for (int i = 0; i < 9; ++i)
        TwinklingStar(k, "AfficheStar" + std::to_string(i), card, ElementPoint{dialogStars[i].x, dialogStars[i].y}, dialogStars[i].size);
    k.Label("AfficheText", card, ElementPoint{0, 50}, {780, 150}, "Your level and your ball upgrade start again. Your coins stay.", 40, kInk);
    k.ButtonObject("ResetConfirm", card, ElementPoint{0, 210}, {500, 130}, "button/green", "RESET", 60);
    k.ButtonObject("NotNow", card, ElementPoint{0, 340}, {380, 96}, "button/grey", "Not now", 44);
    dialog->SetActive(false);

    // The prestige lesson: reset, confirm, buy the first bonus, go back.
    Hand(k, "TapReset", reset, ElementPoint{20, 150})->SetActive(false);
    // The hands over the three action buttons sit 20 right and 66 below the button's centre, here
    // 210 + 66 = 276. Being a child of the card, this one can show only while the dialog is open.
    Hand(k, "TapResetConfirm", card, ElementPoint{20, 276})->SetActive(false);
    Hand(k, "TapOffer", levelUp, ElementPoint{20, 158})->SetActive(false);
    Hand(k, "TapBack", inter, {112, 222})->SetActive(false);
    k.Label("Stop4", inter, {540, 1440}, {980, 70}, "Passed levels become points at each reset", 36, kInk)->SetActive(false);
}

// Expects the prestige screen and the "LevelBar" object to exist already, since both are looked up
// by name.
void WirePrestige(SceneKit& k) {
    // The prestige components run from the scene's start (the tutorial's point is stored then),
    // on holders the screen's switches never reach; "PrestigeCount" is found by name.
    GameObject* holder = k.Object("Prestige");
    auto* spendable = k.Object("PrestigeCount", holder)->AddComponent<PrestigeCounter>();
    spendable->uiText = k.Req<TextLabel>("PrestigeCountText");
    auto* pending = k.Object("PrestigeCount0", holder)->AddComponent<PrestigeCounter0>();
    pending->uiText = k.Req<TextLabel>("PrestigeCount0Text");

    auto* reset = k.Object("ResetPrestige", holder)->AddComponent<ResetPrestige>();
    reset->Affiche = k.Req("Affiche");
    reset->BarreNiveau = k.Req("LevelBar");
    for (int i = 0; i < 9; ++i) reset->Etoiles.push_back(k.Req("AfficheStar" + std::to_string(i)));
    // These two lookups mean the holders created above, not the cards on the screen, so the
    // counters must be made first.
    reset->PrestigeCount = k.Req("PrestigeCount");
    reset->PrestigeCount0 = k.Req("PrestigeCount0");
    reset->Particles = k.Req("PrestigeParticles");
    reset->ButtonReset = k.Req<Button>("ButtonReset");
    reset->Tap3 = k.Req("TapReset");
    reset->Tap4 = k.Req("TapResetConfirm");
    // The same hand is given to PrestigeCost below as its Tap5: it is where the lesson passes from
    // the reset to the purchase.
    reset->Tap5 = k.Req("TapOffer");
    reset->Stop5 = k.Req("StopReset");

    auto* offer = k.Object("PrestigeCost", holder)->AddComponent<PrestigeCost>();
    offer->uiText = k.Req<TextLabel>("PrestigeCostText");
    offer->prestigeReward = k.Req<TextLabel>("PrestigeRewardText");
    offer->LevelUp = k.Req("LevelUp");
    offer->PrestigeReward = k.Req("PrestigeReward");
    // The field numbers run one behind the sprite names: B1 takes background/2, and B4 takes
    // background/5.
    offer->B1 = k.lib.SpriteOf("background/2");
    offer->B2 = k.lib.SpriteOf("background/3");
    offer->B3 = k.lib.SpriteOf("background/4");
    offer->B4 = k.lib.SpriteOf("background/5");
    offer->Tap5 = k.Req("TapOffer");
    offer->Tap6 = k.Req("TapBack");
    offer->BackP = k.Req("BackP");

    // The handlers are given as strings, so renaming one of these methods means changing its text
    // here too.
    k.OnClick("ButtonReset", *reset, "Open", Click::Sound);
    k.OnClick("ResetConfirm", *reset, "Reset", Click::Silent);
    k.OnClick("NotNow", *reset, "NotNow", Click::Sound);
    k.OnClick("PrestigeBuy", *offer, "Buy", Click::Silent);
}
