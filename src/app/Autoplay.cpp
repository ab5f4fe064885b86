#include "app/Autoplay.h"
#include <chrono>
#include <cmath>
#include <vector>
#include <cstdio>
#include "app/Game.h"
#include "app/StopSignals.h"
#include "core/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/AlertOverlay.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"

// The player's hands: a press is a pointer down at a button's centre, then up a frame later,
// exactly as a finger would do it (so covers block it too).
class Autoplayer::Hands {
public:
    explicit Hands(Game& g) : m_game(g) {}

    bool Busy() const { return m_pendingUp; }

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
    ScreenPoint m_screen;
};

namespace {
bool Active(Engine& e, const char* name) {
    GameObject* o = e.registry().FindActive(name);
    return o != nullptr;
}

// Where a saw will be `ahead` seconds from now: its animator's clip, played on at its speed.
Vector2 SawAhead(const GameObject& saw, float ahead) {
    Vector3 now = saw.position();
    auto* a = saw.GetComponent<Animator>();
    if (!a || !a->clip || !a->enabled() || !saw.activeInHierarchy()) return now.xy();
    float t = a->clipTime() + ahead * a->speed;
    if (a->clip->loop && a->clip->length > 0) t = std::fmod(t, a->clip->length);
    Vector3 local = saw.localPosition();
    Vector2 p = now.xy();
    for (const AnimationTrack& tr : a->clip->tracks) {
        if (!tr.path.empty()) continue;
        if (tr.property == AnimatedProperty::PositionX) p.x += tr.Sample(t) - local.x;
        if (tr.property == AnimatedProperty::PositionY) p.y += tr.Sample(t) - local.y;
    }
    return p;
}

// Whether the flight a tap would start now stays clear of every saw until the ball meets a
// wall or the top bars: the push (-100, 350) on a body of mass 1 for one 0.02 s step, the speed
// limit, then the fall under the ball's gravity. A player looks at the saws before tapping.
bool TapIsSafe(Engine& e, const GameObject& ball, const Rigidbody2D& rb) {
    Vector2 v = rb.velocity() + Vector2{-2, 7};
    if (v.Length() > 6.5f) v = v * (6.5f / v.Length());
    const Vector2 g{0, -9.81f * rb.def.gravityScale};
    const Vector2 p0 = ball.position().xy();
    std::vector<const GameObject*> saws;
    for (GameObject* o : e.objects())
        if (o->activeInHierarchy() && o->tag() == "Scie") saws.push_back(o);
    for (float t = 0; t < 1.2f; t += 0.04f) {
        Vector2 p = p0 + v * t + g * (0.5f * t * t);
        if (std::abs(p.x) > 2.3f || p.y > 2.7f) break;
        for (const GameObject* saw : saws)
            if ((SawAhead(*saw, t) - p).Length() < 0.7f) return false;
    }
    return true;
}
}  // namespace

Autoplayer::Autoplayer(Game& game) : m_game(game), m_hands(std::make_unique<Hands>(game)) {}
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
    if (Active(e, "SuperReward")) hands.Press("Animations.ResetGame");
    else if (Active(e, "SecondLife")) {
        if (!hands.Press("SecondLifeAds.ShowAd")) hands.Press("Animations.Skip");
    } else if (Active(e, "StartGame")) hands.Press("Animations.StartGame");
    else if (rb && rb->simulated() && !rb->isKinematic()) {
        // Fire what is in stock; lightning and force shorten a level, freeze a threat.
        bool fired = hands.Press("BonusActions.Eclair") || hands.Press("BonusActions.Force") ||
                     hands.Press("BonusActions.Frozen");
        // Keep the ball climbing towards the top bars while they stand, tapping only when the
        // flight the tap starts passes the saws where they will be.
        bool topBars = Active(e, "BarreHautG") || Active(e, "BarreHautD");
        Vector3 p = ball->position();
        if (!fired && topBars && rb->velocity().y < 0 && p.y < 1.2f && e.frameCount() - m_lastTap > 12 &&
            TapIsSafe(e, *ball, *rb)) {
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
    Autoplayer player(game);
    auto t0 = std::chrono::steady_clock::now();
    while ((o.frames < 0 || player.frames() < o.frames) && (o.levels < 0 || player.levelsPassed() < o.levels) &&
           !StopSignals::Requested()) {
        player.Frame();
        if (o.check) {
            std::string why;
            if (!o.check(game, why)) { r.failure = why; break; }
        }
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.frames = player.frames();
    r.levelsPassed = player.levelsPassed();
    r.deaths = player.deaths();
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
    return line;
}
