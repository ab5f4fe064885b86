// The game scene's interface: the in-run HUD, the start prompt, the home screen and its menu
// placeholders, the pop-up screens (second life, level passed, rewards), the transitions and
// the tutorial overlays. Positions are reference pixels from the top-left corner.
#include "content/SceneKit.h"
#include "content/game/FieldLayout.h"
#include "content/game/GameScene.h"
#include "content/game/UiPieces.h"
#include "platform/Particles.h"

namespace {
using ui::Gauge;
using ui::Icon;
using ui::kGold;
using ui::kInk;
using ui::kShade;
using ui::Pop;
using ui::Pulse;

// A full-screen fade that ends by loading the game scene again (its Animations.ResetGame).
GameObject* Transition(SceneKit& k, const char* name, GameObject* canvas) {
    GameObject* t = k.Panel(name, canvas, {540, 960}, {1080, 1920}, "white", Colour{0.05f, 0.04f, 0.12f, 0});
    auto* a = t->AddComponent<Animator>();
    a->clip = ClipBuilder(std::string(name) + "Fade", 0.6f, false)
                  .Track("", AnimatedProperty::ColourA, {{0, 0}, {0.5f, 1}})
                  .Event(0.6f, "ResetGame");
    t->SetActive(false);
    return t;
}
}  // namespace

void BuildHud(SceneKit& k) {
    GameObject* hud = k.Canvas("CanvasJeu", 0);

    // Level progress along the top, with the level number in a badge.
    GameObject* levelBar = Gauge(k, "LevelBar", hud, {590, 92}, {640, 54}, Colour::Hex(0x5ce1ff));
    levelBar->GetComponent<UIImage>()->raycastTarget = false;
    k.Req("LevelBar1")->GetComponent<UIImage>()->SetFillAmount(0);
    GameObject* badge = Icon(k, "Level", hud, {220, 92}, 130, "gauge/round-back");
    k.Label("LevelText", badge, ElementPoint{0, -2}, {130, 90}, "1", 62, kInk);
    k.Label("LevelCaption", hud, {590, 150}, {640, 40}, "LEVEL PROGRESS", 28, Colour::Hex(0xbfd8ff));

    // Health gauges of the bars, beside each bar; shown when the run starts.
    GameObject* gauges = k.Object("BarresHealths", hud);
    using field::kView;
    Gauge(k, "BarreHealthB", gauges, kView.ToReference({0, field::kBottomBarY - 0.42f}), {440, 40}, Colour::White());
    // The top bars' gauges hang just under them: above them is the balances' row.
    Gauge(k, "BarreHealthG", gauges, kView.ToReference({-field::kTopBarX, field::kTopBarY - 0.3f}), {300, 30}, Colour::White());
    Gauge(k, "BarreHealthD", gauges, kView.ToReference({field::kTopBarX, field::kTopBarY - 0.3f}), {300, 30}, Colour::White());
    gauges->SetActive(false);

    // The three bonus buttons with their stock counters.
    struct BonusButton { const char* name; const char* icon; const char* counter; float x; const char* sprite; };
    for (const BonusButton& bb : {BonusButton{"BonusEclair", "icon/lightning", "EclairCount", 300, "button/orange"},
                                  BonusButton{"BonusFrozen", "icon/snowflake", "FrozenCount", 540, "button/blue"},
                                  BonusButton{"BonusForce", "icon/force", "ForceCount", 780, "button/green"}}) {
        GameObject* btn = k.ButtonObject(bb.name, hud, {bb.x, 1815}, {200, 150}, bb.sprite);
        Icon(k, std::string(bb.name) + "Icon", btn, ElementPoint{0, -8}, 96, bb.icon);
        GameObject* badgeBack = k.Panel(std::string(bb.counter) + "Back", btn, ElementPoint{70, 52}, {82, 52}, "white", kShade, false);
        (void)badgeBack;
        k.Label(bb.counter, btn, ElementPoint{70, 52}, {90, 52}, "x0", 36, kInk);
        btn->SetActive(false);
        // The seconds a running freeze or force has left, in a ring that empties (BonusTimer).
        // Over the button, not in it: the button is greyed while its bonus runs, the timer not.
        if (std::string_view(bb.name) != "BonusEclair") {
            GameObject* timer = k.Panel(std::string(bb.name) + "Timer", hud, {bb.x, 1807}, {112, 112}, "particle/dot",
                                        Colour{0.05f, 0.03f, 0.12f, 0.85f}, false);
            GameObject* ring = Icon(k, std::string(bb.name) + "TimerRing", timer, ElementPoint{0, 0}, 112, "gauge/round-fill");
            ring->GetComponent<UIImage>()->fillMethod = FillMethod::Radial360;
            k.Label(std::string(bb.name) + "TimerText", timer, ElementPoint{0, -2}, {100, 70}, "8", 52, kInk);
            timer->SetActive(false);
        }
    }
    GameObject* block = k.Cover("BonusBlock", hud, {540, 1815}, {700, 170}, 0.35f);
    block->SetActive(false);

    // The jump hint shown as the run starts.
    GameObject* jump = k.Label("JumpBall", hud, {540, 1180}, {900, 80}, "SWIPE TO THROW THE BALL", 46, Colour::Hex(0xffffff, 0.85f));
    jump->SetActive(false);

    // The perfect streak.
    GameObject* perfectText = k.Object("PerfectText", hud);
    GameObject* streak = k.Label("PerfectStreak", perfectText, {540, 560}, {700, 110}, "Perfect x1", 84, kGold);
    auto* pop = streak->AddComponent<Animator>();
    pop->clip = ClipBuilder("PerfectPop", 0.5f, false)
                    .Track("", AnimatedProperty::Scale, {{0, 0.4f}, {0.18f, 1.25f}, {0.5f, 1}})
                    .Event(0.5f, "Stop");
    streak->SetActive(false);

    // The start prompt over the field.
    GameObject* start = k.ButtonObject("StartGame", hud, {540, 1000}, {1080, 1100}, "white");
    start->GetComponent<UIImage>()->color = Colour{1, 1, 1, 0};
    GameObject* show = k.Object("StartGameShow", start);
    GameObject* prompt = k.Label("StartPrompt", show, ElementPoint{0, 120}, {900, 110}, "TAP TO PLAY", 96, kInk);
    prompt->AddComponent<Animator>()->clip = Pulse("PromptPulse");
    GameObject* unclickable = k.Cover("Unclickable", hud, {540, 1000}, {1080, 1100}, 0);
    unclickable->GetComponent<UIImage>()->raycastTarget = false;   // decoration above the field only
}

void BuildScreens(SceneKit& k) {
    GameObject* pop = k.Canvas("CanvasPopups", 5);
    // The screens of a run's end (second life, level passed, reward) sit over the popups (the
    // main screen's chests and prompts), so their shade covers those too.
    GameObject* ends = k.Canvas("CanvasRunEnd", 6);

    // Second life: watch a video or give up.
    GameObject* second = k.Panel("SecondLife", ends, {540, 960}, {1080, 1920}, "white", kShade);
    GameObject* card = k.Panel("SecondLifeCard", second, ElementPoint{0, 0}, {860, 820}, "panel");
    card->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("panel", 60);
    card->AddComponent<Animator>()->clip = Pop("SecondLifePop");
    k.Label("SecondLifeTitle", card, ElementPoint{0, -300}, {800, 110}, "SECOND CHANCE?", 76, kGold);
    k.Label("SecondLifeText", card, ElementPoint{0, -170}, {760, 120}, "Watch a video and keep your bars", 44, kInk);
    Icon(k, "SecondLifeIcon", card, ElementPoint{0, -10}, 180, "icon/video");
    k.ButtonObject("SecondLifeVideo", card, ElementPoint{0, 180}, {560, 140}, "button/green", "CONTINUE", 60);
    k.ButtonObject("NoThanks", card, ElementPoint{0, 330}, {420, 100}, "button/grey", "No thanks", 44);
    second->SetActive(false);

    // Level passed: a light shade that keeps fingers off the field, and a banner that pops in
    // and bows out just before the reward card comes (2.4 s after the win).
    GameObject* newLevel = k.Panel("NewLevel", ends, {540, 960}, {1080, 1920}, "white", Colour{0.04f, 0.03f, 0.10f, 0.3f});
    GameObject* banner = k.Panel("NewLevelBanner", newLevel, ElementPoint{0, -200}, {900, 300}, "panel", Colour::White(), false);
    banner->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("panel", 60);
    banner->AddComponent<Animator>()->clip = ClipBuilder("NewLevelBanner", 2.4f, false)
                                                 .Track("", AnimatedProperty::Scale, {{0, 0.2f}, {0.25f, 1.08f}, {0.35f, 1},
                                                                                      {2.1f, 1}, {2.35f, 0.6f}})
                                                 .Track("", AnimatedProperty::ColourA, {{0, 1}, {2.15f, 1}, {2.35f, 0}})
                                                 .Track("NewLevelTitle", AnimatedProperty::ColourA, {{0, 1}, {2.15f, 1}, {2.35f, 0}})
                                                 .Track("LevelReached", AnimatedProperty::ColourA, {{0, 1}, {2.15f, 1}, {2.35f, 0}});
    k.Label("NewLevelTitle", banner, ElementPoint{0, -50}, {860, 110}, "LEVEL PASSED!", 84, kGold);
    k.Label("LevelReached", banner, ElementPoint{0, 60}, {860, 80}, "LEVEL 2 REACHED !", 50, kInk);
    newLevel->SetActive(false);

    // The level pass's coin celebration ("CoinsWin") is in the field: EffectsContent.

    GameObject* reward = k.Panel("SuperReward", ends, {540, 960}, {1080, 1920}, "white", kShade);
    GameObject* rcard = k.Panel("SuperRewardCard", reward, ElementPoint{0, 0}, {860, 760}, "panel");
    rcard->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("panel", 60);
    rcard->AddComponent<Animator>()->clip = Pop("RewardPop");
    k.Label("SuperRewardTitle", rcard, ElementPoint{0, -260}, {800, 110}, "WELL DONE!", 80, kGold);
    Icon(k, "SuperRewardIcon", rcard, ElementPoint{0, -90}, 180, "icon/trophy");
    // What the level paid, counted up as it arrives.
    k.Label("SuperRewardAmount", rcard, ElementPoint{0, 50}, {760, 90}, "+ 0", 76, kGold);
    k.Label("SuperRewardText", rcard, ElementPoint{0, 128}, {760, 56}, "coins added to your balance", 36, kInk);
    k.ButtonObject("NextLevel", rcard, ElementPoint{0, 250}, {520, 140}, "button/green", "NEXT LEVEL", 60);
    reward->SetActive(false);

    // Chest offers driven by the rewards screens; here they only exist and can be closed. They
    // float between the saws of the right wall.
    for (const char* name : {"LoseBonusChest", "VideoChest", "FreeChest"}) {
        GameObject* c = k.Panel(name, pop, {955, 745}, {150, 150}, "icon/chest", Colour::White(), false);
        c->AddComponent<Animator>()->clip = Pulse("ChestPulse");
        c->SetActive(false);
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* p = k.Label("PassPrestige" + std::to_string(i), pop, {540, 300}, {900, 70},
                                i == 0 ? "Max level! Prestige to go further" : "Prestige is ready!", 44, kGold);
        p->SetActive(false);
    }

    GameObject* fade = k.Canvas("CanvasTransitions", 20);
    Transition(k, "Transition", fade);
    Transition(k, "TransitionEnd", fade);
}

void BuildTutorial(SceneKit& k) {
    GameObject* tuto = k.Canvas("CanvasTuto", 8);
    auto hint = [&](const char* name, ReferencePoint at, const char* text, Vector2 size = {960, 140}) {
        GameObject* t = k.Label(name, tuto, at, size, text, 54, kInk);
        t->SetActive(false);
        return t;
    };
    auto hand = [&](const char* name, ReferencePoint at) {
        GameObject* h = k.Panel(name, tuto, at, {150, 150}, "icon/hand", Colour::White(), false);
        const float y = ToCanvas(at).y;   // the clip moves the transform, which is canvas-local
        h->AddComponent<Animator>()->clip = ClipBuilder(std::string(name) + "Bob", 0.9f, true)
                                                 .Track("", AnimatedProperty::PositionY, {{0, y}, {0.45f, y + 30}, {0.9f, y}});
        h->SetActive(false);
        return h;
    };
    hand("Tap", {640, 1320});
    // The fingertip is near the top of the picture: the hands sit just below the buttons' tops.
    hand("Tap1", {320, 1880});
    hand("Tap2", {560, 1880});
    hand("Tap3", {800, 1880});
    hand("TapPlay", {640, 1320});
    // The first lesson teaches the throw: a tap alone always pushes up and to the left.
    hint("TextBreak", {540, 700}, "Swipe to throw the ball\nand break the bar!", {960, 150});
    hint("TextEscape", {540, 700}, "Fire your bonuses!");
    // On two lines: the home screen's trophy and chest stand either side of it.
    hint("TextPerfect", {540, 680}, "Hit the glow\nfor a PERFECT", {660, 150});
    hint("Stop1", {540, 1390}, "Lightning strikes every bar");
    hint("StopFrozen", {540, 1390}, "Now freeze the saws");
    hint("StopForce", {540, 1390}, "Now power up your ball");
}

void BuildMenus(SceneKit& k) {
    // The home screen before a run starts; its menu buttons and balances are the main screen's
    // (BuildMainScreen), the pages the menu panel's.
    GameObject* home = k.Canvas("CanvasAccueil", 0);
    GameObject* menu = k.Object("Menu", home);
    k.Object("Interface", menu);
    GameObject* settings = k.ButtonObject("SettingsButton", menu, {1000, 92}, {110, 110}, "button/grey");
    Icon(k, "SettingsIcon", settings, ElementPoint{0, -4}, 70, "icon/settings");
    GameObject* play = k.ButtonObject("PlayButton", menu, {540, 1500}, {1, 1}, "white");
    play->SetActive(false);   // the start prompt over the field starts runs
    k.ButtonObject("SkipVid", menu, {540, 1500}, {1, 1}, "white")->SetActive(false);

    // Offers that come with their own screens (the free-gems slot is the rewards').
    GameObject* pages = k.Object("Pages", home);
    k.Panel("RayonLumiere", home, {540, 960}, {900, 900}, "glow", Colour::Hex(0xfff3b0, 0.5f), false)->SetActive(false);
    pages->SetActive(false);
    GameObject* bird = k.SpriteObject("SecretDodo", nullptr, {-1.9f, 4.2f, -1}, {0.6f, 0.6f}, "bird", Colour::White(), 4);
    bird->SetActive(false);
}
