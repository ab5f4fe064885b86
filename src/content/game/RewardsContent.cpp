// Everything of the game scene that hands out rewards: the main screen's chest, free-gems and
// contest buttons, the daily calendar with the second daily reward, the chests' prize panels,
// the shop page, the contest screen, and their wiring. Positions are reference pixels from the
// top-left corner; children of an element are placed from its centre.
//
// [SECTION] pieces        prize tiles, the prize that pops and fades, glows
// [SECTION] main screen   the chests, the page offer and the gems video, the contest button
// [SECTION] calendar      the fifteen days and the second daily reward
// [SECTION] chests        the free and video chests' prize panels
// [SECTION] shop page     booster chest, coin chest, bonus video
// [SECTION] contest       the contest screen
// [SECTION] wiring
#include <memory>
#include <string>
#include "bonus/BonusActions.h"
#include "content/SceneKit.h"
#include "content/game/GameScene.h"
#include "content/game/MenuPanelLayout.h"
#include "content/game/UiPieces.h"
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "core/InstallSettings.h"
#include "play/Desactive.h"
#include "rewards/AdsMenu.h"
#include "rewards/DailyReward.h"
#include "rewards/DailyRewardIcone.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/FreeChest.h"
#include "rewards/FreeGems.h"
#include "rewards/Like.h"
#include "ui/CountUp.h"
#include "rewards/MembershipReward.h"
#include "rewards/RewardBonus.h"
#include "rewards/ShopManager.h"
#include "rewards/SuperChestAds.h"
#include "rewards/WinChallange.h"

using namespace ui;

namespace {
const Colour kOrange = Colour::Hex(0xffa630);
const Colour kGris = Colour::Hex(0x8d86a8);
const Colour kDimmed = Colour::Hex(0x9a94b8);   // the balances behind the open calendar
const Colour kGlow = Colour::Hex(0xfff3b0, 0.55f);

// Gem prices of the shop's chests.
constexpr int kBoosterGems = 30;
constexpr int kCoinChestGems = 50;

// The shop page lives in the sliding panel.
using menu_panel::InPanel;

// The sprites of the prize types, by their scene names.
const char* const kPrizeIcons[] = {"icon/lightning", "icon/snowflake", "icon/force", "icon/x2"};

// [SECTION] pieces ---------------------------------------------------------------------------------

GameObject* Glow(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, float size, Colour c = kGlow) {
    GameObject* g = k.Panel(name, parent, at, {size, size}, "glow", c, false);
    g->GetComponent<UIImage>()->additive = true;
    return g;
}

/// A glow that turns slowly behind a prize.
GameObject* TurningGlow(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, float size) {
    GameObject* g = Glow(k, name, parent, at, size);
    g->AddComponent<Animator>()->clip = ClipBuilder(name + "Turn", 6, true)
                                            .Track("", AnimatedProperty::Rotation, {{0, 0}, {6, -360}})
                                            .Track("", AnimatedProperty::Scale, {{0, 0.92f}, {3, 1.08f}, {6, 0.92f}});
    return g;
}

/// A full-screen shade with a card that pops up in its middle; both returned, the shade first.
std::pair<GameObject*, GameObject*> Dialog(SceneKit& k, const std::string& name, GameObject* parent, Vector2 size,
                                           float centreY = 960) {
    GameObject* shade = k.Panel(name, parent, {540, 960}, {1080, 1920}, "white", kShade);
    GameObject* card = Card(k, name + "Card", shade, ElementPoint{0, centreY - 960}, size);
    card->AddComponent<Animator>()->clip = Pop((name + "Pop").c_str());
    return {shade, card};
}

/// A prize tile: a rounded back and the prize picture on it, named `name` (the slot object).
GameObject* PrizeTile(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, const char* icon) {
    GameObject* back = k.Panel(name + "Tile", parent, at, {180, 180}, "gauge/round-back", Colour::White(), false);
    return Icon(k, name, back, ElementPoint{0, -4}, 124, icon);
}

/// The prize a purchase or a video shows: a shade fades in over what it covers with a turning
/// light, the prize pops up on it, waits, shrinks away and hides itself, and the shade goes with
/// it. One that `stays` holds until the player taps it (a prize bought is read at leisure).
/// Returned: the picture, the light (shade and glow), the text.
struct PrizePop { GameObject* picture; GameObject* light; GameObject* text; };
PrizePop ShowPrize(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, float size, Vector2 cover,
                   bool stays = false) {
    constexpr float kShown = 2.4f;   // a little less than the booster chest's rest
    const Colour shade{0.05f, 0.03f, 0.12f, 0.9f};
    GameObject* light = cover.x >= kReferenceWidth ? k.Panel(name + "Light", parent, at, cover, "white", shade, true)
                                                   : Card(k, name + "Light", parent, at, cover, shade, stays);
    if (stays) {
        light->AddComponent<Animator>()->clip =
            ClipBuilder(name + "LightShow", 0.2f, false).Track("", AnimatedProperty::ColourA, {{0, 0}, {0.2f, 0.9f}});
    } else {
        light->AddComponent<Animator>()->clip = ClipBuilder(name + "LightShow", kShown, false)
                                                     .Track("", AnimatedProperty::ColourA, {{0, 0}, {0.2f, 0.9f}, {kShown - 0.3f, 0.9f}, {kShown, 0}})
                                                     .Event(kShown, "DesactiveObject");
        light->AddComponent<Desactive>();
    }
    TurningGlow(k, name + "Glow", light, ElementPoint{0, -size * 0.15f}, size * 2.2f);
    light->SetActive(false);
    GameObject* picture = Icon(k, name, parent, at + Vector2{0, -size * 0.15f}, size, "icon/lightning");
    if (stays) {
        picture->AddComponent<Animator>()->clip = ClipBuilder(name + "Show", 0.4f, false)
                                                      .Track("", AnimatedProperty::Scale, {{0, 0.2f}, {0.25f, 1.25f}, {0.4f, 1}});
    } else {
        picture->AddComponent<Animator>()->clip =
            ClipBuilder(name + "Show", kShown, false)
                .Track("", AnimatedProperty::Scale, {{0, 0.2f}, {0.25f, 1.25f}, {0.4f, 1}, {kShown - 0.3f, 1}, {kShown, 0}})
                .Event(kShown, "DesactiveObject");
        picture->AddComponent<Desactive>();
    }
    GameObject* text = k.Label(name + "Text", picture, ElementPoint{0, size * 0.7f}, {size * 2.4f, 90}, "x1", 72, kGold);
    picture->SetActive(false);
    if (stays) {
        // The whole shade is the way on: a tap anywhere on it puts the prize away.
        k.Label(name + "Continue", light, ElementPoint{0, cover.y / 2 - 36}, {cover.x - 40, 44}, "TAP TO CONTINUE", 28, kSoft);
        light->AddComponent<Button>()->AddListener(name + ".Close", [light, picture] {
            picture->SetActive(false);
            light->SetActive(false);
        });
    }
    return {picture, light, text};
}

/// A round button of the main screen: a picture over a small caption.
GameObject* SideButton(SceneKit& k, GameObject* o, const char* caption) {
    o->GetComponent<UIImage>()->raycastTarget = true;
    o->AddComponent<Button>();
    GameObject* tag = k.Panel(o->name() + "Tag", o, ElementPoint{0, 82}, {150, 46}, "gauge/back", Colour::White(), false);
    tag->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
    k.Label(o->name() + "Caption", tag, ElementPoint{0, -2}, {150, 44}, caption, 28, kInk);
    return o;
}

void VideoBadge(SceneKit& k, GameObject* o) { Icon(k, o->name() + "Video", o, ElementPoint{56, -52}, 70, "icon/video"); }

// [SECTION] main screen -------------------------------------------------------------------------------

// The offers sit with the main screen's menu, so a run's start takes them away with it.
void BuildMainScreenOffers(SceneKit& k) {
    GameObject* menu = k.Req("Menu");
    GameObject* chest = k.Req("CHEST");
    chest->SetParent(menu);
    // The video chest stands where the tutorial shows the free one; the consolation chest for
    // repeated losses comes under it.
    const float chestY = 700;
    struct Place { const char* name; float y; };
    for (Place p : {Place{"FreeChest", chestY}, Place{"VideoChest", chestY}, Place{"LoseBonusChest", chestY + 210}}) {
        GameObject* c = k.Req(p.name);
        CanvasPoint at = ToCanvas({960, p.y});
        c->SetLocalPosition({at.x, at.y, 0});
        c->GetComponent<RectTransform>()->size = {180, 180};
    }
    k.Req("VideoChest")->SetActive(true);
    SideButton(k, k.Req("FreeChest"), "FREE");
    SideButton(k, k.Req("VideoChest"), "SUPER");
    VideoBadge(k, k.Req("VideoChest"));
    SideButton(k, k.Req("LoseBonusChest"), "BONUS");
    VideoBadge(k, k.Req("LoseBonusChest"));

    GameObject* win = k.Req("WIN");
    win->SetParent(menu);
    GameObject* winButton = Icon(k, "WinButton", win, {120, chestY}, 170, "icon/trophy");
    SideButton(k, winButton, "WIN");
    winButton->AddComponent<Animator>()->clip = Pulse("WinPulse");

    // The free-gems slot, across from the consolation chest: the page offer first, the gems
    // video once both pages were visited. Their captions run on two lines under the gem.
    const float gemsY = chestY + 210;
    auto slot = [&](const char* name) {
        GameObject* o = Icon(k, name, menu, {135, gemsY}, 150, "icon/gem");
        o->GetComponent<UIImage>()->raycastTarget = true;
        o->AddComponent<Button>();
        o->AddComponent<Animator>()->clip = Pulse((std::string(name) + "Pulse").c_str());
        return o;
    };
    auto caption = [&](const std::string& tagName, GameObject* parent, const std::string& labelName, const char* text) {
        GameObject* tag = k.Panel(tagName, parent, ElementPoint{0, 104}, {244, 80}, "gauge/back", Colour::White(), false);
        tag->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
        // Narrow enough that "Like our Facebook Page" breaks after "our" with room to spare, so
        // the slot's pulse never moves the break from one frame to the next.
        k.Label(labelName, tag, ElementPoint{0, -2}, {236, 76}, text, 26, kInk);
        return tag;
    };
    GameObject* like = slot("FreeGems");
    caption("FreeGemsTag", like, "FreeGemsText", "Like our Facebook Page");
    Icon(k, "FreeGemsThumb", like, ElementPoint{54, -50}, 64, "icon/star");
    GameObject* video = slot("FreeGemsVid");
    VideoBadge(k, video);
    caption("FreeGemsVidText", video, "FreeGemsVidCaption", "Free gems +25");
    GameObject* anim = k.Object("FreeGemsVidAnim", video);
    Icon(k, "FreeGemsVidAnimGem", anim, ElementPoint{-40, -96}, 60, "icon/gem");
    k.Label("FreeGemsVidAnimText", anim, ElementPoint{34, -96}, {120, 60}, "+25", 44, kGold);
    anim->AddComponent<Animator>()->clip = Pop("FreeGemsVidAnimPop", 0.4f);
    anim->SetActive(false);
    video->SetActive(false);

    // What a page visit says while its gems are on their way.
    GameObject* toast = k.Panel("LikePage", menu, {540, 640}, {820, 96}, "gauge/back", Colour::White(), false);
    toast->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
    Icon(k, "LikePageGem", toast, ElementPoint{-360, 0}, 60, "icon/gem");
    k.Label("LikePageText", toast, ElementPoint{30, -2}, {700, 80}, "Thanks! 50 gems on their way", 34, kInk);
    toast->AddComponent<Animator>()->clip = Pop("LikePagePop");
    toast->SetActive(false);
}

// [SECTION] calendar ----------------------------------------------------------------------------------

// What each day of the calendar shows in its cell.
const char* DayIcon(int day) {
    switch (DailyRewardManager::DayOf(day).kind) {
    case DailyRewardManager::Kind::Coins: return "icon/coin";
    case DailyRewardManager::Kind::Eclair: return "icon/lightning";
    case DailyRewardManager::Kind::Force: return "icon/force";
    case DailyRewardManager::Kind::Frozen: return "icon/snowflake";
    case DailyRewardManager::Kind::Gems: return "icon/gem";
    }
    return "icon/gift";
}

void BuildCalendar(SceneKit& k, GameObject* canvas) {
    // The second daily reward lies under the calendar: it is what shows once the calendar's
    // claim has played.
    auto [member, memberCard] = Dialog(k, "MembershipRewardPanel", canvas, {860, 900});
    k.Label("MembershipTitle", memberCard, ElementPoint{0, -350}, {800, 100}, "DAILY BONUS", 74, kGold);
    k.Label("MembershipLine", memberCard, ElementPoint{0, -262}, {780, 60}, "A present for coming back", 38, kSoft);
    TurningGlow(k, "MembershipGlow", memberCard, ElementPoint{0, -90}, 380);
    Icon(k, "MembershipGift", memberCard, ElementPoint{0, -90}, 200, "icon/gift");
    GameObject* gems = k.Panel("MembershipGems", memberCard, ElementPoint{0, 80}, {560, 96}, "gauge/back", Colour::White(), false);
    gems->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
    Icon(k, "MembershipGemsIcon", gems, ElementPoint{-230, 0}, 80, "icon/gem");
    k.Label("MembershipGemsAmount", gems, ElementPoint{30, -2}, {440, 90}, "+ 100", 56, kInk);
    GameObject* coins = k.Panel("MembershipCoins", memberCard, ElementPoint{0, 190}, {560, 96}, "gauge/back", Colour::White(), false);
    coins->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
    Icon(k, "MembershipCoinsIcon", coins, ElementPoint{-230, 0}, 80, "icon/coin");
    k.Label("MembershipAmount", coins, ElementPoint{30, -2}, {440, 90}, "+ 0", 56, kInk);
    k.ButtonObject("MembershipClaim", memberCard, ElementPoint{0, 340}, {440, 130}, "button/green", "CLAIM", 62);
    // After the claim the card shrinks away, the shade fades and the panel hides itself.
    auto* close = member->AddComponent<Animator>();
    close->clip = ClipBuilder("MembershipClose", 0.6f, false)
                      .Track("MembershipRewardPanelCard", AnimatedProperty::Scale, {{0, 1}, {0.25f, 1.08f}, {0.6f, 0}})
                      .Track("", AnimatedProperty::ColourA, {{0, kShade.a}, {0.6f, 0}})
                      .Event(0.6f, "DesactiveObject");
    close->SetEnabled(false);
    member->AddComponent<Desactive>();
    member->SetActive(false);

    auto [calendar, card] = Dialog(k, "DailyRewardInter", canvas, {1000, 1460});
    Icon(k, "CalendarIcon", card, ElementPoint{-380, -640}, 96, "icon/calendar");
    k.Label("CalendarTitle", card, ElementPoint{40, -640}, {760, 100}, "DAILY REWARDS", 74, kGold);
    // Five days a row, three rows.
    for (int d = 1; d <= DailyRewardManager::kDays; ++d) {
        int column = (d - 1) % 5, row = (d - 1) / 5;
        std::string n = std::to_string(d);
        ElementPoint at{float(column - 2) * 184, -470 + float(row) * 200};
        GameObject* cell = k.Panel("DayCell" + n, card, at, {172, 186}, "gauge/back", Colour::White(), false);
        cell->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
        Icon(k, "DayCellIcon" + n, cell, ElementPoint{0, -22}, 92, DayIcon(d));
        if (DailyRewardManager::DayOf(d).picture < 0) Icon(k, "DayCellIconBis" + n, cell, ElementPoint{22, -8}, 70, "icon/coin");
        k.Label("DayCellText" + n, cell, ElementPoint{0, 62}, {168, 50}, "Day " + n, 30, kInk);
    }
    k.Label("DayTitle", card, ElementPoint{0, 170}, {700, 90}, "Day 1", 64, kGold);
    GameObject* centre = k.Object("Centre", card);
    TurningGlow(k, "CentreGlow", centre, ElementPoint{0, 330}, 420);
    Icon(k, "RewardImage", centre, ElementPoint{0, 330}, 210, "icon/coin");
    GameObject* pile = k.Object("CoinsPile", centre);
    Icon(k, "CoinsPile0", pile, ElementPoint{-58, 366}, 150, "icon/coin");
    Icon(k, "CoinsPile1", pile, ElementPoint{58, 366}, 150, "icon/coin");
    Icon(k, "CoinsPile2", pile, ElementPoint{0, 300}, 170, "icon/coin");
    pile->SetActive(false);
    // The claim: the prize swells, spins and flies into the balances.
    auto* burst = centre->AddComponent<Animator>();
    burst->clip = ClipBuilder("CentreClaim", 1.2f, false)
                      .Track("", AnimatedProperty::Scale, {{0, 1}, {0.25f, 1.3f}, {1.1f, 0.1f}, {1.2f, 0}})
                      .Track("", AnimatedProperty::PositionY, {{0, 0}, {0.25f, 0}, {1.1f, 900}})
                      .Track("", AnimatedProperty::Rotation, {{0, 0}, {1.1f, 360}});
    burst->SetEnabled(false);
    k.Label("DailyRewardAmount", card, ElementPoint{0, 495}, {700, 90}, "0", 72, kInk);
    k.ButtonObject("ClaimDaily", card, ElementPoint{0, 630}, {460, 136}, "button/green", "CLAIM", 64);
    calendar->SetActive(false);
}

// [SECTION] chests ----------------------------------------------------------------------------------

/// A chest's prize panel: the open chest, four prize tiles and the button that collects them.
GameObject* ChestPanel(SceneKit& k, GameObject* canvas, const std::string& name, const char* title) {
    auto [panel, card] = Dialog(k, name, canvas, {960, 900});
    k.Label(name + "Title", card, ElementPoint{0, -350}, {880, 100}, title, 76, kGold);
    TurningGlow(k, name + "Glow", card, ElementPoint{0, -160}, 420);
    Icon(k, name + "Chest", card, ElementPoint{0, -160}, 230, "icon/chest-open");
    k.ButtonObject(name + "Collect", card, ElementPoint{0, 340}, {440, 130}, "button/green", "COLLECT", 60);
    panel->SetActive(false);
    return card;
}

void BuildChests(SceneKit& k, GameObject* canvas) {
    GameObject* free = ChestPanel(k, canvas, "FreeChestReward", "FREE CHEST!");
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i);
        ElementPoint at{float(i) * 210 - 315, 90};
        PrizeTile(k, "FreeSlot" + n, free, at, kPrizeIcons[i]);
        k.Label("FreeSlotText" + n, free, ElementPoint{at.x, at.y + 126}, {210, 56}, i == 3 ? "00:00:00" : "x1", i == 3 ? 34 : 44, kInk);
    }

    GameObject* super = ChestPanel(k, canvas, "SuperChestReward", "SUPER CHEST!");
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i);
        ElementPoint at{float(i) * 210 - 315, 90};
        GameObject* slot = PrizeTile(k, "SuperSlot" + n, super, at, "icon/gift");
        slot->AddComponent<BonusActions>();
        // One label per kind; the chest writes only the drawn one, the others stay empty.
        for (const char* kind : {"Eclair", "Frozen", "Force", "X2"})
            k.Label("SuperSlot" + n + kind, super, ElementPoint{at.x, at.y + 126}, {210, 56}, "", std::string(kind) == "X2" ? 34 : 44, kInk);
    }

    // The bonus video's prize pops over the middle of the screen.
    ShowPrize(k, "BonusVideoPrize", canvas, {540, 960}, 260, {1080, 1920});
}

// [SECTION] shop page -------------------------------------------------------------------------------

GameObject* PriceButton(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, int gems) {
    GameObject* b = k.ButtonObject(name, parent, at, {300, 100}, "button/blue");
    Icon(k, name + "Gem", b, ElementPoint{-64, -4}, 60, "icon/gem");
    k.Label(name + "Price", b, ElementPoint{30, -6}, {150, 70}, std::to_string(gems), 48, kInk);
    return b;
}

// The two chests side by side with the bonus video under them.
void BuildShop(SceneKit& k, GameObject* page) {
    GameObject* booster = Card(k, "BoosterCard", page, InPanel(290, 1150), {500, 400}, Colour::White(), false);
    k.Label("BoosterTitle", booster, ElementPoint{0, -158}, {460, 60}, "BOOSTER CHEST", 38, kGold);
    Glow(k, "BoosterGlow", booster, ElementPoint{0, -40}, 260);
    Icon(k, "BoosterIcon", booster, ElementPoint{0, -40}, 160, "icon/chest");
    k.Label("BoosterLine", booster, ElementPoint{0, 64}, {460, 48}, "A random run boost", 30, kSoft);
    // Ready once the shop opens: the chest readies it when it first starts, the menu at each opening.
    PriceButton(k, "BoostButton", booster, ElementPoint{0, 140}, kBoosterGems)->GetComponent<Button>()->interactable = false;

    GameObject* coins = Card(k, "CoinsChestCard", page, InPanel(790, 1150), {500, 400}, Colour::White(), false);
    k.Label("CoinsChestTitle", coins, ElementPoint{0, -158}, {460, 60}, "COIN CHEST", 38, kGold);
    Glow(k, "CoinsChestGlow", coins, ElementPoint{0, -40}, 260);
    Icon(k, "CoinsChestIcon", coins, ElementPoint{-10, -40}, 160, "icon/chest-open");
    Icon(k, "CoinsChestCoin", coins, ElementPoint{66, 0}, 80, "icon/coin");
    k.Label("CoinsChestText", coins, ElementPoint{0, 64}, {470, 48}, "Get 0 coins at once !", 30, kSoft);
    PriceButton(k, "CoinsChestButton", coins, ElementPoint{0, 140}, kCoinChestGems);

    GameObject* video = Card(k, "BonusVideoCard", page, InPanel(540, 1530), {1000, 280}, Colour::White(), false);
    Glow(k, "BonusVideoGlow", video, ElementPoint{-370, 0}, 240);
    Icon(k, "BonusVideoIcon", video, ElementPoint{-370, 0}, 150, "icon/gift");
    Icon(k, "BonusVideoBadge", video, ElementPoint{-320, 50}, 70, "icon/video");
    k.Label("BonusVideoTitle", video, ElementPoint{-40, -46}, {420, 60}, "FREE BOOST", 44, kGold, TextAlign::Left);
    k.Label("BonusVideoLine", video, ElementPoint{-40, 24}, {420, 80}, "Watch a video for a bonus", 30, kSoft, TextAlign::Left);
    GameObject* watch = k.ButtonObject("BonusVideoButton", video, ElementPoint{330, 0}, {260, 120}, "button/green");
    Icon(k, "BonusVideoPlay", watch, ElementPoint{-84, -4}, 56, "icon/play");
    k.Label("BonusVideoWatch", watch, ElementPoint{30, -6}, {170, 70}, "WATCH", 38, kInk);

    // The booster chest's prize pops over its card; the bonus video's over its own.
    ShowPrize(k, "BoosterPrize", page, InPanel(290, 1150), 180, {500, 400}, true);
    ShowPrize(k, "ShopVideoPrize", page, InPanel(540, 1530), 150, {1000, 280});
    // The coin chest's coins, counted up over its card until the player taps on.
    PrizePop coinPrize = ShowPrize(k, "CoinsChestPrize", page, InPanel(790, 1150), 150, {500, 400}, true);
    coinPrize.picture->GetComponent<UIImage>()->sprite = k.lib.SpriteOf("icon/coin");
    coinPrize.text->GetComponent<TextLabel>()->fontSize = 56;
}

// [SECTION] contest -----------------------------------------------------------------------------------

void BuildContest(SceneKit& k, GameObject* canvas) {
    auto [screen, card] = Dialog(k, "WinMenu", canvas, {960, 1400});
    TurningGlow(k, "WinGlow", card, ElementPoint{0, -470}, 460);
    Icon(k, "WinTrophy", card, ElementPoint{0, -470}, 240, "icon/trophy");
    k.Label("WinText0", card, ElementPoint{0, -280}, {880, 130}, "WIN", 120, kGold);
    k.Label("WinText1", card, ElementPoint{0, -160}, {880, 110}, "100€.", 96, kInk);
    const char* steps[] = {"1. unlock all the balls", "2. take a photo of the last ball", "3. send it to us on our Facebook page",
                           "4. the 100€ are yours !"};
    for (int i = 0; i < 4; ++i)
        k.Label("WinText" + std::to_string(i + 2), card, ElementPoint{0, -40 + float(i) * 84}, {880, 76}, steps[i], 36, kSoft);
    GameObject* send = k.ButtonObject("WinSend", card, ElementPoint{0, 420}, {520, 136}, "button/green");
    k.Label("WinText6", send, ElementPoint{0, -4}, {500, 120}, "SEND", 60, kInk);
    GameObject* later = k.ButtonObject("WinClose", card, ElementPoint{0, 580}, {640, 110}, "button/grey");
    k.Label("WinText7", later, ElementPoint{0, -4}, {620, 100}, "KEEP PLAYING", 42, kInk);
    screen->SetActive(false);
}

// [SECTION] wiring helpers ---------------------------------------------------------------------------------

void Sound(SceneKit& k, const std::string& button, const char* sound) {
    Engine& e = k.engine;
    k.OnClick(button, std::string(sound) + ".Play", [&e, sound] { SceneCalls::PlaySound(e, sound); }, Click::Silent);
}

void SetPrizeSprites(SceneKit& k, const Sprite*& eclair, const Sprite*& frozen, const Sprite*& force, const Sprite*& x2) {
    eclair = k.lib.SpriteOf(kPrizeIcons[0]);
    frozen = k.lib.SpriteOf(kPrizeIcons[1]);
    force = k.lib.SpriteOf(kPrizeIcons[2]);
    x2 = k.lib.SpriteOf(kPrizeIcons[3]);
}

RewardBonus* WireBonusVideo(SceneKit& k, const std::string& button, const std::string& prize, const InstallSettings& s) {
    auto* offer = k.Req(button)->AddComponent<RewardBonus>();
    offer->gameId = s.videoGameId;
    offer->Reward = k.Req(prize);
    offer->Lumiere = k.Req(prize + "Light");
    offer->RewardText = k.Req<TextLabel>(prize + "Text");
    SetPrizeSprites(k, offer->BonusEclair, offer->BonusFrozen, offer->BonusForce, offer->BonusX2);
    return offer;
}
}  // namespace

// [SECTION] building ---------------------------------------------------------------------------------------

void BuildShopPage(SceneKit& k, GameObject* page) { BuildShop(k, page); }

void BuildRewards(SceneKit& k) {
    BuildMainScreenOffers(k);
    // Above the pop-ups, below the tutorial's hands and the transitions.
    GameObject* canvas = k.Canvas("CanvasRewards", 7);
    BuildChests(k, canvas);
    BuildContest(k, canvas);
    BuildCalendar(k, canvas);
}

// [SECTION] wiring -----------------------------------------------------------------------------------------

void WireRewards(SceneKit& k, const InstallSettings& settings) {
    Engine& e = k.engine;
    GameObject* cam = k.Req("Main Camera");

    // The calendar and the second daily reward, opened by a new day.
    auto* opener = cam->AddComponent<DailyReward>();
    opener->DailyRewardInter = k.Req("DailyRewardInter");
    opener->MembershipReward = k.Req("MembershipRewardPanel");
    auto* days = k.Req("ClaimDaily")->AddComponent<DailyRewardManager>();
    for (const char* icon : {"icon/coin", "icon/lightning", "icon/force", "icon/snowflake", "icon/gem"})
        days->ImagesReward.push_back(k.lib.SpriteOf(icon));
    days->RewardImage = k.Req("RewardImage");
    days->Coins = k.Req("CoinsPile");
    days->uiText = k.Req<TextLabel>("DailyRewardAmount");
    days->dayText = k.Req<TextLabel>("DayTitle");
    days->CoinsObject = k.Req("CoinsCountPill");
    days->GemsObject = k.Req("GemsCountPill");
    days->RewardMenu = k.Req("DailyRewardInter");
    days->Centre = k.Req("Centre");
    days->colorGems = kDimmed;
    days->colorGems1 = Colour::White();
    k.OnClick("ClaimDaily", *days, "Claim", Click::Silent);
    Sound(k, "ClaimDaily", "CoinsReward");
    for (int d = 1; d <= DailyRewardManager::kDays; ++d) {
        auto* cell = k.Req("DayCellText" + std::to_string(d))->AddComponent<DailyRewardIcone>();
        cell->day = d;
        cell->orange = kOrange;
        cell->gris = kGris;
    }

    auto* member = k.Req("MembershipClaim")->AddComponent<MembershipReward>();
    member->uiText = k.Req<TextLabel>("MembershipAmount");
    k.OnClick("MembershipClaim", *member, "Claim", Click::Silent);
    // The panel pays once: its button goes with the claim and the panel closes itself.
    GameObject* memberPanel = k.Req("MembershipRewardPanel");
    Button* memberButton = k.Req<Button>("MembershipClaim");
    k.OnClick("MembershipClaim", "MembershipRewardPanel.Close", [memberPanel, memberButton] {
        memberButton->interactable = false;
        memberPanel->GetComponent<Animator>()->SetEnabled(true);
    }, Click::Silent);
    Sound(k, "MembershipClaim", "CoinsReward");

    // The free chest of the tutorial: opened once, it leaves the main screen.
    GameObject* freeButton = k.Req("FreeChest");
    auto* free = freeButton->AddComponent<FreeChest>();
    for (int i = 0; i < 4; ++i) {
        free->Bonus.push_back(k.Req("FreeSlot" + std::to_string(i)));
        free->TextBonus.push_back(k.Req<TextLabel>("FreeSlotText" + std::to_string(i)));
    }
    free->SuperReward = k.Req("FreeChestReward");
    SetPrizeSprites(k, free->BonusEclair, free->BonusFrozen, free->BonusForce, free->BonusX2);
    k.OnClick("FreeChest", "FreeChest.OpenChest", [free, freeButton] {
        free->OpenChest();
        freeButton->SetActive(false);
    }, Click::Silent);
    Sound(k, "FreeChest", "CoinsReward");
    GameObject* freePanel = k.Req("FreeChestReward");
    k.OnClick("FreeChestRewardCollect", "FreeChestReward.Close", [freePanel] { freePanel->SetActive(false); }, Click::Silent);

    // The video chest: four prizes after a video.
    auto* super = k.Req("VideoChest")->AddComponent<SuperChestAds>();
    super->gameId = settings.videoGameId;
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i);
        super->Bonus.push_back(k.Req("SuperSlot" + n));
        super->TextBonusEclair.push_back(k.Req<TextLabel>("SuperSlot" + n + "Eclair"));
        super->TextBonusFrozen.push_back(k.Req<TextLabel>("SuperSlot" + n + "Frozen"));
        super->TextBonusForce.push_back(k.Req<TextLabel>("SuperSlot" + n + "Force"));
        super->TextBonusX2.push_back(k.Req<TextLabel>("SuperSlot" + n + "X2"));
    }
    super->SuperReward = k.Req("SuperChestReward");
    SetPrizeSprites(k, super->BonusEclair, super->BonusFrozen, super->BonusForce, super->BonusX2);
    GameObject* superPanel = k.Req("SuperChestReward");
    k.OnClick("SuperChestRewardCollect", "SuperChestReward.Close", [superPanel] { superPanel->SetActive(false); }, Click::Silent);

    // Bonus videos: the consolation chest on the main screen and the shop's free boost.
    WireBonusVideo(k, "LoseBonusChest", "BonusVideoPrize", settings);
    WireBonusVideo(k, "BonusVideoButton", "ShopVideoPrize", settings);

    // The shop's chests.
    auto* booster = k.Req("BoostButton")->AddComponent<ShopManager>();
    booster->cost = kBoosterGems;
    booster->Reward = k.Req("BoosterPrize");
    booster->Lumiere = k.Req("BoosterPrizeLight");
    booster->RewardText = k.Req<TextLabel>("BoosterPrizeText");
    SetPrizeSprites(k, booster->BonusEclair, booster->BonusFrozen, booster->BonusForce, booster->BonusX2);
    k.OnClick("BoostButton", *booster, "BoosterChest", Click::Silent);
    auto* coinChest = k.Req("CoinsChestButton")->AddComponent<ShopManager>();
    coinChest->cost = kCoinChestGems;
    coinChest->uiText = k.Req<TextLabel>("CoinsChestText");
    GameObject* coinPrize = k.Req("CoinsChestPrize");
    GameObject* coinLight = k.Req("CoinsChestPrizeLight");
    auto coinsPaid = std::make_shared<float>(0.f);
    k.OnClick("CoinsChestButton", "ShopManager.CoinsChest", [coinChest, coinPrize, coinLight, coinsPaid, &e] {
        if (!e.store) return coinChest->CoinsChest();
        int before = e.store->ReadInt("V4");
        float coins = e.store->ReadFloat("coinsCount");
        coinChest->CoinsChest();
        // Only a purchase shows its coins.
        if (e.store->ReadInt("V4") == before) return;
        *coinsPaid = e.store->ReadFloat("coinsCount") - coins;
        coinLight->SetActive(true);
        coinPrize->SetActive(true);
    }, Click::Silent);
    auto* coinCount = k.Req("CoinsChestPrizeText")->AddComponent<CountUp>();
    coinCount->uiText = k.Req<TextLabel>("CoinsChestPrizeText");
    coinCount->amount = [coinsPaid] { return *coinsPaid; };

    // The free-gems slot: the page offer, then the gems video.
    auto* like = k.Req("FreeGems")->AddComponent<Like>();
    like->uiText = k.Req<TextLabel>("FreeGemsText");
    like->LikePage = k.Req("LikePage");
    like->FreeGems = k.Req("FreeGems");
    like->FreeGemsVid = k.Req("FreeGemsVid");
    like->facebookPage = settings.facebookPage;
    like->instagramPage = settings.instagramPage;
    GameObject* toast = k.Req("LikePage");
    k.OnClick("FreeGems", "Like.Click", [like, toast, &e] {
        // The thanks shows only for a visit that pays.
        if (e.store && e.store->ReadInt("like") < 2) toast->SetActive(true);
        like->Click();
    }, Click::Silent);
    auto* gems = k.Req("FreeGemsVid")->AddComponent<FreeGems>();
    gems->gameId = settings.videoGameId;
    gems->uiText = k.Req("FreeGemsVidText");
    gems->Anim = k.Req("FreeGemsVidAnim");

    // The contest: once per launch from the ads menu, and from its button.
    auto* contest = k.Req("WinMenu")->AddComponent<WinChallange>();
    for (int i = 0; i < WinChallange::kTexts; ++i) contest->uiText.push_back(k.Req<TextLabel>("WinText" + std::to_string(i)));
    contest->facebookPage = settings.facebookPage;
    k.OnClick("WinSend", *contest, "SEND", Click::Silent);
    GameObject* winMenu = k.Req("WinMenu");
    auto* ads = cam->AddComponent<AdsMenu>();
    ads->WinMenu = winMenu;
    k.OnClick("WinClose", "WinMenu.Close", [ads] { ads->CloseContest(); }, Click::Silent);
    k.OnClick("WinButton", "WinMenu.Open", [winMenu] { winMenu->SetActive(true); }, Click::Silent);
    ads->gameId = settings.videoGameId;
}
