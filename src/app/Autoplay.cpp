#include "app/Autoplay.h"
#include <chrono>
#include <cstdio>
#include "app/Game.h"
#include "app/StopSignals.h"
#include "core/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/AlertOverlay.h"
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
    // The reward screens a launch opens are taken as a player takes them: claimed or closed.
    if (Active(e, "DailyRewardInter")) hands.Press("DailyRewardManager.Claim");
    else if (Active(e, "MembershipRewardPanel")) hands.Press("MembershipReward.Claim");
    else if (Active(e, "WinMenu")) hands.Press("WinMenu.Close");
    else if (Active(e, "FreeChestReward")) hands.Press("FreeChestReward.Close");
    else if (Active(e, "SuperChestReward")) hands.Press("SuperChestReward.Close");
    else if (Active(e, "SuperReward")) hands.Press("Animations.ResetGame");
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
        // A tap pushes up and to the left: tap only from the middle and the right, so the climb
        // meets the top bars and not the saw in the top-left corner.
        if (!fired && topBars && rb->velocity().y < 0 && p.y < 1.2f && p.x > -0.9f && e.frameCount() - m_lastTap > 12) {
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
