// What the time away pays and shows: the welcome-back panel (the coins earned while the game
// was closed, collected once or twice after a video), the double-income timer on the main
// screen, and the statistics panel behind the settings button. Positions are reference pixels
// from the top-left corner; children of an element are placed from its centre.
//
// [SECTION] welcome-back panel
// [SECTION] double-income timer
// [SECTION] statistics panel
// [SECTION] wiring
#include <string>
#include "content/SceneKit.h"
#include "content/game/GameScene.h"
#include "core/InstallSettings.h"
#include "economy/AutoCounter.h"
#include "economy/CoinsReward.h"
#include "economy/V4Counter.h"
#include "economy/VBCounter.h"
#include "economy/VGCounter.h"
#include "economy/VTCounter.h"
#include "economy/X1Reward.h"
#include "economy/TimeServiceNotice.h"
#include "economy/X2Counter.h"
#include "economy/X2Reward.h"
#include "ui/WelcomeBackHeading.h"
#include "ui/X2TimerLook.h"

namespace {
const Colour kInk = Colour::Hex(0xffffff);
const Colour kSoft = Colour::Hex(0xcfd9ff);
const Colour kGold = Colour::Hex(0xffd34d);
const Colour kShade{0.04f, 0.03f, 0.10f, 0.78f};

GameObject* Icon(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, float size, std::string_view sprite) {
    return k.Panel(name, parent, at, {size, size}, sprite, Colour::White(), false);
}

GameObject* Card(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, Vector2 size) {
    GameObject* card = k.Panel(name, parent, at, size, "panel");
    card->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("panel", 60);
    card->AddComponent<Animator>()->clip =
        ClipBuilder(name + "Pop", 0.35f, false).Track("", AnimatedProperty::Scale, {{0, 0.2f}, {0.25f, 1.08f}, {0.35f, 1}});
    return card;
}

// [SECTION] welcome-back panel ----------------------------------------------------------------

// Sparkles around the coin: each grows, turns and shrinks on a beat of its own length, so they
// soon twinkle out of step.
void Sparkles(SceneKit& k, GameObject* group) {
    struct Spark { float x, y, size; };
    const Spark sparks[] = {{-230, -140, 92}, {230, -160, 70}, {250, 10, 104},  {-260, 40, 62},
                            {-150, -215, 52}, {140, -225, 80}, {-190, 150, 76}, {190, 150, 58}};
    int i = 0;
    for (const Spark& s : sparks) {
        std::string name = "RewardSpark" + std::to_string(i);
        GameObject* spark = k.Panel(name, group, ElementPoint{s.x, s.y}, {s.size, s.size}, "particle/spark", Colour::Hex(0xfff1a8), false);
        spark->GetComponent<UIImage>()->additive = true;
        float length = 1.1f + 0.23f * float(i);
        spark->AddComponent<Animator>()->clip = ClipBuilder(name + "Twinkle", length, true)
                                                    .Track("", AnimatedProperty::Scale, {{0, 0.15f}, {length / 2, 1.1f}, {length, 0.15f}})
                                                    .Track("", AnimatedProperty::Rotation, {{0, 0}, {length, i % 2 ? 180.f : -180.f}});
        ++i;
    }
}

void BuildWelcomeBack(SceneKit& k) {
    GameObject* canvas = k.Canvas("CanvasReward", 7);
    // The panel itself dims and blocks the game until the reward is collected.
    GameObject* panel = k.Panel("Reward", canvas, {540, 960}, {1080, 1920}, "white", kShade);
    GameObject* card = Card(k, "RewardCard", panel, ElementPoint{0, 10}, {900, 1080});
    k.Label("RewardTitle", card, ElementPoint{0, -420}, {820, 110}, "WELCOME BACK!", 78, kGold);
    k.Label("RewardText", card, ElementPoint{0, -318}, {760, 100}, "Your saws kept earning coins while you were away", 40, kSoft);

    // The light turns slowly behind the coins; the sparkles come and go around them.
    GameObject* light = k.Panel("LumiereReward", card, ElementPoint{0, -80}, {720, 720}, "glow", Colour::Hex(0xffe27a), false);
    light->GetComponent<UIImage>()->additive = true;
    light->AddComponent<Animator>()->clip = ClipBuilder("LumiereTurn", 8, true)
                                                .Track("", AnimatedProperty::Rotation, {{0, 0}, {8, -360}})
                                                .Track("", AnimatedProperty::Scale, {{0, 0.92f}, {4, 1.06f}, {8, 0.92f}});
    light->SetActive(false);
    GameObject* sparks = k.Object("ParticlesReward", card);
    Sparkles(k, sparks);
    sparks->SetActive(false);

    GameObject* coin = Icon(k, "RewardCoin", card, ElementPoint{0, -80}, 230, "icon/coin");
    coin->AddComponent<Animator>()->clip =
        ClipBuilder("RewardCoinBob", 1.6f, true).Track("", AnimatedProperty::Scale, {{0, 1}, {0.8f, 1.07f}, {1.6f, 1}});
    k.Label("RewardAmount", card, ElementPoint{0, 110}, {820, 130}, "0", 112, kGold);

    GameObject* twice = k.ButtonObject("RewardX2", card, ElementPoint{0, 272}, {640, 156}, "button/green");
    Icon(k, "RewardX2Video", twice, ElementPoint{-222, -6}, 100, "icon/video");
    k.Label("RewardX2Text", twice, ElementPoint{42, -6}, {440, 80}, "COLLECT x2", 62, kInk);
    k.ButtonObject("RewardX1", card, ElementPoint{0, 418}, {420, 104}, "button/grey", "Collect", 46);
    panel->SetActive(false);
}

// [SECTION] double-income timer ---------------------------------------------------------------

// Under the gems on the main screen, beside the income under the coins: the double income left.
void BuildX2Timer(SceneKit& k) {
    // Greyed once the timer runs out (the button is the timer's), lit again at the cap.
    GameObject* pill = k.ButtonObject("BonusX2", k.Req("Menu"), {790, 308}, {390, 60}, "gauge/back");
    pill->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
    Icon(k, "BonusX2Icon", pill, ElementPoint{-160, -2}, 70, "icon/x2");
    k.Label("X2Time", pill, ElementPoint{30, -2}, {250, 54}, "00:00:00", 36, Colour::Hex(0x7dff8a));
    // Below the field's top bars: said only while the time service cannot be had.
    GameObject* notice = k.Panel("TimeServiceNotice", k.Req("Menu"), {540, 446}, {820, 56}, "gauge/back",
                                 Colour::Hex(0x000000, 0.45f), false);
    notice->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
    k.Label("TimeServiceNoticeText", notice, ElementPoint{0, -2}, {800, 50}, TimeServiceNotice::kText, 30, Colour::Hex(0xffd7a8));
    notice->SetActive(false);
}

// [SECTION] statistics panel ------------------------------------------------------------------

void BuildStatistics(SceneKit& k) {
    GameObject* canvas = k.Canvas("CanvasStatistics", 9);
    GameObject* stats = k.Panel("Statistics", canvas, {540, 960}, {1080, 1920}, "white", kShade);
    GameObject* card = Card(k, "StatisticsCard", stats, ElementPoint{0, 0}, {900, 1160});
    k.Label("StatisticsTitle", card, ElementPoint{0, -480}, {700, 110}, "STATISTICS", 84, kGold);
    GameObject* close = k.ButtonObject("StatisticsClose", card, ElementPoint{372, -486}, {104, 104}, "button/grey");
    Icon(k, "StatisticsCloseIcon", close, ElementPoint{0, -4}, 60, "icon/close");

    // One line per counter, in the order a player reads them: play first, then the videos.
    const char* lines[][2] = {{"LevelInfo", "- Game Level: 1"},         {"PlayCounter", "- Part played: 0"},
                              {"VBCount", "- Verification1: 0"},         {"VGCount", "- Verification2: 0"},
                              {"VTCount", "- Verification3: 0"},         {"V4Count", "- Verification4: 0"}};
    float y = -350;
    for (auto& line : lines) {
        GameObject* row = k.Panel(std::string(line[0]) + "Row", card, ElementPoint{0, y}, {800, 92}, "gauge/back", Colour::Hex(0xffffff, 0.5f), false);
        row->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
        k.Label(line[0], row, ElementPoint{0, -2}, {740, 80}, line[1], 44, kInk, TextAlign::Left);
        y += 112;
    }

    // Tools for trying the game out, shown only with the developer tools on: a level up or
    // down, or a fresh start.
    GameObject* tools = k.Object("DebugTools", card);
    k.Label("DebugCaption", tools, ElementPoint{0, 352}, {760, 60}, "TEST TOOLS", 34, kSoft);
    k.ButtonObject("DebugLevelUp", tools, ElementPoint{-270, 450}, {240, 110}, "button/blue", "LEVEL +", 40);
    k.ButtonObject("DebugLevelDown", tools, ElementPoint{0, 450}, {240, 110}, "button/blue", "LEVEL -", 40);
    k.ButtonObject("DebugReset", tools, ElementPoint{270, 450}, {240, 110}, "button/orange", "RESET", 40);
    tools->SetActive(false);
    stats->SetActive(false);
}

// [SECTION] wiring ----------------------------------------------------------------------------

// The income counter carries the welcome-back gate; the main screen's income label holds it when
// the scene has one, else an undrawn label of its own does until it has.
AutoCounter* IncomeCounter(SceneKit& k) {
    for (GameObject* o : k.engine.objects())
        if (auto* c = o->GetComponent<AutoCounter>()) return c;
    GameObject* holder = k.engine.registry().FindAny("AutoCount");
    if (!holder || !holder->GetComponent<TextLabel>()) {
        holder = k.Object("AutoCounter");
        holder->AddComponent<TextLabel>();
    }
    auto* income = holder->AddComponent<AutoCounter>();
    income->uiText = holder->GetComponent<TextLabel>();
    return income;
}
}  // namespace

void BuildTimeAway(SceneKit& k) {
    BuildWelcomeBack(k);
    BuildX2Timer(k);
    BuildStatistics(k);
}

void WireTimeAway(SceneKit& k, const InstallSettings& settings) {
    GameObject* panel = k.Req("Reward");
    GameObject* light = k.Req("LumiereReward");
    GameObject* sparks = k.Req("ParticlesReward");
    panel->AddComponent<CoinsReward>()->uiText = k.Req<TextLabel>("RewardAmount");
    auto* heading = panel->AddComponent<WelcomeBackHeading>();
    heading->Title = k.Req<TextLabel>("RewardTitle");
    heading->Line = k.Req<TextLabel>("RewardText");
    heading->TwiceButton = k.Req("RewardX2");
    heading->CollectText = k.Req("RewardX1")->GetComponentInChildren<TextLabel>();
    AutoCounter* income = IncomeCounter(k);
    income->CoinsReward = panel;
    income->LumiereReward = light;
    income->Particles = sparks;

    auto* once = k.Req("RewardX1")->AddComponent<X1Reward>();
    once->Reward = panel;
    once->Lumière = light;
    once->Particles = sparks;
    k.OnClick("RewardX1", *once, "RewardX1", Click::Silent);
    // Binds its own button to ShowAd when it starts.
    auto* twice = k.Req("RewardX2")->AddComponent<X2Reward>();
    twice->Reward = panel;
    twice->Lumière = light;
    twice->Particles = sparks;
    twice->gameId = settings.videoGameId;

    k.Object("TimeServiceNoticeShown")->AddComponent<TimeServiceNotice>()->notice = k.Req("TimeServiceNotice");

    // The timer runs through runs and menus alike, so it sits on an object that is never hidden.
    auto* timer = k.Object("X2Counter")->AddComponent<X2Counter>();
    timer->uiText = k.Req<TextLabel>("X2Time");
    timer->button = k.Req<Button>("BonusX2");
    // Greyed while there is no double income to count down.
    auto* look = k.Req("BonusX2")->AddComponent<X2TimerLook>();
    look->Images = {k.Req<UIImage>("BonusX2"), k.Req<UIImage>("BonusX2Icon")};
    look->Time = k.Req<TextLabel>("X2Time");
    look->timeLit = look->Time->color;

    k.Req("VBCount")->AddComponent<VBCounter>();
    k.Req("VGCount")->AddComponent<VGCounter>();
    k.Req("VTCount")->AddComponent<VTCounter>();
    k.Req("V4Count")->AddComponent<V4Counter>();
    GameObject* stats = k.Req("Statistics");
    // Opened from the settings panel's Statistics button.
    k.OnClick("StatisticsClose", "Statistics.Close", [stats] { stats->SetActive(false); }, Click::Silent);
}
