#include "app/Autoplay.h"
#include <chrono>
#include <cstdio>
#include "app/Game.h"
#include "core/ProgressStore.h"
#include "platform/Component.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"

namespace {
// The player's hands: a press is a pointer down at a button's centre, then up a frame later,
// exactly as a finger would do it (so covers block it too).
class Hands {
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
    void Tap(Vector2 ref) {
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
    void Down(Vector2 ref) {
        Engine& e = m_game.engine();
        m_screen = e.input().letterbox().ToScreen(ref);
        e.input().PointerDown(0, m_screen);
        m_pendingUp = true;
        m_downFrame = e.frameCount() + 1;
    }
    Game& m_game;
    bool m_pendingUp = false;
    int64_t m_downFrame = 0;
    Vector2 m_screen;
};

bool Active(Engine& e, const char* name) {
    GameObject* o = e.registry().FindActive(name);
    return o != nullptr;
}
}  // namespace

AutoplayResult RunAutoplay(const AutoplayOptions& o) {
    Game::Config cfg;
    cfg.storePath = o.storePath;
    cfg.seed = o.seed;
    Game game(cfg);
    game.Begin();
    Hands hands(game);
    AutoplayResult r;
    auto t0 = std::chrono::steady_clock::now();
    int startLevel = 0;
    bool startLevelKnown = false;
    bool wasDead = false;
    int64_t lastTap = -100;

    while ((o.frames < 0 || r.frames < o.frames) && (o.levels < 0 || r.levelsPassed < o.levels)) {
        Engine& e = game.engine();
        hands.BeforeFrame();
        if (e.activeScene() == 2 && !hands.Busy()) {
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
                // Keep the ball climbing towards the top bars while they stand.
                bool topBars = Active(e, "BarreHautG") || Active(e, "BarreHautD");
                Vector3 p = ball->position();
                if (!fired && topBars && rb->velocity().y < 0 && p.y < 1.2f && e.frameCount() - lastTap > 12) {
                    hands.Tap({540, 1000});
                    lastTap = e.frameCount();
                }
            }
            if (rb) {
                bool dead = !rb->simulated();
                if (dead && !wasDead) ++r.deaths;
                wasDead = dead;
            }
        }
        game.Frame();
        ++r.frames;
        int level = game.store().ReadInt("GameLevel");
        if (!startLevelKnown && level > 0) { startLevel = level; startLevelKnown = true; }
        if (startLevelKnown && level > startLevel + r.levelsPassed) r.levelsPassed = level - startLevel;
        if (o.check) {
            std::string why;
            if (!o.check(game, why)) { r.failure = why; break; }
        }
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.simulatedSeconds = game.engine().time();
    r.coins = game.store().ReadFloat("coinsCount");
    game.Pause();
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
