// The second pass of the game scene: components attached and their fields wired by name.
#include <string>
#include "bonus/BonusActions.h"
#include "bonus/BonusManager.h"
#include "bonus/BonusTimer.h"
#include "bonus/EclairCounter.h"
#include "bonus/ForceCounter.h"
#include "bonus/FrozenCounter.h"
#include "content/SceneKit.h"
#include "content/game/UiPieces.h"
#include "content/game/GameScene.h"
#include "play/Animations.h"
#include "play/BarreDestruction.h"
#include "play/BarreHealth.h"
#include "play/DisableScript.h"
#include "play/GameManager.h"
#include "play/HideUnderScreens.h"
#include "play/HitFeedback.h"
#include "play/Inisialisation.h"
#include "play/JumpBall.h"
#include "ui/CountUp.h"
#include "ui/DeveloperOnly.h"
#include "ui/HintWaitsFor.h"
#include "play/LevelCounter.h"
#include "play/LevelFill.h"
#include "play/LevelInfo.h"
#include "play/LevelManager.h"
#include "play/LevelReached.h"
#include "play/MoveScript.h"
#include "play/PlayCounter.h"
#include "play/PerfectPad.h"
#include "play/PlayerController.h"
#include "play/PlayerPrefsManager.h"
#include "play/StopAnimator.h"
#include "play/SwipeScript.h"
#include "rewards/SecondLifeAds.h"

namespace {
// LevelManager and Animations take these two as a pair. PlayerController also has a transparent
// field, but it gets kBurst, whose alpha is 0 and not 0.25.
const Colour kBlanc = Colour::White();
const Colour kTransparent{1, 1, 1, 0.25f};
// The ball once it has burst in its second life: gone, the burst in its place (the bonus
// buttons stay off while the ball shows it).
const Colour kBurst{1, 1, 1, 0};
const char* const kEraseTitle = "Erase all progress?";

// Both shorthands take a C string, so a caller that joins a name with std::string passes c_str().
// The temporary string lives to the end of the full expression, which covers the lookup.
UIImage* Img(SceneKit& k, const char* name) { return k.Req<UIImage>(name); }
TextLabel* Txt(SceneKit& k, const char* name) { return k.Req<TextLabel>(name); }
}  // namespace

// Objects are found by name through k.Req, so they must be in the scene before this runs;
// GameManager, taken from k.Object, is the exception. Fields are filled after AddComponent
// returns, so a component's constructor cannot rely on them. The order of the blocks matters on
// the ball, where HitFeedback goes before PlayerController and PerfectPad after it.
void WireGameScene(SceneKit& k) {
    GameObject* cam = k.Req("Main Camera");
    GameObject* ball = k.Req("Player");
    // LevelManager, BonusManager, GameManager, BarreHealth, BarreDestruction and LevelFill all
    // refer to these same three bars. The first is the object BarreBas1; BarreBas is a different
    // name, looked up for BonusManager.
    GameObject* barB = k.Req("BarreBas1");
    GameObject* barG = k.Req("BarreHautG");
    GameObject* barD = k.Req("BarreHautD");

    // -- Main camera: the scene's start, its dressing and the bonuses ------------------------
    auto* lm = cam->AddComponent<LevelManager>();
    lm->Tap = k.Req("Tap");
    lm->Tap1 = k.Req("Tap1");
    lm->Tap4 = k.Req("Tap4");
    lm->Interface = k.Req("Interface");
    // This field takes the object Scies, not SciesBas, which goes to Inisialisation and
    // BonusManager.
    lm->ScieBas = k.Req("Scies");
    lm->Perfect = k.Req("Perfect");
    lm->VideoChest = k.Req("VideoChest");
    lm->FreeChest = k.Req("FreeChest");
    lm->BonusBlock = k.Req("BonusBlock");
    lm->TextEscape = k.Req("TextEscape");
    lm->TextPerfect = k.Req("TextPerfect");
    lm->TextUpgrade = k.Req("TextUpgrade");
    lm->CroixMenu = k.Req("CroixMenu");
    lm->NotNow = k.Req("NotNow");
    lm->SkipVid = k.Req("SkipVid");
    // StartGame holds PlayButton here, while the field of the same name in SecondLifeAds holds the
    // object StartGame, the one that carries the start prompt.
    lm->StartGame = k.Req("PlayButton");
    lm->UnclickableTuto = k.Req("UnclickableTuto");
    lm->Stop1 = k.Req("Stop1");
    lm->ScrollPanel = k.Req("ScrollPanel");
    lm->PassPrestige = {k.Req("PassPrestige0"), k.Req("PassPrestige1")};
    lm->BarreBas = barB;
    lm->BarreHautG = barG;
    lm->BarreHautD = barD;
    lm->BarreHaut = k.Req("BarreHaut");
    lm->Level = k.Req("Level");
    lm->Player = ball;
    lm->LoseBonusChest = k.Req("LoseBonusChest");
    lm->blanc = kBlanc;
    lm->transparent = kTransparent;

    auto* ini = cam->AddComponent<Inisialisation>();
    // The background sprites are numbered from 1 but the fields from 0, so the two are one apart.
    // The sprite lists below count from 0 on both sides.
    ini->B0 = k.lib.SpriteOf("background/1");
    ini->B1 = k.lib.SpriteOf("background/2");
    ini->B2 = k.lib.SpriteOf("background/3");
    ini->B3 = k.lib.SpriteOf("background/4");
    ini->B4 = k.lib.SpriteOf("background/5");
    ini->LevelUp = k.Req("LevelUp");
    // Appending in order keeps the index equal to the sprite number: Balls[18] is ball/upgrade/18.
    // This loop adds 19 sprites and the next one 20, so an index of 19 that fits Balls2 is past
    // the end of Balls.
    for (int i = 0; i < 19; ++i) ini->Balls.push_back(k.lib.SpriteOf("ball/upgrade/" + std::to_string(i)));
    for (int i = 0; i < 20; ++i) ini->Balls2.push_back(k.lib.SpriteOf("ball/collect/" + std::to_string(i)));
    for (int i = 0; i < 10; ++i) ini->Scies.push_back(k.lib.SpriteOf("saw/" + std::to_string(i)));
    // These are scene objects, PerfectTrail0 to PerfectTrail19. The plain name PerfectTrail is a
    // separate object, given to BonusManager, GameManager and PlayerController.
    for (int i = 0; i < 20; ++i) ini->PerfectTrail.push_back(k.Req("PerfectTrail" + std::to_string(i)));
    ini->scieB = k.Req("SciesBas");
    ini->scieD = k.Req("SciesHautD");
    ini->scieG = k.Req("SciesHautG");
    ini->BallImage = k.Req("BallImage");
    ini->GameBallImage = k.Req("GameBallImage");
    ini->ScieImage = k.Req("ScieImage");
    ini->Button = k.Req<Button>("BallUpgradeButton");
    ini->ButtonS = k.Req<Button>("ScieUpgradeButton");
    ini->LevelBar1 = k.Req("BallUpgradeBar");
    ini->LevelBar1S = k.Req("ScieUpgradeBar");
    ini->FreeGems = k.Req("FreeGems");
    ini->FreeGemsVid = k.Req("FreeGemsVid");
    ini->SecretDodo = k.Req("SecretDodo");

    auto* bm = cam->AddComponent<BonusManager>();
    bm->Eclair1 = k.Req("Eclair1");
    bm->Eclair2 = k.Req("Eclair2");
    bm->Eclair3B = k.Req("Eclair3B");
    bm->Eclair3G = k.Req("Eclair3G");
    bm->Eclair3D = k.Req("Eclair3D");
    bm->ScieB = k.Req("SciesBas");
    bm->ScieG = k.Req("SciesHautG");
    bm->ScieD = k.Req("SciesHautD");
    bm->ScieBF = k.Req("SciesBasF");
    bm->ScieGF = k.Req("SciesHautGF");
    bm->ScieDF = k.Req("SciesHautDF");
    bm->BarreB = barB;
    bm->BarreG = barG;
    bm->BarreD = barD;
    // The digit is on opposite sides here: the field BarreB holds the object BarreBas1, and the
    // field BarreB1 holds the object BarreBas. Check the looked-up name, not the field name,
    // before moving either.
    bm->BarreB1 = k.Req("BarreBas");
    bm->BarreG1 = k.Req("BarreG");
    bm->BarreD1 = k.Req("BarreD");
    bm->BarreH = k.Req("BarreHaut");
    bm->FrozenBar = k.lib.SpriteOf("bar/frozen");
    bm->FrozenBarUp = k.lib.SpriteOf("bar/top-frozen");
    bm->Player = ball;
    bm->particles = k.Req("ParticlesBonus");
    bm->PerfectTrail = k.Req("PerfectTrail");
    bm->PerfectBar = k.Req("Perfect");
    bm->playerTrail = k.Req("PlayerTrail");

    // -- Level outcome and the bars ------------------------------------------------------------
    GameObject* gm = k.Object("GameManager");
    auto* game = gm->AddComponent<GameManager>();
    game->BarreB = barB;
    game->BarreG = barG;
    game->BarreD = barD;
    game->TransitionEnd = k.Req("TransitionEnd");
    game->NewLevel = k.Req("NewLevel");
    auto* paid = k.Req("SuperRewardAmount")->AddComponent<CountUp>();
    paid->uiText = k.Req<TextLabel>("SuperRewardAmount");
    // The amount is read from GameManager at the time of the call, so a later change of paid is
    // picked up. The lambda copies the pointer alone, so the GameManager component must outlive
    // this CountUp.
    paid->amount = [game] { return game->paid; };
    game->SuperReward = k.Req("SuperReward");
    game->CoinsWin = k.Req("CoinsWin");
    game->PlayerTrail = k.Req("PlayerTrail");
    game->ParticlesBonus = k.Req("ParticlesBonus");
    game->PerfectText = k.Req("PerfectText");
    game->PerfectTrail = k.Req("PerfectTrail");
    // LevelCounter is given this same label further down, so both components can reach one text.
    game->uiText = Txt(k, "LevelText");

    auto* health = gm->AddComponent<BarreHealth>();
    // LevelFill receives these same three images, so the two components work on one set of health
    // bars.
    health->healthBarG = Img(k, "BarreHealthG1");
    health->healthBarB = Img(k, "BarreHealthB1");
    health->healthBarD = Img(k, "BarreHealthD1");
    health->ExplosionG = k.Req("ExplosionHautG");
    health->ExplosionB = k.Req("ExplosionBarreBas");
    health->ExplosionD = k.Req("ExplosionHautD");
    health->BarreG = barG;
    health->BarreD = barD;
    health->BarreB = barB;
    // Each explosion gets all three bars, not just the one it is named after. They are the same
    // objects BarreHealth holds.
    for (const char* name : {"ExplosionBarreBas", "ExplosionHautG", "ExplosionHautD"}) {
        auto* d = k.Req(name)->AddComponent<BarreDestruction>();
        d->BarreBas = barB;
        d->BarreHautG = barG;
        d->BarreHautD = barD;
    }

    auto* fill = k.Req("LevelBar")->AddComponent<LevelFill>();
    fill->levelBar = Img(k, "LevelBar1");
    fill->BarreB = barB;
    fill->BarreD = barD;
    fill->BarreG = barG;
    // LevelFill needs both parts of a health bar. By the naming in ui::Gauge, BarreHealthG is the
    // back and BarreHealthG1 the fill inside it.
    fill->BarreHealthG = k.Req("BarreHealthG");
    fill->BarreHealthB = k.Req("BarreHealthB");
    fill->BarreHealthD = k.Req("BarreHealthD");
    fill->BarreHealthG1 = Img(k, "BarreHealthG1");
    fill->BarreHealthB1 = Img(k, "BarreHealthB1");
    fill->BarreHealthD1 = Img(k, "BarreHealthD1");

    k.Req("Level")->AddComponent<LevelCounter>()->uiText = Txt(k, "LevelText");
    // Here the component and its label share one object, and so for the next two lines.
    // LevelCounter above differs: it sits on Level and its label is LevelText.
    k.Req("LevelReached")->AddComponent<LevelReached>()->uiText = Txt(k, "LevelReached");
    k.Req("LevelInfo")->AddComponent<LevelInfo>()->uiText = Txt(k, "LevelInfo");
    k.Req("PlayCounter")->AddComponent<PlayCounter>()->uiText = Txt(k, "PlayCounter");
    auto* prefs = k.Req("Statistics")->AddComponent<PlayerPrefsManager>();
    // Handlers are chosen by a string, so renaming a method of PlayerPrefsManager means changing
    // the text here too; the compiler will not point it out.
    k.OnClick("DebugLevelUp", *prefs, "LevelUp", Click::Sound);
    k.OnClick("DebugLevelDown", *prefs, "LevelDown", Click::Sound);
    // The reset erases the whole save: it asks first.
    k.OnClick("DebugReset", "PlayerPrefsManager.Reset", [prefs, &e = k.engine] {
        AlertDialog* dialog = e.services.dialog;
        // With no dialog service there is no way to ask, so the click erases nothing.
        if (!dialog) return;
        // CANCEL carries an empty action and ERASE alone calls Reset. The inner lambda has its own
        // copy of prefs, so it still works if the answer comes after this handler has returned.
        dialog->Show(kEraseTitle, "Every level, coin, gem, upgrade and ball is lost, and the game starts as new.",
                     {{"CANCEL", {}}, {"ERASE", [prefs] { prefs->Reset(); }}});
    }, Click::Sound);
    k.Req("StatisticsCard")->AddComponent<DeveloperOnly>()->Tools = k.Req("DebugTools");

    // -- The ball ----------------------------------------------------------------------------------
    // Its hits shown first: the burst must be where the ball dies before the controller sets it off.
    auto* hits = ball->AddComponent<HitFeedback>();
    hits->Sparks = k.Req("HitSparks");
    hits->PerfectSparks = k.Req("PerfectSparks");
    hits->Glow = k.Req("HitGlow");
    hits->FlashB = k.Req("BarreBas1Flash");
    hits->FlashG = k.Req("BarreHautGFlash");
    hits->FlashD = k.Req("BarreHautDFlash");
    hits->BallExplode = k.Req("BallExplode");
    auto* pc = ball->AddComponent<PlayerController>();
    pc->Player = ball;
    pc->PlayerTrail = k.Req("PlayerTrail");
    pc->Particles = k.Req("Particles");
    pc->ParticlesBonus = k.Req("ParticlesBonus");
    pc->TransitionEnd = k.Req("TransitionEnd");
    pc->BallExplode = k.Req("BallExplode");
    pc->PerfectText = k.Req("PerfectText");
    // Two fields differ only in the case of one letter: PerfectText is the object of that name,
    // while perfectText is the label on PerfectStreak.
    pc->perfectText = Txt(k, "PerfectStreak");
    pc->Perfect = k.Req("Perfect");
    pc->PerfectTrail = k.Req("PerfectTrail");
    pc->PlayerTrails = {k.Req("PlayerTrail0"), k.Req("PlayerTrail1")};
    // The three bonus counters below take the same constant as their color. Change it in one place
    // only, at kBurst, or the counters no longer know the burst ball by its colour.
    pc->transparent = kBurst;
    ball->AddComponent<PerfectPad>()->Perfect = k.Req("Perfect");   // after the controller: it sees the zone moved
    ball->AddComponent<MoveScript>();
    // A touch pushes the ball up and to the left as it lands; a swipe then throws it the way the
    // finger moved, which is how a player aims.
    ball->AddComponent<SwipeScript>();
    k.Req("PerfectStreak")->AddComponent<StopAnimator>();
    k.Req("JumpBall")->AddComponent<DisableScript>();
    k.Req("JumpBall")->AddComponent<JumpBall>()->Player = ball;

    // -- Run flow: the start prompt, the transitions, the ball's death animation ---------------------
    auto wireAnimations = [&](GameObject* o) {
        auto* a = o->AddComponent<Animations>();
        a->Player = ball;
        a->Tap = k.Req("Tap");
        a->TextBreak = k.Req("TextBreak");
        a->Transition = k.Req("Transition");
        a->BonusEclair = k.Req("BonusEclair");
        a->BonusFrozen = k.Req("BonusFrozen");
        a->BonusForce = k.Req("BonusForce");
        a->Menu = k.Req("Menu");
        a->BarresHealths = k.Req("BarresHealths");
        a->playerTrail = k.Req("PlayerTrail");
        a->SecondLife = k.Req("SecondLife");
        a->Unclickable = k.Req("Unclickable");
        a->StartGameShow = k.Req("StartGameShow");
        a->JumpBall = k.Req("JumpBall");
        a->transparent = kTransparent;
        a->blanc = kBlanc;
        return a;
    };
    // This instance is kept because StartGame, NoThanks and NextLevel all call it, though the last
    // two are other objects. The three calls below drop their result.
    Animations* prompt = wireAnimations(k.Req("StartGame"));
    wireAnimations(ball);
    wireAnimations(k.Req("Transition"));
    wireAnimations(k.Req("TransitionEnd"));
    // The start prompt is the field itself, under the player's first tap: no click.
    k.OnClick("StartGame", *prompt, "StartGame", Click::Silent);
    k.OnClick("NoThanks", *prompt, "Skip", Click::Sound);
    k.OnClick("NextLevel", *prompt, "ResetGame", Click::Sound);

    // The tutorial's hints and pointers step aside for the full screens.
    k.Req("CanvasTuto")->AddComponent<HideUnderScreens>()->Screens = {
        k.Req("NewLevel"), k.Req("SuperReward"), k.Req("SecondLife"), k.Req("Reward"), k.Req("Affiche"), k.Req("Statistics")};

    auto* life = k.Req("SecondLifeVideo")->AddComponent<SecondLifeAds>();
    // No OnClick is registered for this button here, so the click sound is added by itself.
    k.ClickSound("SecondLifeVideo");
    life->Player = ball;
    life->SecondLife = k.Req("SecondLife");
    life->StartGame = k.Req("StartGame");
    life->RayonLumiere = k.Req("RayonLumiere");
    life->CanvasAccueil = k.Req("CanvasAccueil");

    // -- Bonus buttons and their stocks ----------------------------------------------------------
    std::vector<GameObject*> taps{k.Req("Tap"), k.Req("Tap1"), k.Req("Tap2"), k.Req("Tap3"), k.Req("TapPlay")};
    std::vector<GameObject*> stops{k.Req("Stop1"), k.Req("StopFrozen"), k.Req("StopForce")};
    auto bonusButton = [&](const char* name, const char* handler) {
        auto* a = k.Req(name)->AddComponent<BonusActions>();
        a->Tap = taps;
        a->Stop = stops;
        k.OnClick(name, *a, handler, Click::Sound);
    };
    // The lesson's hands at the bonus buttons wait for the buttons, which a run brings.
    auto* waits = k.Req("CanvasTuto")->AddComponent<HintWaitsFor>();
    // The two lists are written in step: Tap1 with BonusEclair, Tap2 with BonusFrozen, Tap3 with
    // BonusForce. Keep their order and length alike when adding a button.
    waits->Hints = {k.Req("Tap1"), k.Req("Tap2"), k.Req("Tap3")};
    waits->Targets = {k.Req("BonusEclair"), k.Req("BonusFrozen"), k.Req("BonusForce")};
    bonusButton("BonusEclair", "Eclair");
    bonusButton("BonusFrozen", "Frozen");
    bonusButton("BonusForce", "Force");
    auto* ec = k.Req("EclairCount")->AddComponent<EclairCounter>();
    ec->Player = ball;
    ec->uiText = Txt(k, "EclairCount");
    ec->color = kBurst;
    auto* fc = k.Req("FrozenCount")->AddComponent<FrozenCounter>();
    fc->Player = ball;
    fc->uiText = Txt(k, "FrozenCount");
    fc->color = kBurst;
    auto* xc = k.Req("ForceCount")->AddComponent<ForceCounter>();
    xc->Player = ball;
    xc->uiText = Txt(k, "ForceCount");
    xc->color = kBurst;
    // BonusFrozen and BonusForce get a timer; BonusEclair gets none.
    for (auto [button, bonus] : {std::pair{"BonusFrozen", BonusTimer::Frozen}, std::pair{"BonusForce", BonusTimer::Force}}) {
        // A std::string is needed to join the names below, as two C strings cannot be added.
        // BonusFrozen gives BonusFrozenTimer, BonusFrozenTimerText and BonusFrozenTimerRing, so
        // renaming a button means renaming its three timer objects as well.
        const std::string name = button;
        auto* timer = k.Req(name)->AddComponent<BonusTimer>();   // on the button: it shows and hides the timer
        timer->bonus = bonus;
        timer->Shows = k.Req(name + "Timer");
        timer->uiText = Txt(k, (name + "TimerText").c_str());
        timer->ring = Img(k, (name + "TimerRing").c_str());
    }
}

