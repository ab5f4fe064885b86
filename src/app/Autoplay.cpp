#include "app/Autoplay.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>
#include "app/Game.h"
#include "app/StopSignals.h"
#include "content/game/FieldLayout.h"
#include "core/ProgressStore.h"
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
#include "upgrades/ScieUpgrade.h"

// The player's hands: a press is a pointer down at a button's centre, then up a frame later,
// exactly as a finger would do it (so covers block it too).
class Autoplayer::Hands {
public:
    explicit Hands(Game& g) : m_game(g) {}

    /// A finger is down, or was lifted for this frame: its click has not reached the game yet.
    bool Busy() const { return m_pendingUp || m_liftedAt == m_game.engine().frameCount(); }

    /// Presses the first active, interactable button with a listener of that name.
    bool Press(const std::string& handler) {
        if (m_pendingUp) return false;
        Engine& e = m_game.engine();
        for (GameObject* o : e.objects()) {
            if (!o->activeInHierarchy()) continue;
            auto* b = o->GetComponent<Button>();
            if (!b || !b->interactable || !b->HasListener(handler)) continue;
            Down(UiSystem::ReferenceCentre(*o));
            return true;
        }
        return false;
    }

    /// A tap at a reference point (origin top left).
    void Tap(ReferencePoint ref) {
        if (!m_pendingUp) Down(ref);
    }

    /// Call once per frame before the frame runs.
    void BeforeFrame() {
        if (m_pendingUp && m_downFrame < m_game.engine().frameCount()) {
            m_game.engine().input().PointerUp(0, m_screen);
            m_pendingUp = false;
            m_liftedAt = m_game.engine().frameCount();
        }
    }

private:
    void Down(ReferencePoint ref) {
        Engine& e = m_game.engine();
        m_screen = e.input().letterbox().ToScreen(ref);
        e.input().PointerDown(0, m_screen);
        m_pendingUp = true;
        m_downFrame = e.frameCount() + 1;
    }
    Game& m_game;
    bool m_pendingUp = false;
    int64_t m_downFrame = 0;
    int64_t m_liftedAt = -1;
    ScreenPoint m_screen;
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

bool Autoplayer::busy() const { return m_hands->Busy(); }

void Autoplayer::Frame() {
    m_hands->BeforeFrame();
    Decide();
    m_game.Frame();
    ++m_frames;
    int level = m_game.store().ReadInt("GameLevel");
    if (!m_startLevelKnown && level > 0) { m_startLevel = level; m_startLevelKnown = true; }
    if (m_startLevelKnown && level > m_startLevel + m_levelsPassed) m_levelsPassed = level - m_startLevel;
    m_bestLevel = std::max(m_bestLevel, level);
}

void Autoplayer::Decide() {
    Engine& e = m_game.engine();
    Hands& hands = *m_hands;
    if (hands.Busy()) return;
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
    // The reward screens a launch opens are taken as a player takes them: claimed or closed.
    if (Active(e, "DailyRewardInter")) hands.Press("DailyRewardManager.Claim");
    else if (Active(e, "MembershipRewardPanel")) hands.Press("MembershipReward.Claim");
    else if (Active(e, "WinMenu")) hands.Press("WinMenu.Close");
    else if (Active(e, "FreeChestReward")) hands.Press("FreeChestReward.Close");
    else if (Active(e, "SuperChestReward")) hands.Press("SuperChestReward.Close");
    // The welcome-back reward is collected as it comes, without the video.
    else if (Active(e, "Reward")) hands.Press("X1Reward.RewardX1");
    else if (Active(e, "SuperReward")) hands.Press("Animations.ResetGame");
    else if (Active(e, "SecondLife")) {
        if (!hands.Press("SecondLifeAds.ShowAd")) hands.Press("Animations.Skip");
    } else if (DecideMenus()) {
    } else if (Active(e, "StartGame")) hands.Press("Animations.StartGame");
    else if (rb && rb->simulated() && !rb->isKinematic()) {
        // Fire what is in stock; lightning and force shorten a level, freeze a threat.
        bool fired = hands.Press("BonusActions.Eclair") || hands.Press("BonusActions.Force") ||
                     hands.Press("BonusActions.Frozen");
        bool tap = false;
        if (m_foresight) {
            tap = e.frameCount() - m_lastTap > 6 && ShouldTap(*ball, *rb);
        } else {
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
    if (!menus->started() || menus->upgradeBool || menus->close) return true;
    bool tutorial = m_game.store().ReadInt("Tuto") == 0;
    bool panel = menus->menuUpgrade && menus->menuUpgrade->activeSelf();
    bool prestige = menus->PrestigeInter && menus->PrestigeInter->activeSelf();

    if (prestige) {
        // The prestige lesson, in its order; after the tutorial the screen is only left.
        if (Active(e, "Affiche")) return hands.Press(tutorial ? "ResetPrestige.Reset" : "ResetPrestige.NotNow");
        if (tutorial && Active(e, "TapReset")) return hands.Press("ResetPrestige.Open");
        if (tutorial && Active(e, "TapOffer")) return hands.Press("PrestigeCost.Buy");
        return hands.Press("MenuManager.BackPrestige");
    }
    if (panel) {
        if (tutorial) {
            if (Active(e, "TapPrestigeTab")) return hands.Press("MenuManager.Prestiges");
            if (Active(e, "TapBuyBall")) return hands.Press(kBuyBall);
        } else if (BuyCheapest()) {
            return true;
        }
        return hands.Press("MenuManager.Back");
    }
    // The main screen before a run: the upgrade lesson begins at its pointer; later the menu is
    // opened whenever the coins buy an upgrade.
    if (!Active(e, "StartGame")) return false;
    if (tutorial) return Active(e, "Tap4") && hands.Press("MenuManager.Upgrade");
    // A completed upgrade keeps its last price; only the others are worth the menu.
    ProgressStore& s = m_game.store();
    constexpr float kNone = std::numeric_limits<float>::infinity();
    float ball = s.ReadInt("index") > BallUpgrade::kLastSkin ? kNone : s.ReadFloat("costBall");
    float saw = s.ReadInt("indexS") > ScieUpgrade::kLastSkin ? kNone : s.ReadFloat("costScie");
    float cheapest = std::min(ball, saw);
    return cheapest > 0 && s.ReadFloat("coinsCount") >= cheapest && hands.Press("MenuManager.Upgrade");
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
    game.Begin();
    Autoplayer player(game, o.foresight);
    auto t0 = std::chrono::steady_clock::now();
    // Each level's time runs from first reaching it (the first level's from the start) to first
    // reaching a higher one: a prestige lesson that goes back to level 1 counts towards the level
    // it interrupted.
    int best = 0;
    long markFrames = 0;
    double markTime = 0;
    while ((o.frames < 0 || player.frames() < o.frames) && (o.levels < 0 || player.levelsPassed() < o.levels) &&
           !StopSignals::Requested()) {
        player.Frame();
        if (player.bestLevel() > best) {
            if (best > 0) {
                r.levels.push_back({best, player.frames() - markFrames, game.engine().time() - markTime});
                markFrames = player.frames();
                markTime = game.engine().time();
            }
            best = player.bestLevel();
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
    r.simulatedSeconds = game.engine().time();
    r.coins = game.store().ReadFloat("coinsCount");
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
    return out;
}
