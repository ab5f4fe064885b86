#include "automation/Autoplay.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>
#include "automation/ConsoleClock.h"
#include "app/Game.h"
#include "automation/PlayerModel.h"
#include "automation/PlayersBench.h"
#include "app/StopSignals.h"
#include "content/game/FieldLayout.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/AlertOverlay.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "play/MoveScript.h"
#include "play/PlayerController.h"
#include "ui/MenuManager.h"
#include "upgrades/BallUpgrade.h"
#include "upgrades/BallsManager.h"
#include "upgrades/EclairUpgrade.h"
#include "upgrades/ForceUpgrade.h"
#include "upgrades/FrozenUpgrade.h"
#include "upgrades/SelectBall.h"
#include "upgrades/ScieUpgrade.h"

// The player's hands: a press is a pointer down at a button's centre, then up a frame later,
// exactly as a finger would do it (so covers block it too); a swipe moves the finger a step a frame.
class Autoplayer::Hands {
public:
    explicit Hands(Game& g) : m_game(g) {}

    /// A finger is down, or was lifted for this frame: its click has not reached the game yet.
    bool Busy() const { return !m_queue.empty() || m_liftedAt == m_game.engine().frameCount(); }

    /// Presses the first active, interactable button with a listener of that name that a finger
    /// at its centre would reach (not covered, not scrolled out of its panel's view).
    bool Press(const std::string& handler) {
        if (!m_queue.empty()) return false;
        for (GameObject* o : m_game.engine().objects())
            if (Pressable(o, handler)) return Down(UiSystem::ReferenceCentre(*o));
        return false;
    }

    /// Presses the button on that object.
    bool PressOn(GameObject* o, const std::string& handler) {
        if (!m_queue.empty() || !o || !Pressable(o, handler)) return false;
        return Down(UiSystem::ReferenceCentre(*o));
    }

    bool Pressable(GameObject* o, const std::string& handler) {
        if (!o->activeInHierarchy()) return false;
        auto* b = o->GetComponent<Button>();
        if (!b || !b->interactable || !b->HasListener(handler)) return false;
        Engine& e = m_game.engine();
        return e.ui().HandlerAt(e, UiSystem::ReferenceCentre(*o)) == o;
    }

    /// A tap at a reference point (origin top left).
    void Tap(ReferencePoint ref) {
        if (m_queue.empty()) Down(ref);
    }

    /// A drag from one point to another, a step a frame, then the finger lifted.
    void Swipe(ReferencePoint from, ReferencePoint to, int steps) {
        if (!m_queue.empty()) return;
        Down(from);
        m_queue.clear();
        const Letterbox& lb = m_game.engine().input().letterbox();
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            m_queue.push_back({false, lb.ToScreen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t})});
        }
        m_queue.push_back({true, lb.ToScreen(to)});
    }

    /// Call once per frame before the frame runs.
    void BeforeFrame() {
        Engine& e = m_game.engine();
        if (m_queue.empty() || m_downFrame >= e.frameCount()) return;
        Step step = m_queue.front();
        m_queue.erase(m_queue.begin());
        if (step.up) {
            e.input().PointerUp(0, step.at);
            m_liftedAt = e.frameCount();
        } else {
            e.input().PointerMove(0, step.at);
        }
    }

    /// A new launch: its engine has never seen the finger.
    void Lift() {
        m_queue.clear();
        m_liftedAt = -1;
        m_downFrame = 0;
    }

private:
    struct Step { bool up; ScreenPoint at; };
    bool Down(ReferencePoint ref) {
        Engine& e = m_game.engine();
        ScreenPoint at = e.input().letterbox().ToScreen(ref);
        e.input().PointerDown(0, at);
        m_queue.push_back({true, at});
        m_downFrame = e.frameCount() + 1;
        return true;
    }
    Game& m_game;
    std::vector<Step> m_queue;
    int64_t m_downFrame = 0;
    int64_t m_liftedAt = -1;
};

namespace {
bool Active(Engine& e, const char* name) {
    GameObject* o = e.registry().FindActive(name);
    return o != nullptr;
}

MenuManager* Menus(Engine& e) {
    GameObject* o = e.registry().FindActive("MenuManager");
    return o ? o->GetComponent<MenuManager>() : nullptr;
}

constexpr const char* kBuyBall = "BallUpgrade.Buy";
constexpr int kLastLevel = 60;
// Points for the prestige level after each (levels 1 to 4).
constexpr int kPrestigePrice[] = {0, 1, 25, 100, 500};
// Play on one level after which it is given back for a reset that pays.
constexpr long kStuckFrames = 10 * 60 * 60;
// Frames a dialog takes to pop up and stand still.
constexpr long kDialogSettleFrames = 45;
constexpr const char* kBuySaw = "ScieUpgrade.Buy";

// -- Reading the flight ahead -----------------------------------------------------------------
// Every contact puts the ball to rest and gives it a fixed push, so its path between taps is
// known: the hands foresee it, a fixed step at a time, bounces included, and tap when a tap
// sends the ball into a standing top bar, or away from a saw it is heading for.

struct FieldAhead {
    Vector2 gravity;
    PlayerController* ball = nullptr;
    Vector2 tap;                       // velocity a tap adds
    struct Bar { float left, right; Vector2 push; };
    std::vector<Bar> topBars;
    bool bottomBar = false;
    // A saw rides its wall by its animator's clip: where it will be is known.
    struct Saw {
        Vector2 now;
        const AnimationTrack* track = nullptr;   // its ride, when it rides
        bool alongX = false;
        float clipTime = 0, speed = 0, length = 1;
        bool loop = true;
        float parentOffset = 0;
        Vector2 At(float t) const {
            if (!track || speed == 0) return now;
            float ct = clipTime + t * speed;
            if (loop && length > 0) ct = std::fmod(ct, length);
            float v = parentOffset + track->Sample(ct);
            return alongX ? Vector2{v, now.y} : Vector2{now.x, v};
        }
    };
    std::vector<Saw> saws;
};

constexpr float kStep = Time::fixedDeltaTime;
constexpr float kSawReach = field::kSawRadius + field::kBallRadius + 0.18f;
constexpr float kAfterHit = 0.8f;     // seconds of the fall after a hit that must be safe
constexpr int kAimlessFrames = 90;    // frames without a way to a bar before a tap to change the loop

FieldAhead ReadField(Engine& e, GameObject& ballObject, Rigidbody2D& rb) {
    FieldAhead f;
    f.gravity = e.physics().gravity() * rb.gravityScale();
    f.ball = ballObject.GetComponent<PlayerController>();
    if (auto* move = ballObject.GetComponent<MoveScript>()) f.tap = move->forcesautG * (kStep / rb.def.mass);
    for (const char* name : {"BarreHautG", "BarreHautD"})
        if (GameObject* bar = e.registry().FindActive(name)) {
            float half = 1;
            if (auto* box = bar->GetComponent<BoxCollider2D>()) half = box->size.x / 2;
            float x = bar->position().x;
            Vector2 push = std::string_view(name) == "BarreHautG" ? f.ball->ForceBarreHautG : f.ball->ForceBarreHautD;
            f.topBars.push_back({x - half - field::kBallRadius, x + half + field::kBallRadius, push});
        }
    f.bottomBar = e.registry().FindActive("BarreBas1") != nullptr;
    for (GameObject* saw : e.registry().AllWithTag("Scie")) {
        if (!saw->activeInHierarchy()) continue;
        FieldAhead::Saw w;
        w.now = saw->position().xy();
        auto* anim = saw->GetComponent<Animator>();
        if (anim && anim->isActiveAndEnabled() && anim->clip) {
            for (const AnimationTrack& tr : anim->clip->tracks)
                if (tr.path.empty() && (tr.property == AnimatedProperty::PositionY || tr.property == AnimatedProperty::PositionX)) {
                    w.track = &tr;
                    w.alongX = tr.property == AnimatedProperty::PositionX;
                }
            w.clipTime = anim->clipTime();
            w.speed = anim->speed;
            w.length = anim->clip->length;
            w.loop = anim->clip->loop;
            if (GameObject* parent = saw->parent()) w.parentOffset = w.alongX ? parent->position().x : parent->position().y;
        }
        f.saws.push_back(w);
    }
    return f;
}

struct Flight {
    bool hitsTopBar = false;
    bool meetsSaw = false;
    int firstContact = 1 << 20;   // fixed steps until the first bounce
};

/// The flight for `seconds`, with a tap after `tapAfter` fixed steps when it is not negative,
/// and another after `secondTap`.
Flight Foresee(const FieldAhead& f, Vector2 p, Vector2 v, float seconds, int tapAfter = -1, int secondTap = -1) {
    constexpr float kMaxSpeed = PlayerController::kMaxSpeed;
    const float wall = field::kWallX - field::kWallWidth / 2 - field::kBallRadius;
    const float bottom = field::kBottomBarY + field::kBarThickness / 2 + field::kBallRadius;
    const float top = field::kTopBarY - field::kBarThickness / 2 - field::kBallRadius;
    const float ceiling = field::kTopBarY + 0.55f - field::kZoneThickness / 2 - field::kBallRadius;
    const float floor = field::kBottomBarY - 0.6f + field::kZoneThickness / 2 + field::kBallRadius;
    auto push = [&](Vector2 force) { return force * (kStep / 1.f); };
    Flight out;
    int step = 0;
    for (float t = 0; t < seconds; t += kStep, ++step) {
        if (step == tapAfter || step == secondTap) v = v + f.tap;
        v = v + f.gravity * kStep;
        if (v.Length() > kMaxSpeed) v = v * (kMaxSpeed / v.Length());
        p = p + v * kStep;
        for (const FieldAhead::Saw& saw : f.saws)
            if ((p - saw.At(t + kStep)).Length() < kSawReach) {
                out.meetsSaw = true;
                return out;
            }
        Vector2 before = v;
        if (p.x <= -wall && v.x < 0) v = push(f.ball->ForceBorGauche);
        else if (p.x >= wall && v.x > 0) v = push(f.ball->ForceBorDroit);
        if (p.y >= top && v.y > 0) {
            for (const FieldAhead::Bar& bar : f.topBars)
                if (p.x >= bar.left && p.x <= bar.right) {
                    // A hit counts only if the fall after it is safe too.
                    if (!out.hitsTopBar) seconds = t + kAfterHit;
                    out.hitsTopBar = true;
                    v = push(bar.push);
                    break;
                }
        }
        if (p.y >= ceiling && v.y > 0) v = push(f.ball->ForceBarreHaut);
        if (f.bottomBar ? p.y <= bottom && v.y < 0 : p.y <= floor && v.y < 0) v = push(f.ball->ForceBarreBas);
        if (!(v == before) && step < out.firstContact) out.firstContact = step;
    }
    return out;
}
}  // namespace

Autoplayer::Autoplayer(Game& game, bool foresight)
    : m_game(game), m_hands(std::make_unique<Hands>(game)), m_foresight(foresight) {}
Autoplayer::~Autoplayer() = default;

void Autoplayer::SetRunPlayer(std::unique_ptr<HumanPlayer> player) { m_runPlayer = std::move(player); }

bool Autoplayer::busy() const { return m_hands->Busy(); }

void Autoplayer::NewLaunch() {
    m_hands->Lift();
    // A new launch has a clock of its own: the player's memory of the screen starts again.
    if (m_runPlayer) m_runPlayer = std::make_unique<HumanPlayer>(m_runPlayer->profile(), uint64_t(m_frames) + 1);
    m_wasDead = false;
    m_lastTap = -100;
    m_aimless = 0;
    m_videosThisLaunch = m_chestVideos = m_gemVideos = m_shopVideos = 0;
    m_ballsVisited = m_shopVisited = m_resetDue = false;
    m_sawReward = m_sawCalendar = false;
    m_waitOnPageUntil = 0;
    m_runScene = kNoScene;
}

bool Autoplayer::idle() {
    Engine& e = m_game.engine();
    if (busy() || e.activeScene() != 2 || !m_game.doubles().alerts.open().empty()) return false;
    MenuManager* menus = Menus(e);
    if (!menus || !menus->started() || menus->upgradeBool || menus->close) return false;
    if (menus->menuUpgrade && menus->menuUpgrade->activeSelf()) return false;
    if (menus->PrestigeInter && menus->PrestigeInter->activeSelf()) return false;
    for (const char* screen : {"Reward", "DailyRewardInter", "MembershipRewardPanel", "FreeChestReward", "SuperChestReward"})
        if (Active(e, screen)) return false;
    // A welcome-back reward or a calendar due at the next scene would be lost.
    ProgressStore& s = m_game.store();
    if (s.ReadInt("isActive") == 0 || s.ReadInt("DailyReward") == 1) return false;
    // Not the start prompt a second life shows in the middle of a run.
    return Active(e, "StartGame") && menus->gameObject().order() != m_runScene;
}

void Autoplayer::Frame() {
    m_hands->BeforeFrame();
    Decide();
    m_game.Frame();
    ++m_frames;
    int level = m_game.store().ReadInt("GameLevel");
    if (!m_startLevelKnown && level > 0) { m_startLevel = level; m_startLevelKnown = true; }
    if (m_startLevelKnown && level > m_startLevel + m_levelsPassed) m_levelsPassed = level - m_startLevel;
    m_bestLevel = std::max(m_bestLevel, level);
    // How long the level played has taken, for the prestige rule.
    if (level != m_levelPlayed) m_levelReachedAt = m_frames;
    m_levelPlayed = level;
}

void Autoplayer::Decide() {
    Engine& e = m_game.engine();
    Hands& hands = *m_hands;
    if (hands.Busy()) {
        // The player's eyes stay on the field while its finger is busy: it sees every frame, as
        // in the players' bench, or it would later act on an older frame than it should.
        if (m_runPlayer && e.activeScene() == 2)
            if (GameObject* ball = e.registry().FindActive("Player"))
                if (auto* rb = ball->GetComponent<Rigidbody2D>(); rb && rb->simulated() && !rb->isKinematic())
                    m_runPlayer->See(ObserveField(e, e.time()));
        return;
    }
    // A dialog is answered first, with its main action: a new player accepts the consent
    // questions, as most do.
    AlertOverlay& alerts = m_game.doubles().alerts;
    if (auto open = alerts.open(); !open.empty()) {
        if (GameObject* main = alerts.ButtonTitled(open.back().buttons.back())) hands.Tap(UiSystem::ReferenceCentre(*main));
        return;
    }
    if (e.activeScene() != 2) return;
    GameObject* ball = e.registry().FindActive("Player");
    auto* rb = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
    if (DecidePrizes()) {
    } else if (Active(e, "SecondLife")) {
        if (!hands.Press("SecondLifeAds.ShowAd")) hands.Press("Animations.Skip");
    } else if (DecideMenus()) {
    } else if (Active(e, "StartGame")) {
        // The scene is known by its objects' creation order, which only grows in an engine.
        if (hands.Press("Animations.StartGame"))
            if (MenuManager* menus = Menus(e)) m_runScene = menus->gameObject().order();
    } else if (rb && rb->simulated() && !rb->isKinematic()) {
        // Fire what is in stock; lightning and force shorten a level, freeze a threat.
        auto fire = [&] {
            return hands.Press("BonusActions.Eclair") || hands.Press("BonusActions.Force") ||
                   hands.Press("BonusActions.Frozen");
        };
        bool fired = false, tap = false;
        if (m_runPlayer) {
            // The player model: what it does with what the screen shows. A bonus button is
            // pressed only when the player means to tap: a touch anywhere pushes the ball as a
            // tap does, and a press at any other moment would throw it where the player never
            // aimed.
            if (auto a = m_runPlayer->See(ObserveField(e, e.time())); a && !(a->kind == PlayerAction::Tap && fire())) {
                const CameraView view = CameraView::Main(e);
                // The hands hold the finger still for a frame after it lands and lift it a frame
                // after the last step: two frames fewer steps make the swipe last as long as the
                // player meant (a longer one throws the ball weaker than it was aimed).
                if (a->kind == PlayerAction::Swipe)
                    hands.Swipe(view.ToReference(a->from), view.ToReference(a->to), std::max(1, int(std::lround(a->seconds * 60)) - 2));
                else if (a->kind == PlayerAction::Jump)
                    hands.Press("JumpBall.Jump");
                else
                    hands.Tap(view.ToReference(a->from));
            }
        } else if (m_foresight) {
            fired = fire();
            tap = e.frameCount() - m_lastTap > 6 && ShouldTap(*ball, *rb);
        } else {
            fired = fire();
            // The rule of thumb: tap while the ball falls in the lower field, not too often.
            tap = rb->velocity().y < 0 && ball->position().y < 1.2f && e.frameCount() - m_lastTap > 12;
        }
        if (!fired && tap) {
            hands.Tap({540, 1000});
            m_lastTap = e.frameCount();
        }
    }
    if (rb) {
        bool dead = !rb->simulated();
        if (dead && !m_wasDead) ++m_deaths;
        m_wasDead = dead;
    }
}

bool Autoplayer::DecidePrizes() {
    Engine& e = m_game.engine();
    Hands& hands = *m_hands;
    // The welcome-back reward is doubled by a video: the best a video pays.
    if (Active(e, "Reward")) {
        if (!m_sawReward) { m_sawReward = true; ++m_welcomeBacks; }
        if (hands.Press("X2Reward.ShowAd")) { ++m_videos; return true; }
        hands.Press("X1Reward.RewardX1");
        return true;
    }
    if (Active(e, "DailyRewardInter")) {
        if (!m_sawCalendar) { m_sawCalendar = true; ++m_dailyRewards; }
        hands.Press("DailyRewardManager.Claim");
        return true;
    }
    if (Active(e, "MembershipRewardPanel")) return hands.Press("MembershipReward.Claim") || true;
    if (Active(e, "WinMenu")) return hands.Press("WinMenu.Close") || true;
    if (Active(e, "FreeChestReward")) return hands.Press("FreeChestReward.Close") || true;
    if (Active(e, "SuperChestReward")) return hands.Press("SuperChestReward.Close") || true;
    if (Active(e, "SuperReward")) return hands.Press("Animations.ResetGame") || true;
    return false;
}

bool Autoplayer::Watch(const char* handler, const char* objectName) {
    if (m_videosThisLaunch >= m_videoBudget) return false;
    bool pressed = objectName ? m_hands->PressOn(m_game.engine().registry().FindAny(objectName), handler) : m_hands->Press(handler);
    if (!pressed) return false;
    ++m_videosThisLaunch;
    ++m_videos;
    return true;
}

bool Autoplayer::ShouldTap(GameObject& ballObject, Rigidbody2D& rb) {
    Engine& e = m_game.engine();
    FieldAhead f = ReadField(e, ballObject, rb);
    if (!f.ball) return false;
    Vector2 p = ballObject.position().xy(), v = rb.velocity();
    // At rest in the middle of the field: a contact's push is on its way, and the flight is not
    // known until it has been given.
    if (v.Length() < 0.05f) return false;
    constexpr float kHorizon = 1.2f;   // seconds
    // A tap's push reaches the ball with the physics step after the frame that saw the finger.
    constexpr int kTapDelay = 1;
    Flight ahead = Foresee(f, p, v, kHorizon);
    Flight tapped = Foresee(f, p, v, kHorizon, kTapDelay);
    // Out of a saw's way first; then up into a top bar, when one stands and the tap gets there
    // before any saw. Never right on a bounce: its push would take the tap's place.
    if (ahead.meetsSaw) return !tapped.meetsSaw;
    if (ahead.firstContact <= kTapDelay + 1) return false;
    if (f.topBars.empty() || ahead.hitsTopBar) return false;
    if (tapped.hitsTopBar && !tapped.meetsSaw) return true;
    // A later tap on this flight would do: wait for it. Otherwise a tap now may set up one that
    // does (taps push left: a bar on the right needs the ball coming off the left wall).
    auto good = [](const Flight& fl) { return fl.hitsTopBar && !fl.meetsSaw; };
    for (int k = 5; k < 90; k += 4)
        if (good(Foresee(f, p, v, kHorizon + k * kStep, k))) {
            m_aimless = 0;
            return false;
        }
    for (int k = 5; k < 90; k += 4)
        if (good(Foresee(f, p, v, kHorizon + k * kStep, kTapDelay, k))) {
            m_aimless = 0;
            return true;
        }
    // The ball can go round the same loop for ever, none of its points a start for a hit: a
    // safe tap now and then sends it on another.
    if (++m_aimless < kAimlessFrames || tapped.meetsSaw) return false;
    m_aimless = 0;
    return true;
}

bool Autoplayer::DecideMenus() {
    Engine& e = m_game.engine();
    Hands& hands = *m_hands;
    MenuManager* menus = Menus(e);
    if (!menus) return false;
    // A scene just built has not dressed itself yet (the lesson's pointers come with its start),
    // and nothing is pressed while the panel, the camera or the background are on their way.
    if (!menus->started() || menus->upgradeBool || menus->close || menus->prestigeBool || menus->closePrestigeBool) return true;
    bool tutorial = m_game.store().ReadInt("Tuto") == 0;
    bool panel = menus->menuUpgrade && menus->menuUpgrade->activeSelf();
    bool prestige = menus->PrestigeInter && menus->PrestigeInter->activeSelf();

    if (prestige) {
        if (tutorial) {
            // The prestige lesson, in its order.
            if (Active(e, "Affiche")) return hands.Press("ResetPrestige.Reset");
            if (Active(e, "TapReset")) return hands.Press("ResetPrestige.Open");
            if (Active(e, "TapOffer")) return hands.Press("PrestigeCost.Buy");
            return hands.Press("MenuManager.BackPrestige");
        }
        return PrestigeScreen();
    }
    if (panel) {
        if (tutorial) {
            if (Active(e, "TapPrestigeTab")) return hands.Press("MenuManager.Prestiges");
            if (Active(e, "TapBuyBall")) return hands.Press(kBuyBall);
            return hands.Press("MenuManager.Back");
        }
        if (menus->PanelUpgrade && menus->PanelUpgrade->activeSelf() && UpgradePage()) return true;
        if (menus->PanelShop && menus->PanelShop->activeSelf() && ShopPage()) return true;
        if (menus->PanelBall && menus->PanelBall->activeSelf() && BallsPage()) return true;
        // This page is done: another one that has something to do, or back to the main screen.
        if (!m_shopVisited && !(menus->PanelShop && menus->PanelShop->activeSelf())) return hands.Press("MenuManager.Shop");
        if (!m_ballsVisited && !(menus->PanelBall && menus->PanelBall->activeSelf())) return hands.Press("MenuManager.Ball");
        if (m_resetDue || PrestigeAffordable()) return hands.Press("MenuManager.Prestiges");
        return hands.Press("MenuManager.Back");
    }
    // The main screen before a run: the upgrade lesson begins at its pointer; later the menu is
    // opened for what the balances buy, once a launch for the shop and the balls, and the
    // prestige screen when a reset or a prestige level pays.
    if (!Active(e, "StartGame")) return false;
    if (tutorial) {
        if (Active(e, "FreeChest") && hands.Press("FreeChest.OpenChest")) return true;
        return Active(e, "Tap4") && hands.Press("MenuManager.Upgrade");
    }
    if (MainScreenOffers()) return true;
    if (!m_resetDue && ResetPays()) m_resetDue = true;
    if (m_resetDue || PrestigeAffordable()) return hands.Press("MenuManager.Prestiges");
    if (!m_shopVisited) return hands.Press("MenuManager.Shop");
    if (!m_ballsVisited) return hands.Press("MenuManager.Ball");
    // A completed upgrade keeps its last price; only the others are worth the menu.
    ProgressStore& s = m_game.store();
    constexpr float kNone = std::numeric_limits<float>::infinity();
    float ball = s.ReadInt("index") > BallUpgrade::kLastSkin ? kNone : s.ReadFloat("costBall");
    float saw = s.ReadInt("indexS") > ScieUpgrade::kLastSkin ? kNone : s.ReadFloat("costScie");
    float cheapest = std::min(ball, saw);
    bool coins = cheapest > 0 && s.ReadFloat("coinsCount") >= cheapest;
    return (coins || CanBuyBonusUpgrade()) && hands.Press("MenuManager.Upgrade");
}

bool Autoplayer::MainScreenOffers() {
    Engine& e = m_game.engine();
    Hands& hands = *m_hands;
    ProgressStore& s = m_game.store();
    // The page visits pay gems once each; then the gems video takes their place.
    if (s.ReadInt("like") < 2 && !Active(e, "LikePage") && hands.Press("Like.Click")) return true;
    if (m_chestVideos < 2 && Watch("SuperChestAds.ShowAd")) { ++m_chestVideos; return true; }
    if (m_gemVideos < 2 && !Active(e, "FreeGemsVidAnim") && Watch("FreeGems.ShowAd")) { ++m_gemVideos; return true; }
    // The consolation chest after losses.
    if (Active(e, "LoseBonusChest") && Watch("RewardBonus.ShowAd", "LoseBonusChest")) return true;
    return false;
}

bool Autoplayer::UpgradePage() { return BuyBonusUpgrade() || BuyCheapest(); }

bool Autoplayer::ShopPage() {
    Engine& e = m_game.engine();
    Hands& hands = *m_hands;
    ProgressStore& s = m_game.store();
    m_shopVisited = true;
    if (Active(e, "ShopVideoPrize") || Active(e, "BoosterPrize")) return true;   // a prize on show
    if (m_shopVideos < 1 && Watch("RewardBonus.ShowAd", "BonusVideoButton")) { ++m_shopVideos; return true; }
    // Gems go to the bonus upgrades first; what is left buys coins, or a boost when the stock is
    // empty.
    if (CanBuyBonusUpgrade()) return false;
    int gems = s.ReadInt("gemsCount");
    bool noStock = s.ReadInt("eclairCount") + s.ReadInt("forceCount") == 0;
    if (noStock && gems >= 30 && hands.Press("ShopManager.BoosterChest")) return true;
    if (gems >= 50 && hands.Press("ShopManager.CoinsChest")) return true;
    return false;
}

bool Autoplayer::BallsPage() {
    Engine& e = m_game.engine();
    Hands& hands = *m_hands;
    ProgressStore& s = m_game.store();
    m_ballsVisited = true;
    // Every locked ball's offer that can be taken now: the page visit and the shares count five
    // seconds later only if the page stays open meanwhile.
    GameObject* wanted = nullptr;
    const char* handler = nullptr;
    for (int i = 0; i < SelectBall::kUpgradeBall && !wanted; ++i) {
        const std::string n = std::to_string(i);
        GameObject* locked = e.registry().FindAny("NonAchete" + n);
        GameObject* offer = e.registry().FindAny("Offer" + n);
        if (!locked || !locked->activeSelf() || !offer) continue;
        auto* b = offer->GetComponent<Button>();
        if (!b) continue;
        if (b->HasListener("BallsManager.Facebook")) {
            if (s.ReadInt("FacebookLike") == 1 || m_waitOnPageUntil > m_frames) continue;
            wanted = offer, handler = "BallsManager.Facebook";
        } else if (b->HasListener("BallsManager.Share")) {
            if (b->interactable) wanted = offer, handler = "BallsManager.Share";
        } else if (b->HasListener("BallsManager.ShowAd")) {
            if (m_videosThisLaunch < m_videoBudget && b->interactable) wanted = offer, handler = "BallsManager.ShowAd";
        }
    }
    if (!wanted) {
        // Then the ball to play with: the last one unlocked.
        for (int i = SelectBall::kUpgradeBall; i >= 0 && !wanted; --i) {
            GameObject* bought = e.registry().FindAny("Achete" + std::to_string(i));
            if (bought && bought->activeSelf()) wanted = e.registry().FindAny("Ball" + std::to_string(i)), handler = "SelectBall.Select";
        }
        if (wanted && !wanted->GetComponent<Button>()->interactable) wanted = nullptr;   // already in play
    }
    if (!wanted) return m_waitOnPageUntil > m_frames;
    if (hands.Pressable(wanted, handler)) {
        bool video = std::string_view(handler) == "BallsManager.ShowAd";
        if (video ? Watch(handler, wanted->name().c_str()) : hands.PressOn(wanted, handler)) {
            if (!video && std::string_view(handler) != "SelectBall.Select")
                m_waitOnPageUntil = m_frames + long(BallsManager::kCountDelay * 60) + 10;
        }
        return true;
    }
    // Out of the view: the list is dragged to bring it in.
    GameObject* view = e.registry().FindAny("BallsScroll");
    if (!view) return false;
    ReferencePoint centre = UiSystem::ReferenceCentre(*view), at = UiSystem::ReferenceCentre(*wanted);
    float dy = std::clamp(at.y - centre.y, -300.f, 300.f);
    if (std::fabs(dy) < 1) return false;
    hands.Swipe({centre.x, centre.y + dy / 2}, {centre.x, centre.y - dy / 2}, 6);
    return true;
}

bool Autoplayer::PrestigeAffordable() {
    ProgressStore& s = m_game.store();
    int level = std::max(1, s.ReadInt("prestigeLevel"));
    return level <= 4 && s.ReadInt("prestigeCount") >= kPrestigePrice[level];
}

bool Autoplayer::ResetPays() {
    ProgressStore& s = m_game.store();
    // A reset pays when its points buy the next prestige level, and the levels it gives back are
    // worth little: the last level is reached, or the level played has taken long. The climb back
    // is quick (the saws and their income stay, and every level passed pays with their price).
    int pending = s.ReadInt("prestigeCount0"), level = std::max(1, s.ReadInt("prestigeLevel"));
    if (pending <= 0 || level > 4 || pending + s.ReadInt("prestigeCount") < kPrestigePrice[level]) return false;
    int gameLevel = s.ReadInt("GameLevel");
    return gameLevel >= kLastLevel || (gameLevel >= 10 && m_frames - m_levelReachedAt > kStuckFrames);
}

bool Autoplayer::PrestigeScreen() {
    Engine& e = m_game.engine();
    Hands& hands = *m_hands;
    // The reset dialog pops up: its buttons move until it stands.
    if (m_frames < m_settleUntil) return true;
    if (PrestigeAffordable() && hands.Press("PrestigeCost.Buy")) return true;
    if (m_resetDue && m_game.store().ReadInt("prestigeCount0") <= 0) {
        m_resetDue = false;   // the points are converted: the reset is done
        ++m_resets;
    }
    if (m_resetDue) {
        if (Active(e, "Affiche")) return hands.Press("ResetPrestige.Reset") || true;
        if (hands.Press("ResetPrestige.Open")) {
            m_settleUntil = m_frames + kDialogSettleFrames;
            return true;
        }
        m_resetDue = false;
    }
    if (Active(e, "Affiche")) return hands.Press("ResetPrestige.NotNow");
    return hands.Press("MenuManager.BackPrestige");
}

namespace {
struct BonusUpgradeOf { const char* handler; const char* level; int cost; };
// Lightning takes a share of every bar whatever its health, force multiplies the damage, freeze
// only buys time: in that order.
constexpr BonusUpgradeOf kBonusUpgrades[] = {{"EclairUpgrade.Buy", "eclairLevel", EclairUpgrade::kDefaultCost},
                                             {"ForceUpgrade.Buy", "forceLevel", ForceUpgrade::kDefaultCost},
                                             {"FrozenUpgrade.Buy", "frozenLevel", FrozenUpgrade::kDefaultCost}};
constexpr int kBonusUpgradeLevels = 5;
}  // namespace

bool Autoplayer::CanBuyBonusUpgrade() {
    ProgressStore& s = m_game.store();
    for (const BonusUpgradeOf& u : kBonusUpgrades)
        if (s.ReadInt(u.level) < kBonusUpgradeLevels && s.ReadInt("gemsCount") >= u.cost) return true;
    return false;
}

bool Autoplayer::BuyBonusUpgrade() {
    ProgressStore& s = m_game.store();
    for (const BonusUpgradeOf& u : kBonusUpgrades)
        if (s.ReadInt(u.level) < kBonusUpgradeLevels && s.ReadInt("gemsCount") >= u.cost && m_hands->Press(u.handler)) return true;
    return false;
}

bool Autoplayer::BuyCheapest() {
    ProgressStore& s = m_game.store();
    float coins = s.ReadFloat("coinsCount");
    float ball = s.ReadFloat("costBall"), saw = s.ReadFloat("costScie");
    // A completed upgrade's button is closed; the other one is still worth buying.
    Button* ballButton = nullptr;
    Button* sawButton = nullptr;
    if (GameObject* o = m_game.engine().registry().FindActive("BallUpgradeButton")) ballButton = o->GetComponent<Button>();
    if (GameObject* o = m_game.engine().registry().FindActive("ScieUpgradeButton")) sawButton = o->GetComponent<Button>();
    bool ballOpen = ballButton && ballButton->interactable, sawOpen = sawButton && sawButton->interactable;
    const char* pick = nullptr;
    if (ballOpen && (!sawOpen || ball <= saw)) pick = coins >= ball ? kBuyBall : nullptr;
    else if (sawOpen) pick = coins >= saw ? kBuySaw : nullptr;
    if (!pick || !m_hands->Press(pick)) return false;
    ++m_upgradesBought;
    return true;
}

namespace {
// The time service of a whole autoplay: its clock runs with the play and jumps over the time away.
struct AutoplayClock {
    int64_t start = 0;
    double away = 0;
    const Autoplayer* player = nullptr;
    void Serve(Game& game) {
        game.doubles().httpHandler = [this](const std::string&) {
            int64_t now = start + int64_t(away) + player->frames() / 60;
            return HttpResult::Answer(200, ConsoleClock::Answer(now));
        };
    }
};
}  // namespace

AutoplayResult RunAutoplay(const AutoplayOptions& o) {
    // A run is one process of the game: the class statics start from their first values.
    ResetSharedState();
    Game::Config cfg;
    cfg.storePath = o.storePath;
    cfg.seed = o.seed;
    Game game(cfg);
    AutoplayResult r;
    if (game.storeInUse()) {
        r.failure = game.storeMessage();
        return r;
    }
    Autoplayer player(game, o.foresight);
    player.SetVideosPerLaunch(o.videosPerLaunch);
    if (auto profile = PlayerProfile::Named(o.player)) player.SetRunPlayer(std::make_unique<HumanPlayer>(*profile, o.seed));
    AutoplayClock clock{o.clockStart, 0, &player};
    clock.Serve(game);
    game.Begin();
    r.sessions = 1;
    auto t0 = std::chrono::steady_clock::now();
    // Each level's time runs from first reaching it (the first level's from the start) to first
    // reaching a higher one: a prestige reset that goes back to level 1 counts towards the level
    // it interrupted.
    int best = 0;
    long markFrames = 0, markDeaths = 0;
    const long sessionFrames = long(o.sessionSeconds * 60);
    long launchStart = 0;
    // The last level is the end of the levels to pass: reaching it ends a run asked for more.
    auto levelsToGo = [&] {
        return o.levels < 0 || (player.levelsPassed() < o.levels && player.bestLevel() < kLastLevel);
    };
    while ((o.frames < 0 || player.frames() < o.frames) && levelsToGo() && !StopSignals::Requested()) {
        long inLaunch = player.frames() - launchStart;
        // The player puts the game away between runs once the sitting is over (or, in a run that
        // will not end, well after).
        if (inLaunch >= sessionFrames && (player.idle() || inLaunch >= 3 * sessionFrames)) {
            if (o.sessions >= 0 && r.sessions >= o.sessions) break;
            game.Restart();
            clock.away += o.awaySeconds;
            r.awaySeconds += o.awaySeconds;
            clock.Serve(game);
            game.Begin();
            player.NewLaunch();
            ++r.sessions;
            launchStart = player.frames();
        }
        player.Frame();
        if (player.bestLevel() > best) {
            if (best > 0) {
                long frames = player.frames() - markFrames;
                r.levels.push_back({best, frames, frames * Game::kFrame, player.deaths() - markDeaths, r.sessions});
                markFrames = player.frames();
                markDeaths = player.deaths();
            }
            best = player.bestLevel();
            r.framesToBest = player.frames();
            r.sessionOfBest = r.sessions;
        }
        if (o.check) {
            std::string why;
            if (!o.check(game, why)) { r.failure = why; break; }
        }
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.frames = player.frames();
    r.levelsPassed = player.levelsPassed();
    r.deaths = player.deaths();
    r.upgradesBought = player.upgradesBought();
    r.simulatedSeconds = r.frames * Game::kFrame;
    r.bestLevel = player.bestLevel();
    r.videos = player.videos();
    r.prestigeResets = player.prestigeResets();
    r.welcomeBacks = player.welcomeBacks();
    r.dailyRewards = player.dailyRewards();
    ProgressStore& s = game.store();
    r.coins = s.ReadFloat("coinsCount");
    r.prestigeLevel = s.ReadInt("prestigeLevel");
    // What the offers count, as the balls page derives its markers from it.
    for (int i = 0; i < SelectBall::kUpgradeBall; ++i) {
        GameObject* offer = game.engine().registry().FindAny("Offer" + std::to_string(i));
        auto* m = offer ? offer->GetComponent<BallsManager>() : nullptr;
        if (!m) continue;
        bool met = m->amisBool ? s.ReadInt(BallsManager::FriendsKey(i)) == m->amis
                 : m->videos > 0 ? s.ReadInt(BallsManager::VideosKey(i)) == m->videos
                                 : s.ReadInt("FacebookLike") == 1;
        if (met) ++r.ballsUnlocked;
    }
    if (!game.Pause() && r.failure.empty()) r.failure = "progress could not be saved (" + game.store().SaveProblem() + ")";
    return r;
}

std::string AutoplaySummary(const AutoplayResult& r) {
    char line[320];
    std::snprintf(line, sizeof line,
                  "frames %ld  simulated %.1f s  wall %.2f s  %.0f frames/s  levels passed %ld  deaths %ld  coins %.0f",
                  r.frames, r.simulatedSeconds, r.wallSeconds, r.wallSeconds > 0 ? double(r.frames) / r.wallSeconds : 0.0,
                  r.levelsPassed, r.deaths, double(r.coins));
    std::string out = line;
    for (const AutoplayResult::Level& l : r.levels) {
        std::snprintf(line, sizeof line, "\nlevel %d  frames %ld  simulated %.1f s", l.level, l.frames, l.simulatedSeconds);
        out += line;
    }
    std::snprintf(line, sizeof line,
                  "\nsessions %ld  away %.1f h  welcome-back rewards %ld  daily rewards %ld  videos %ld  upgrades %ld  "
                  "prestige resets %ld  prestige level %d  balls unlocked %d",
                  r.sessions, r.awaySeconds / 3600, r.welcomeBacks, r.dailyRewards, r.videos, r.upgradesBought,
                  r.prestigeResets, r.prestigeLevel, r.ballsUnlocked);
    out += line;
    if (r.bestLevel > 0) {
        std::snprintf(line, sizeof line, "\nreached level %d after frames %ld  simulated %.1f s (%.2f h of play)  in session %ld",
                      r.bestLevel, r.framesToBest, r.framesToBest * (1.0 / 60), r.framesToBest / 216000.0, r.sessionOfBest);
        out += line;
    }
    if (!r.levels.empty()) {
        out += "\n level    frames  simulated s  deaths  session";
        for (const AutoplayResult::Level& l : r.levels) {
            std::snprintf(line, sizeof line, "\n%6d %9ld %12.1f %7ld %8ld", l.level, l.frames, l.simulatedSeconds, l.deaths, l.session);
            out += line;
        }
    }
    return out;
}
