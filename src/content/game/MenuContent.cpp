// The main screen's balances and menu buttons, and the sliding menu panel with its three pages
// (character upgrade, balls, shop) and the hints of the upgrade lesson. Positions are reference
// pixels from the top-left corner; the panel's pieces are given where they stand once it is open.
//
// [SECTION] main screen   the groups the menus switch, balances, menu buttons, lesson 4's start
// [SECTION] menu panel    header, tabs, the upgrade page's cards, the balls and shop pages
// [SECTION] wiring        MenuManager, the balances, the upgrade panels, the buttons
#include <string>
#include "content/SceneKit.h"
#include "play/LevelManager.h"
#include "ui/AffordLook.h"
#include "ui/AnchorToBottom.h"
#include "content/game/GameScene.h"
#include "content/game/MenuPanelLayout.h"
#include "content/game/UiPieces.h"
#include "economy/AutoCounter.h"
#include "economy/CoinsCounter.h"
#include "economy/GemsCounter.h"
#include "ui/MenuManager.h"
#include "upgrades/BallUpgrade.h"
#include "upgrades/EclairUpgrade.h"
#include "upgrades/EtoileManager.h"
#include "upgrades/ForceUpgrade.h"
#include "upgrades/FrozenUpgrade.h"
#include "upgrades/ScieUpgrade.h"

using namespace ui;

namespace {
using menu_panel::InPanel;
using menu_panel::kColumns;
using menu_panel::kMenuBarY;
using menu_panel::kTabsY;

/// A button showing an icon over a short caption.
GameObject* IconButton(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, Vector2 size,
                       std::string_view sprite, std::string_view icon, std::string_view caption, const std::string& iconName = "") {
    GameObject* b = k.ButtonObject(name, parent, at, size, sprite);
    Icon(k, iconName.empty() ? name + "Icon" : iconName, b, ElementPoint{0, -size.y * 0.14f}, size.y * 0.52f, icon);
    k.Label(name + "Caption", b, ElementPoint{0, size.y * 0.3f}, {size.x - 16, 40}, caption, 30, kInk);
    return b;
}

/// A cover that dims what it hides from the lesson.
GameObject* Dim(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, Vector2 size, float alpha = 0.45f) {
    return k.Panel(name, parent, at, size, "white", Colour{0.03f, 0.02f, 0.08f, alpha}, true);
}

// One upgrade bought with coins: the picture in a round frame, title and level, the effect, the
// skin bar and the buy button with its price.
struct CoinUpgradeNames {
    const char* card; const char* title; const char* picture; const char* pictureSprite; const char* prefix;
};
void CoinUpgradeCard(SceneKit& k, GameObject* list, float y, const CoinUpgradeNames& n, const char* effect) {
    GameObject* card = Card(k, n.card, list, ElementPoint{0, y}, {1030, 212}, Colour::White(), false);
    std::string p = n.prefix;
    GameObject* frame = Icon(k, p + "Frame", card, ElementPoint{-420, 0}, 170, "gauge/round-back");
    Icon(k, n.picture, frame, ElementPoint{0, 0}, 128, n.pictureSprite);
    k.Label(p + "Title", card, ElementPoint{-185, -64}, {290, 50}, n.title, 34, kGold, TextAlign::Left);
    k.Label(p + "Level", card, ElementPoint{55, -64}, {190, 50}, "lvl 0", 32, kSoft, TextAlign::Right);
    k.Label(p + "Effect", card, ElementPoint{-68, -10}, {522, 52}, effect, 28, kInk, TextAlign::Left);
    Gauge(k, p + "UpgradeBar", card, ElementPoint{-85, 56}, {490, 34}, Colour::Hex(0x7dff8a));
    k.Req(p + "UpgradeBar1")->GetComponent<UIImage>()->SetFillAmount(0);

    GameObject* buy = k.ButtonObject(p + "UpgradeButton", card, ElementPoint{335, 0}, {270, 150}, "button/green");
    GameObject* text = k.Object(p + "UpgradeText", buy);
    k.Label(p + "UpgradeCaption", text, ElementPoint{0, -34}, {250, 44}, "UPGRADE", 30, kInk);
    k.Label(p + "UpgradeCost", text, ElementPoint{22, 20}, {200, 56}, "10", 33, kInk);
    Icon(k, p + "UpgradeCoin", buy, ElementPoint{-104, 20}, 44, "icon/coin");
}

// One bonus upgrade bought with gems: icon and title, level, effect, bar, the buy button with
// its price in gems.
void GemUpgradeCard(SceneKit& k, GameObject* list, UiPlace at, const char* prefix, const char* title, const char* icon,
                    const char* effect, int price) {
    std::string p = prefix;
    GameObject* card = Card(k, p + "Card", list, at, {332, 336}, Colour::White(), false);
    Icon(k, p + "Icon", card, ElementPoint{-104, -114}, 78, icon);
    k.Label(p + "Title", card, ElementPoint{38, -114}, {200, 50}, title, 30, kGold, TextAlign::Left);
    k.Label(p + "Level", card, ElementPoint{0, -58}, {300, 44}, "lvl 0", 30, kSoft);
    k.Label(p + "Text", card, ElementPoint{0, -16}, {316, 44}, effect, 25, kInk);
    Gauge(k, p + "Bar", card, ElementPoint{0, 30}, {270, 28}, Colour::Hex(0x6fd6ff));
    k.Req(p + "Bar1")->GetComponent<UIImage>()->SetFillAmount(0);
    GameObject* buy = k.ButtonObject(p + "Button", card, ElementPoint{0, 104}, {250, 96}, "button/blue");
    Icon(k, p + "Gems", buy, ElementPoint{-52, -4}, 50, "icon/gem");
    k.Label(p + "Price", buy, ElementPoint{22, -6}, {120, 56}, std::to_string(price), 40, kInk);
}

/// The mark of a page's own tab: a gold frame around it (the tabs are drawn over the pages).
void TabMark(SceneKit& k, GameObject* page, const std::string& name, int column) {
    GameObject* frame = k.Panel(name, page, InPanel(kColumns[column], kTabsY), {258, 172}, "button/grey", kGold, false);
    frame->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("button/grey", 40);
}
}  // namespace

// [SECTION] main screen --------------------------------------------------------------------------

void BuildMainScreen(SceneKit& k) {
    // What the menus switch: the in-game interface goes while a menu or the prestige screen is
    // up; the field and the balances stay with the menu and go with the prestige screen.
    GameObject* inGameUI = k.Object("InGameUI");
    k.Req("CanvasJeu")->SetParent(inGameUI);
    k.Req("CanvasAccueil")->SetParent(inGameUI);
    GameObject* balances = k.Canvas("CanvasBalances", 1);
    balances->SetParent(k.Req("InGame"));

    // Coins and gems, with the income per second under the coins.
    struct Pill { const char* name; const char* icon; float x; };
    for (const Pill& p : {Pill{"CoinsCount", "icon/coin", 290}, Pill{"GemsCount", "icon/gem", 790}}) {
        GameObject* pill = k.Panel(std::string(p.name) + "Pill", balances, {p.x, 228}, {400, 86}, "gauge/back",
                                   Colour::White(), false);
        pill->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
        Icon(k, std::string(p.name) + "Icon", pill, ElementPoint{-188, 0}, 104, p.icon);
        k.Label(p.name, pill, ElementPoint{22, -2}, {320, 80}, "0", 52, kInk);
    }
    GameObject* autoCoin = k.Panel("AutoCoin", balances, {290, 308}, {390, 56}, "gauge/back", Colour::White(), false);
    autoCoin->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
    Icon(k, "AutoCoinIcon", autoCoin, ElementPoint{-166, 0}, 46, "icon/coin");
    k.Label("AutoCount", autoCoin, ElementPoint{-28, -2}, {226, 50}, "+ 1", 32, kGold, TextAlign::Right);
    k.Label("AutoCountUnit", autoCoin, ElementPoint{142, 0}, {96, 50}, "/ sec", 26, kSoft, TextAlign::Left);

    // The menu bar along the bottom of the main screen (the bonus buttons take its place in a run).
    GameObject* iface = k.Req("Interface");
    struct Entry { const char* name; const char* sprite; const char* icon; const char* caption; const char* iconName; };
    const Entry entries[] = {{"UpgradeButton", "button/green", "icon/upgrade", "UPGRADE", ""},
                             {"BallsButton", "button/blue", "ball/collect/0", "BALLS", "GameBallImage"},
                             {"ShopButton", "button/blue", "icon/chest", "SHOP", ""},
                             {"PrestigeButton", "button/orange", "icon/star", "PRESTIGE", ""}};
    for (int i = 0; i < 4; ++i)
        IconButton(k, entries[i].name, iface, {kColumns[i], kMenuBarY}, {236, 176}, entries[i].sprite, entries[i].icon,
                   entries[i].caption, entries[i].iconName);
    // On the bottom edge of any screen, however tall.
    iface->AddComponent<AnchorToBottom>();

    // The level prompts for a prestige sit above the menu bar, with the menu.
    GameObject* menu = k.Req("Menu");
    for (const char* name : {"PassPrestige0", "PassPrestige1"}) {
        GameObject* prompt = k.Req(name);
        prompt->SetParent(menu);
        prompt->SetLocalPosition({0, 960 - 1660.f, 0});
        prompt->AddComponent<Animator>()->clip = Pulse((std::string(name) + "Pulse").c_str());
    }

    // The main screen's offers: the chests (shown through the tutorial) and the contest, whose
    // button comes with its screen.
    GameObject* popups = k.Req("CanvasPopups");
    GameObject* chest = k.Object("CHEST", popups);
    for (const char* name : {"LoseBonusChest", "VideoChest", "FreeChest"}) k.Req(name)->SetParent(chest);
    k.Object("WIN", popups);

    // Lesson 4 begins here: a pointer at the upgrade button, the other menus and the bonuses out
    // of reach; the field and its start prompt stay free.
    // With the menu bar, so a run started instead takes them away.
    GameObject* lesson = k.Object("Tap4", menu);
    Hand(k, "Tap4Hand", lesson, {kColumns[0] + 20, kMenuBarY + 66})->AddComponent<AnchorToBottom>();
    k.Label("TextUpgrade", lesson, {540, 630}, {960, 140}, "Upgrade your ball", 54, kInk);
    lesson->SetActive(false);
    // The cover goes with the menu bar (so not over the panel's tabs) and stays until the
    // tutorial ends.
    GameObject* cover = k.Object("UnclickableTuto", menu);
    float left = kColumns[1] - 130;
    k.Cover("UnclickableMenu", cover, {(left + 1080) / 2, 1800}, {1080 - left, 240}, 0);
    cover->AddComponent<AnchorToBottom>();   // with the menu bar
    cover->SetActive(false);

    // The start prompt's own pointer, for the end of the tutorial: it goes with the prompt.
    GameObject* startHand = Hand(k, "TapStart", k.Req("StartGameShow"), ElementPoint{0, 330});
    startHand->SetActive(false);
}

// [SECTION] menu panel --------------------------------------------------------------------------

void BuildMenuPanel(SceneKit& k) {
    GameObject* canvas = k.Canvas("CanvasMenu", 3);
    // The anchor puts the panel's open height (150) where its top is menu_panel::kTop down the screen.
    GameObject* anchor = k.Object("MenuAnchor", canvas, {0, 960 - menu_panel::kCentre - MenuManager::kPanelOpenY});
    // Its tabs are the menu bar's buttons: on a screen taller than 9:16 both keep to the bottom edge.
    anchor->AddComponent<AnchorToBottom>();
    GameObject* panel = Card(k, "menuUpgrade", anchor, {0, 0}, menu_panel::kSize);
    panel->SetLocalPosition({0, MenuManager::kPanelClosedY, 0});

    // A tap above the panel closes it, like its cross.
    GameObject* outside = k.ButtonObject("MenuOutside", panel, InPanel(540, menu_panel::kTop / 2), {1080, menu_panel::kTop}, "white");
    outside->GetComponent<UIImage>()->color = Colour::Clear();

    // The pages first: the header and the tabs are drawn over them.
    GameObject* upgrade = k.Object("PanelUpgrade", panel);
    GameObject* scroll = k.Panel("ScrollPanel", upgrade, InPanel(540, 1340), {1050, 800}, "white", Colour::Clear(), true);
    auto* scrollPanel = scroll->AddComponent<ScrollPanel>();
    GameObject* list = k.Object("UpgradeList", scroll);
    scrollPanel->content = list;
    scrollPanel->contentHeight = 800;   // the whole page fits; a longer one scrolls
    CoinUpgradeCard(k, list, 1056 - 1340, {"BallCard", "BALL POWER", "BallImage", "ball/collect/0", "Ball"}, "20.00 of attack");
    CoinUpgradeCard(k, list, 1280 - 1340, {"ScieCard", "SAW INCOME", "ScieImage", "saw/0", "Scie"}, "+ 1 coins per second");
    k.Req("ScieUpgradeCost")->GetComponent<TextLabel>()->SetText("500");
    GemUpgradeCard(k, list, ElementPoint{200 - 540, 1570 - 1340}, "Eclair", "LIGHTNING", "icon/lightning", "- 25% life of bars", EclairUpgrade::kDefaultCost);
    GemUpgradeCard(k, list, ElementPoint{540 - 540, 1570 - 1340}, "Frozen", "FREEZE", "icon/snowflake", "7 seconds of frozen", FrozenUpgrade::kDefaultCost);
    GemUpgradeCard(k, list, ElementPoint{880 - 540, 1570 - 1340}, "Force", "POWER", "icon/force", "x5 attack", ForceUpgrade::kDefaultCost);
    TabMark(k, upgrade, "UpgradeTab", 0);
    upgrade->SetActive(false);

    // The balls page's content has a file of its own (BallsContent.cpp).
    GameObject* balls = k.Object("PanelBall", panel);
    TabMark(k, balls, "BallsTab", 1);
    balls->SetActive(false);

    GameObject* shop = k.Object("PanelShop", panel);
    BuildShopPage(k, shop);   // the chests and the boost video, with the rewards
    TabMark(k, shop, "ShopTab", 2);
    shop->SetActive(false);

    // Header: the page's title and the cross.
    k.Label("TitreMenu", panel, InPanel(540, menu_panel::kTop + 66), {760, 90}, "CHARACTER UPGRADE", 58, kGold);
    GameObject* cross = k.ButtonObject("CroixMenu", panel, InPanel(995, menu_panel::kTop + 66), {104, 104}, "icon/close");
    cross->GetComponent<UIImage>()->sprite = k.lib.SpriteOf("icon/close");

    // The tabs switch pages while the panel is open.
    const char* tabs[][4] = {{"TabUpgrade", "button/green", "icon/upgrade", "UPGRADE"},
                             {"TabBalls", "button/blue", "ball/collect/0", "BALLS"},
                             {"TabShop", "button/blue", "icon/chest", "SHOP"},
                             {"TabPrestige", "button/orange", "icon/star", "PRESTIGE"}};
    for (int i = 0; i < 4; ++i)
        IconButton(k, tabs[i][0], panel, InPanel(kColumns[i], kTabsY), {236, menu_panel::kTabHeight}, tabs[i][1], tabs[i][2], tabs[i][3]);

    // The upgrade lesson: the rest of the panel is dimmed and out of reach (the prestige tab
    // until the ball has its new skin), with a pointer and a line for each step.
    GameObject* stop = k.Object("Stop5", panel);
    Dim(k, "Stop5Outside", stop, InPanel(540, menu_panel::kTop / 2), {1080, menu_panel::kTop}, 0);
    Dim(k, "Stop5Cards", stop, InPanel(540, 1457), {1060, 570});
    Dim(k, "Stop5Tabs", stop, InPanel((kColumns[0] + kColumns[2]) / 2, kTabsY), {kColumns[2] - kColumns[0] + 250, 164});
    Dim(k, "PrestigeTabBlock", stop, InPanel(kColumns[3], kTabsY), {250, 164});
    stop->SetActive(false);

    GameObject* buyBall = k.Object("TapBuyBall", panel);
    // At the button's lower right corner: the price it points at stays in sight.
    Hand(k, "TapBuyBallHand", buyBall, InPanel(1000, 1186));
    k.Label("TextFillBar", buyBall, InPanel(540, 745), {1000, 120}, "Fill the bar for a new ball!", 50, kInk);
    buyBall->SetActive(false);
    GameObject* toPrestige = k.Object("TapPrestigeTab", panel);
    Hand(k, "TapPrestigeTabHand", toPrestige, InPanel(kColumns[3] + 20, kTabsY + 62));
    GameObject* line = k.Label("TextPrestigeTab", toPrestige, InPanel(540, 745), {1000, 120}, "New ball! Now try a prestige", 50, kGold);
    line->SetActive(false);
    toPrestige->SetActive(false);

    panel->SetActive(false);
}

// [SECTION] wiring --------------------------------------------------------------------------------

namespace {
template <class T> T* On(SceneKit& k, const char* holder, const char* name) {
    return k.Object(name, k.Req(holder))->AddComponent<T>();
}

void WireBonusUpgrade(SceneKit& k, BonusUpgrade* u, const std::string& p, int cost) {
    u->cost = cost;
    u->Level = k.Req<TextLabel>(p + "Level");
    u->mainText = k.Req<TextLabel>(p + "Text");
    u->Button = k.Req<Button>(p + "Button");
    u->LevelBar = k.Req<UIImage>(p + "Bar1");
    u->LevelBar1 = k.Req(p + "Bar");
    u->Gems = k.Req(p + "Gems");
    u->TextButton = k.Req(p + "Price");
    k.OnClick(p + "Button", *u, "Buy", Click::Silent);
    auto* look = k.Req(p + "Button")->AddComponent<AffordLook>();
    look->price = float(cost);
    look->balanceKey = "gemsCount";
}
}  // namespace

void WireMenus(SceneKit& k) {
    auto* mm = k.Object("MenuManager")->AddComponent<MenuManager>();
    mm->Tap = {k.Req("Tap4"), k.Req("TapBuyBall"), k.Req("TapPrestigeTab"), k.Req("TapReset"), k.Req("TapStart")};
    mm->BackP = k.Req("BackP");
    mm->Stop4 = k.Req("Stop4");
    mm->Stop5 = k.Req("Stop5");
    mm->BoostButton = k.Req("BoostButton");
    mm->FREEGEMS = k.Req("FreeGems");
    mm->CHEST = k.Req("CHEST");
    mm->WIN = k.Req("WIN");
    mm->menuUpgrade = k.Req("menuUpgrade");
    mm->InGame = k.Req("InGame");
    mm->startGame = k.Req("StartGame");
    mm->InGameUI = k.Req("InGameUI");
    mm->PanelUpgrade = k.Req("PanelUpgrade");
    mm->PanelBall = k.Req("PanelBall");
    mm->PanelShop = k.Req("PanelShop");
    mm->BackGround = k.Req("Background");
    mm->PrestigeInter = k.Req("PrestigeInter");
    mm->SousPrestiges = k.Req("SousPrestiges");
    mm->PrestigesNumber = k.Req("PrestigesNumber");
    mm->Player = k.Req("Player");
    mm->AutoCoin = k.Req("AutoCoin");
    for (int i = 0; i < 10; ++i) mm->Etoiles.push_back(k.Req("Etoile" + std::to_string(i)));
    // The bonus buttons carry the stars' component too: the menus restart it with the stars'.
    for (const char* name : {"BonusEclair", "BonusFrozen", "BonusForce", "BonusX2"}) k.Req(name)->AddComponent<EtoileManager>();

    k.OnClick("UpgradeButton", *mm, "Upgrade", Click::Sound);
    k.OnClick("BallsButton", *mm, "Ball", Click::Sound);
    k.OnClick("ShopButton", *mm, "Shop", Click::Sound);
    k.OnClick("PrestigeButton", *mm, "Prestiges", Click::Sound);
    k.OnClick("TabUpgrade", *mm, "Upgrade", Click::Sound);
    k.OnClick("TabBalls", *mm, "Ball", Click::Sound);
    k.OnClick("TabShop", *mm, "Shop", Click::Sound);
    k.OnClick("TabPrestige", *mm, "Prestiges", Click::Sound);
    k.OnClick("CroixMenu", *mm, "Back", Click::Sound);
    k.OnClick("MenuOutside", *mm, "Back", Click::Silent);
    k.OnClick("BackP", *mm, "BackPrestige", Click::Sound);
    // Leaving the prestige screen ends the tutorial: the upgrade lesson's cover over the menu
    // bar goes with it, or the Prestige button would stay out of reach until the next load. And
    // the level plan takes over at once: the tutorial's reset stored level 1, and the field and
    // the level counter (still at the lesson's level 4) are laid out for it, as a reset after
    // the tutorial does.
    GameObject* lessonCover = k.Req("UnclickableTuto");
    LevelManager* plan = k.Req("Main Camera")->GetComponent<LevelManager>();
    k.Req<Button>("BackP")->AddListener("UnclickableTuto.Hide", [lessonCover, plan] {
        bool lessonEnds = lessonCover->activeSelf();
        lessonCover->SetActive(false);
        if (lessonEnds && plan) plan->Awake();
    });
    k.ClickSound("SettingsButton");

    // The balances and the income, on their labels.
    k.Req("CoinsCount")->AddComponent<CoinsCounter>()->uiText = k.Req<TextLabel>("CoinsCount");
    k.Req("GemsCount")->AddComponent<GemsCounter>()->uiText = k.Req<TextLabel>("GemsCount");
    // The welcome-back panel comes with its own screen: until then the income label only.
    k.Req("AutoCoin")->AddComponent<AutoCounter>()->uiText = k.Req<TextLabel>("AutoCount");

    // The upgrade panels run from the scene's start, whether the menu was opened or not: the
    // level pass pays with the prices they store.
    k.Object("Upgrades");
    auto* ball = On<BallUpgrade>(k, "Upgrades", "BallUpgrade");
    ball->Tap = {k.Req("TapBuyBall"), k.Req("TapPrestigeTab"), k.Req("PrestigeTabBlock"), k.Req("TextPrestigeTab")};
    ball->Button = k.Req<Button>("BallUpgradeButton");
    ball->BallImage = k.Req("BallImage");
    ball->BallImageMenu = k.Req("GameBallImage");
    ball->uiText = k.Req<TextLabel>("BallEffect");
    ball->Level = k.Req<TextLabel>("BallLevel");
    ball->Cost = k.Req<TextLabel>("BallUpgradeCost");
    ball->LevelBar = k.Req<UIImage>("BallUpgradeBar1");
    ball->LevelBar1 = k.Req("BallUpgradeBar");
    ball->TextButton = k.Req("BallUpgradeText");
    ball->Coin = k.Req("BallUpgradeCoin");
    for (int i = 0; i < 19; ++i) ball->Balls.push_back(k.lib.SpriteOf("ball/upgrade/" + std::to_string(i)));
    k.OnClick("BallUpgradeButton", *ball, "Buy", Click::Silent);
    k.Req("BallUpgradeButton")->AddComponent<AffordLook>()->priceKey = "costBall";

    auto* saw = On<ScieUpgrade>(k, "Upgrades", "ScieUpgrade");
    saw->Button = k.Req<Button>("ScieUpgradeButton");
    saw->uiText = k.Req<TextLabel>("ScieEffect");
    saw->Level = k.Req<TextLabel>("ScieLevel");
    saw->Cost = k.Req<TextLabel>("ScieUpgradeCost");
    saw->LevelBar = k.Req<UIImage>("ScieUpgradeBar1");
    saw->LevelBar1 = k.Req("ScieUpgradeBar");
    saw->TextButton = k.Req("ScieUpgradeText");
    saw->Coin = k.Req("ScieUpgradeCoin");
    saw->ScieImage = k.Req("ScieImage");
    for (int i = 0; i < 10; ++i) saw->Scies.push_back(k.lib.SpriteOf("saw/" + std::to_string(i)));
    saw->scieB = k.Req("SciesBas");
    saw->scieG = k.Req("SciesHautG");
    saw->scieD = k.Req("SciesHautD");
    k.OnClick("ScieUpgradeButton", *saw, "Buy", Click::Silent);
    k.Req("ScieUpgradeButton")->AddComponent<AffordLook>()->priceKey = "costScie";

    WireBonusUpgrade(k, On<EclairUpgrade>(k, "Upgrades", "EclairUpgrade"), "Eclair", EclairUpgrade::kDefaultCost);
    WireBonusUpgrade(k, On<FrozenUpgrade>(k, "Upgrades", "FrozenUpgrade"), "Frozen", FrozenUpgrade::kDefaultCost);
    WireBonusUpgrade(k, On<ForceUpgrade>(k, "Upgrades", "ForceUpgrade"), "Force", ForceUpgrade::kDefaultCost);
}
