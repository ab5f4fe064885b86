// The balls page of the menu panel: the 20 collectable balls and the upgrade ball, each a card
// that puts its ball in play, with the offer that unlocks it while it is locked. Positions are
// reference pixels; the cards are given from the centre of the page's scrolling view.
//
// A card is the ball's button (SelectBall) with its bought marker inside (a star in its corner),
// and over it, while the ball is locked, its not-bought marker: a dark cover that keeps the
// button out of reach and carries the lock and the offer's button (BallsManager) with its
// progress. The last card is the upgrade ball, revealed once all 20 are collected.
//
// [SECTION] the balls      names and offers
// [SECTION] page           hint, scrolling view, cards, the last ball
// [SECTION] wiring         SelectBall on every card, BallsManager on every offer
#include <array>
#include <string>
#include "content/SceneKit.h"
#include "content/game/GameScene.h"
#include "content/game/MenuPanelLayout.h"
#include "content/game/UiPieces.h"
#include "core/InstallSettings.h"
#include "play/Inisialisation.h"
#include "upgrades/BallsManager.h"
#include "upgrades/SelectBall.h"

using namespace ui;

namespace {
// [SECTION] the balls ---------------------------------------------------------------------------

enum class OfferKind { Videos, Friends, Page };

struct BallEntry {
    const char* name;
    OfferKind kind;
    int needed;   // videos or shares; 0 for the page
};

// Collectable ball i wears "ball/collect/i"; the first one is ball number -1, the others their
// own number. Targets grow along the page; a share is worth more than a video.
constexpr std::array<BallEntry, 20> kBalls{{
    {"CLASSIC", OfferKind::Page, 0},     {"ORANGE", OfferKind::Videos, 1},   {"MELON", OfferKind::Videos, 2},
    {"PLANET", OfferKind::Friends, 1},   {"EYEBALL", OfferKind::Videos, 3},  {"FOOTBALL", OfferKind::Videos, 3},
    {"BASKET", OfferKind::Friends, 2},   {"TENNIS", OfferKind::Videos, 4},   {"EIGHT", OfferKind::Videos, 5},
    {"EARTH", OfferKind::Friends, 3},    {"MOON", OfferKind::Videos, 5},     {"SMILEY", OfferKind::Videos, 6},
    {"BEACH", OfferKind::Friends, 4},    {"LOLLIPOP", OfferKind::Videos, 7}, {"COOKIE", OfferKind::Videos, 8},
    {"DISCO", OfferKind::Friends, 5},    {"SUN", OfferKind::Videos, 10},     {"PANDA", OfferKind::Videos, 12},
    {"BOWLING", OfferKind::Friends, 6},  {"GALAXY", OfferKind::Videos, 15},
}};
constexpr int kLastBall = SelectBall::kUpgradeBall;

// [SECTION] page --------------------------------------------------------------------------------

// The page lies between the panel's header (its top at menu_panel::kTop, 820) and its tabs (from
// menu_panel::kTabsTop, 1763).
constexpr float kHintY = 972;
constexpr float kViewTop = 1004, kViewBottom = 1750;
constexpr Vector2 kView{1050, kViewBottom - kViewTop};
constexpr float kViewCentre = (kViewTop + kViewBottom) / 2;

constexpr int kColumns = 4;
constexpr Vector2 kCard{246, 246};
constexpr float kGap = 10;
constexpr Vector2 kLastCard{kColumns * kCard.x + (kColumns - 1) * kGap, 220};
constexpr float kMargin = 12;   // above the first row and below the last card
constexpr float kContentHeight =
    kMargin + 5 * kCard.y + 4 * kGap + kGap + kLastCard.y + kMargin;   // 5 rows of balls, then the last ball

/// Where card `i` of the grid goes, from the view's centre.
ElementPoint CardAt(int i) {
    int row = i / kColumns, column = i % kColumns;
    float left = -kLastCard.x / 2 + kCard.x / 2;
    return {left + float(column) * (kCard.x + kGap), -kView.y / 2 + kMargin + kCard.y / 2 + float(row) * (kCard.y + kGap)};
}

const Colour kCardTint = Colour::Hex(0xe9e4ff);
const Colour kLocked{0.05f, 0.03f, 0.14f, 0.62f};
/// The last ball's frame while it is still a secret.
const Colour kSecret{0.22f, 0.2f, 0.32f, 1};

GameObject* CardButton(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, Vector2 size) {
    GameObject* b = k.ButtonObject(name, parent, at, size, "panel");
    auto* image = b->GetComponent<UIImage>();
    image->sprite = k.lib.SlicedSprite("panel", 60);
    image->color = kCardTint;
    return b;
}

GameObject* LockedCover(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, Vector2 size) {
    GameObject* cover = k.Panel(name, parent, at, size, "panel", kLocked, true);
    cover->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("panel", 60);
    return cover;
}

// One collectable ball: its button, its glow once bought, its cover and offer while locked.
void BallCard(SceneKit& k, GameObject* list, int i) {
    const BallEntry& ball = kBalls[size_t(i)];
    const std::string n = std::to_string(i);
    ElementPoint at = CardAt(i);
    GameObject* button = CardButton(k, "Ball" + n, list, at, kCard);
    Icon(k, "BallPicture" + n, button, ElementPoint{0, -26}, 150, "ball/collect/" + n);
    // Where the lock was, a star says the ball is the player's.
    Icon(k, "Achete" + n, button, ElementPoint{-88, -88}, 54, "icon/star")->SetActive(false);
    k.Label("BallName" + n, button, ElementPoint{0, 84}, {230, 44}, ball.name, 30, kInk);

    GameObject* cover = LockedCover(k, "NonAchete" + n, list, at, kCard);
    Icon(k, "Lock" + n, cover, ElementPoint{-88, -88}, 54, "icon/lock");
    struct Look { const char* sprite; const char* icon; };
    Look look = ball.kind == OfferKind::Videos    ? Look{"button/green", "icon/video"}
                : ball.kind == OfferKind::Friends ? Look{"button/blue", "icon/share"}
                                                  : Look{"button/orange", ""};
    GameObject* offer = k.ButtonObject("Offer" + n, cover, ElementPoint{0, 78}, {214, 76}, look.sprite);
    if (*look.icon) {
        Icon(k, "OfferIcon" + n, offer, ElementPoint{-60, -3}, 50, look.icon);
        k.Label("Progress" + n, offer, ElementPoint{26, -3}, {130, 56}, "0/" + std::to_string(ball.needed), 36, kInk);
    } else {
        k.Label("Progress" + n, offer, ElementPoint{0, -3}, {200, 56}, "LIKE US", 34, kInk);
    }
}

// The upgrade ball: the skin the ball upgrade has reached, a secret until the collection is full.
void LastBallCard(SceneKit& k, GameObject* list) {
    const std::string n = std::to_string(kLastBall);
    ElementPoint at{0, CardAt(19).y + kCard.y / 2 + kGap + kLastCard.y / 2};
    GameObject* button = CardButton(k, "Ball" + n, list, at, kLastCard);
    GameObject* frame = Icon(k, "DerniereBalle", button, ElementPoint{-380, 0}, 188, "gauge/round-back");
    frame->GetComponent<UIImage>()->color = kSecret;
    Icon(k, "BalleImage", button, ElementPoint{-380, 0}, 150, "ball/collect/0");
    Icon(k, "Achete" + n, button, ElementPoint{-464, -72}, 64, "icon/star")->SetActive(false);
    k.Label("LastBallTitle", button, ElementPoint{90, -52}, {680, 60}, "UPGRADE BALL", 44, kGold, TextAlign::Left);
    k.Label("LastBallLine", button, ElementPoint{90, -2}, {680, 46}, "Your ball in every skin it earns", 32, kSoft, TextAlign::Left);

    GameObject* cover = LockedCover(k, "NonAchete" + n, list, at, kLastCard);
    Icon(k, "Lock" + n, cover, ElementPoint{-380, 0}, 84, "icon/lock");
    k.Label("LastBallLocked", cover, ElementPoint{90, 58}, {680, 44}, "Collect all 20 balls to unlock", 30, kInk, TextAlign::Left);
}
}  // namespace

void BuildBallsPage(SceneKit& k) {
    GameObject* page = k.Req("PanelBall");
    auto inPage = [](float y) { return ElementPoint{0, y - menu_panel::kCentre}; };
    k.Label("BallsHint", page, inPage(kHintY), {1000, 52}, "Tap a ball to play with it", 34, kSoft);

    // The view scrolls the cards; a drag anywhere on it, cards included, moves them.
    GameObject* view = k.Panel("BallsScroll", page, inPage(kViewCentre), kView, "white", Colour::Clear(), true);
    auto* scroll = view->AddComponent<ScrollPanel>();
    GameObject* list = k.Object("BallsList", view);
    scroll->content = list;
    scroll->contentHeight = kContentHeight;
    for (int i = 0; i < int(kBalls.size()); ++i) BallCard(k, list, i);
    LastBallCard(k, list);
}

// [SECTION] wiring --------------------------------------------------------------------------------

void WireBallsPage(SceneKit& k, const InstallSettings& settings) {
    std::vector<GameObject*> buttons, bought, locked;
    for (int i = 0; i <= kLastBall; ++i) {
        buttons.push_back(k.Req("Ball" + std::to_string(i)));
        bought.push_back(k.Req("Achete" + std::to_string(i)));
        locked.push_back(k.Req("NonAchete" + std::to_string(i)));
    }
    std::vector<const Sprite*> sprites;
    for (int i = 0; i < int(kBalls.size()); ++i) sprites.push_back(k.lib.SpriteOf("ball/collect/" + std::to_string(i)));

    for (int i = 0; i <= kLastBall; ++i) {
        auto* select = buttons[size_t(i)]->AddComponent<SelectBall>();
        select->Balls = sprites;
        select->Boutons = buttons;
        select->Acheté = bought;
        select->NonAcheté = locked[kLastBall];
        select->index = i == 0 ? -1 : i;
        k.Req<Button>("Ball" + std::to_string(i))->AddListener("SelectBall.Select", [select] { select->Select(); });
        ClickSound(k, buttons[size_t(i)]);
    }

    const std::vector<GameObject*> offersBought(bought.begin(), bought.begin() + kLastBall);
    const std::vector<GameObject*> offersLocked(locked.begin(), locked.begin() + kLastBall);
    for (int i = 0; i < int(kBalls.size()); ++i) {
        const BallEntry& ball = kBalls[size_t(i)];
        const std::string n = std::to_string(i);
        GameObject* offer = k.Req("Offer" + n);
        auto* m = offer->AddComponent<BallsManager>();
        m->index = i;
        m->Achete = offersBought;
        m->NonAchete = offersLocked;
        m->uiText = k.Req<TextLabel>("Progress" + n);
        m->image = sprites[size_t(i)];
        m->facebookPage = settings.facebookPage;
        m->gameId = settings.videoGameId;
        m->videos = ball.kind == OfferKind::Videos ? ball.needed : -1;
        m->amis = ball.kind == OfferKind::Friends ? ball.needed : 0;
        m->amisBool = ball.kind == OfferKind::Friends;
        // A video offer's button is wired by the offer itself when it starts.
        if (ball.kind == OfferKind::Friends) k.Req<Button>("Offer" + n)->AddListener("BallsManager.Share", [m] { m->Share(); });
        if (ball.kind == OfferKind::Page) k.Req<Button>("Offer" + n)->AddListener("BallsManager.Facebook", [m] { m->Facebook(); });
        ClickSound(k, offer);
    }

    // The start-up configuration dresses the upgrade ball's picture with the other two.
    k.Req("Main Camera")->GetComponent<Inisialisation>()->BalleImage = k.Req("BalleImage");
}
