/*
 * Plays whole runs of the game with simulated touches and prints win, death and timeout figures
 * per level and profile. RunPlayersBench derives a seed for each run and calls PlayPlayerRun,
 * which builds a fresh game, fills its store, clicks through the menus and then loops a frame at a
 * time. In that loop ObserveField turns scene objects into an observation, the player model may
 * answer with an action, and PlayerFinger spreads it over the following frames as pointer events.
 * The order matters: the finger's step goes in before the frame, and the win, then the death, are
 * checked after it.
 */
#include "automation/PlayersBench.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include "app/Game.h"
#include "app/StopSignals.h"
#include "content/game/FieldLayout.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/AlertOverlay.h"
#include "platform/Coordinates.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "play/MoveScript.h"
#include "play/PlayerController.h"
#include "play/SwipeScript.h"

namespace {
// The order is shared: the index into this table is also the index of FieldObservation's saws, the
// value of deathSaw and the column of the printed death shares.
const char* const kSawNames[3] = {"SciesBas", "SciesHautG", "SciesHautD"};

FieldObservation::Bar BarOf(Engine& e, const char* bar, const char* gauge) {
    FieldObservation::Bar b;
    GameObject* o = e.registry().FindAny(bar);
    if (!o || !o->activeInHierarchy()) return b;
    b.standing = true;
    float half = 1;
    if (auto* box = o->GetComponent<BoxCollider2D>()) half = box->size.x / 2;
    Vector2 at = o->position().xy();
    b.left = at.x - half, b.right = at.x + half, b.y = at.y;
    if (GameObject* g = e.registry().FindAny(gauge))
        if (auto* img = g->GetComponent<UIImage>()) b.gauge = img->fillAmount();
    return b;
}

// Presses a button by its handler as a finger does: down at its centre, up the next frame.
bool Press(Game& game, const std::string& handler) {
    Engine& e = game.engine();
    for (GameObject* o : e.objects()) {
        if (!o->activeInHierarchy()) continue;
        auto* b = o->GetComponent<Button>();
        if (!b || !b->interactable || !b->HasListener(handler)) continue;
        ReferencePoint at = UiSystem::ReferenceCentre(*o);
        // A button hidden under another screen is passed over, since a touch at its centre would
        // reach whatever lies on top.
        if (e.ui().HandlerAt(e, at) != o) continue;
        ScreenPoint s = e.input().letterbox().ToScreen(at);
        e.input().PointerDown(0, s);
        game.Frame();
        e.input().PointerUp(0, s);
        game.Frame();
        // The frames just run may have changed the object list, so the loop is left here without
        // touching its iterator again.
        return true;
    }
    return false;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}  // namespace

FieldObservation ObserveField(Engine& e, double time) {
    FieldObservation o;
    o.time = time;
    o.wallX = field::kWallX - field::kWallWidth / 2;
    o.ballRadius = field::kBallRadius;
    GameObject* ball = e.registry().FindActive("Player");
    auto* rb = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
    if (rb) {
        o.ballInPlay = rb->simulated() && !rb->isKinematic();
        o.ball = ball->position().xy();
        o.velocity = rb->velocity();
        o.gravity = e.physics().gravity() * rb->gravityScale();
        auto* move = ball->GetComponent<MoveScript>();
        o.taps = move && move->enabled();
        // A force held for one physics step changes the speed by force x step / mass: 300 for 0.02
        // s on a mass of 1 adds 6.
        if (move) o.tapPush = move->forcesautG * (Time::fixedDeltaTime / rb->def.mass);
        auto* swipe = ball->GetComponent<SwipeScript>();
        o.swipes = swipe && swipe->enabled();
        // What the player's usual swipe gives, as it learns by playing: the throw's force over
        // one physics step.
        const float pixelsPerUnit = CameraView::Main(e).pixelsPerUnit * e.input().letterbox().scale;
        if (swipe)
            o.throwSpeed = swipe->throwForce * (HumanPlayer::kSwipeLength * pixelsPerUnit / HumanPlayer::kSwipeSeconds) *
                           (Time::fixedDeltaTime / rb->def.mass);
    }
    GameObject* jump = e.registry().FindActive("JumpBall");
    auto* button = jump ? jump->GetComponent<Button>() : nullptr;
    o.jumpButton = button && button->interactable && button->HasListener("JumpBall.Jump");
    o.bottom = BarOf(e, "BarreBas1", "BarreHealthB1");
    o.topLeft = BarOf(e, "BarreHautG", "BarreHealthG1");
    o.topRight = BarOf(e, "BarreHautD", "BarreHealthD1");
    if (GameObject* pad = e.registry().FindActive("Perfect")) {
        o.perfectShown = true;
        o.perfectX = pad->position().x;
    }
    for (int i = 0; i < 3; ++i)
        if (GameObject* s = e.registry().FindActive(kSawNames[i])) {
            o.saws[i].shown = true;
            o.saws[i].at = s->position().xy();
            o.saws[i].radius = field::kSawRadius;
        }
    return o;
}

// Queues the action's steps and sends nothing itself. Call it when busy() is false: it drops
// whatever is still queued, including the lift of a finger already down.
void PlayerFinger::Start(const PlayerAction& a) {
    m_steps.clear();
    m_step = 0;
    if (a.kind == PlayerAction::Jump) {
        // The jump button: pressed at its centre.
        GameObject* jump = m_game.engine().registry().FindActive("JumpBall");
        if (!jump) return;
        ReferencePoint r = UiSystem::ReferenceCentre(*jump);
        // Steps are kept in world coordinates, as BeforeFrame maps them to the screen, so the
        // button's centre has to be converted here.
        Vector2 w = CameraView::Main(m_game.engine()).ToWorld(r);
        m_steps = {{0, w}, {2, w}};
        return;
    }
    m_steps.push_back({0, a.from});
    // One step a frame at 60 frames a second: 0.1 s gives 6, so a down, five moves at 1/6 to 5/6
    // of the way, and the up at the end point. The minimum of 1 turns a very short action into a
    // down and an up on successive frames.
    int frames = std::max(1, int(std::lround(a.seconds * 60)));
    for (int i = 1; i < frames; ++i) {
        float t = float(i) / float(frames);
        m_steps.push_back({1, a.from + (a.to - a.from) * t});
    }
    m_steps.push_back({2, a.to});
}

void PlayerFinger::BeforeFrame() {
    if (!busy()) return;
    Engine& e = m_game.engine();
    // Advancing here makes busy() false as soon as the last step is taken, so the next action can
    // be queued in the same frame as the up and begins one frame later.
    const Step& s = m_steps[m_step++];
    ScreenPoint at = CameraView::Main(e).ToScreen(s.at, e.input().letterbox());
    if (s.kind == 0) e.input().PointerDown(0, at);
    else if (s.kind == 1) e.input().PointerMove(0, at);
    else e.input().PointerUp(0, at);
}

PlayerRunResult PlayPlayerRun(int level, const std::optional<PlayerProfile>& profile, uint64_t seed, double maxSeconds,
                              bool tutorial) {
    ResetSharedState();
    Game::Config cfg;
    cfg.seed = seed;
    Game game(cfg);
    PlayerRunResult r;
    ProgressStore& s = game.store();
    // A returning player at this level, with nothing in stock.
    const float health = 100 * std::pow(1.5f, float(std::clamp(level, 1, 60) - 1));
    r.damage = health / kContactsPerBar;
    s.WriteInt("popup", 1);
    s.WriteInt("Tuto", tutorial && level <= 4 ? 0 : 1);
    s.WriteInt("GameLevel", level);
    s.WriteFloat("BarHealth", health);
    s.WriteFloat("Dommage", r.damage);
    s.WriteInt("ballLevel", 1);   // a ball bought once: its upgrade does not reset the damage
    for (const char* k : {"eclairCount", "frozenCount", "forceCount"}) s.WriteInt(k, 0);
    game.Begin();
    Engine& e = game.engine();

    // To the start of the run: the screens a launch opens are closed, as a player does.
    for (int f = 0; f < 60 * 8 && !r.started; ++f) {
        AlertOverlay& alerts = game.doubles().alerts;
        if (auto open = alerts.open(); !open.empty()) {
            if (GameObject* main = alerts.ButtonTitled(open.back().buttons.back())) {
                ScreenPoint at = e.input().letterbox().ToScreen(UiSystem::ReferenceCentre(*main));
                e.input().PointerDown(0, at);
                game.Frame();
                e.input().PointerUp(0, at);
            }
        } else if (e.activeScene() == 2 && f > 30) {
            // At most one screen is closed per pass, the first in this order whose button can be
            // reached. StartGame is tried in the same pass and fails while something covers its
            // button, so the loop comes round again.
            for (const char* closer : {"WinMenu.Close", "X1Reward.RewardX1", "DailyRewardManager.Claim", "MembershipReward.Claim",
                                       "FreeChestReward.Close", "SuperChestReward.Close"})
                if (Press(game, closer)) break;
            // Written again just before the start, so that whatever the closed screens did to the
            // stored damage does not reach the run.
            s.WriteFloat("Dommage", r.damage);
            r.started = Press(game, "Animations.StartGame");
        }
        game.Frame();
    }
    if (!r.started) return r;

    std::optional<HumanPlayer> player;
    if (profile) player.emplace(*profile, seed * 7919 + 17);
    PlayerFinger finger(game);
    const double t0 = e.time();
    for (;;) {
        const double t = e.time() - t0;
        if (t >= maxSeconds) { r.timedOut = true; break; }
        finger.BeforeFrame();
        if (player && !finger.busy()) {
            if (auto a = player->See(ObserveField(e, t))) {
                finger.Start(*a);
                if (std::getenv("ZORBLET_PLAYERS_TRACE")) {
                    FieldObservation ob = ObserveField(e, t);
                    std::printf("  %6.2f ball (%5.2f %5.2f) v (%5.2f %5.2f) %s dir (%5.2f %5.2f) gauges B %.2f G %.2f D %.2f\n", t, ob.ball.x, ob.ball.y,
                                ob.velocity.x, ob.velocity.y, a->kind == PlayerAction::Swipe ? "swipe" : "tap", a->to.x - a->from.x,
                                a->to.y - a->from.y, ob.bottom.gauge, ob.topLeft.gauge, ob.topRight.gauge);
                }
            }
        } else if (player) {
            // The model goes on seeing the field while a gesture is under way, but an action it
            // returns now is dropped.
            player->See(ObserveField(e, t));
        }
        game.Frame();
        if (std::getenv("ZORBLET_PLAYERS_TRACE") && std::atoi(std::getenv("ZORBLET_PLAYERS_TRACE")) > 1) {
            FieldObservation ob = ObserveField(e, t);
            std::printf("      %6.2f ball (%5.2f %5.2f) v (%5.2f %5.2f) sawG (%5.2f %5.2f) sawD (%5.2f %5.2f) sawB (%5.2f %5.2f)\n", t, ob.ball.x, ob.ball.y,
                        ob.velocity.x, ob.velocity.y, ob.saws[1].at.x, ob.saws[1].at.y, ob.saws[2].at.x, ob.saws[2].at.y, ob.saws[0].at.x, ob.saws[0].at.y);
        }
        auto gone = [&](const char* n) { GameObject* o = e.registry().FindAny(n); return !o || !o->activeSelf(); };
        // Checked before the death, so breaking the last bar and dying in the same frame is a win.
        if (gone("BarreBas1") && gone("BarreHautG") && gone("BarreHautD")) { r.won = true; break; }
        GameObject* ball = e.registry().FindAny("Player");
        auto* rb = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
        // A ball whose body has left the simulation has burst. deathSaw stays -1 if none of the
        // saws is active by then.
        if (rb && !rb->simulated()) {
            if (std::getenv("ZORBLET_PLAYERS_TRACE"))
                std::printf("  death at (%5.2f %5.2f) t %.2f\n", ball->position().x, ball->position().y, e.time() - t0);
            // The saw it met: the nearest to where it burst.
            float best = 1e9f;
            for (int i = 0; i < 3; ++i)
                if (GameObject* saw = e.registry().FindActive(kSawNames[i])) {
                    float d = (saw->position().xy() - ball->position().xy()).Length();
                    if (d < best) best = d, r.deathSaw = i;
                }
            break;
        }
    }
    r.seconds = e.time() - t0;
    r.damage = s.ReadFloat("Dommage");   // what the ball played with
    r.actions = player ? player->actions() : 0;
    return r;
}

std::optional<std::vector<int>> ParseLevelList(const std::string& text) {
    std::vector<int> out;
    // The trailing comma needs its own test because getline yields no empty part after it: "5,10,"
    // would pass as {5, 10}.
    if (text.empty() || text.back() == ',') return std::nullopt;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        // Two digits at most keeps stoi from throwing or overflowing, and signs and spaces are
        // refused; "05" is read as 5.
        if (part.empty() || part.size() > 2 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        int l = std::stoi(part);
        if (l < 1 || l > 60) return std::nullopt;
        out.push_back(l);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

int RunPlayersBench(const PlayersBenchOptions& o) {
    std::printf("players: %d runs a level and profile, runs of at most %.0f s, damage = bar health / %d, no bonuses, "
                "levels 1 to 4 with their lessons, seed %llu\n",
                o.runs, o.runSeconds, kContactsPerBar, (unsigned long long)o.seed);
    std::vector<std::string> who = o.profiles;
    who.push_back("no-input");
    for (int level : o.levels) {
        for (const std::string& name : who) {
            std::optional<PlayerProfile> profile = PlayerProfile::Named(name);
            int wins = 0, timeouts = 0, deaths = 0, bySaw[3] = {0, 0, 0}, started = 0;
            long actions = 0;
            float damage = 0;
            std::vector<double> winSeconds;
            // A stop request is seen between runs, so the run under way is finished and counted
            // first.
            for (int i = 0; i < o.runs && !StopSignals::Requested(); ++i) {
                // The profile is left out, so each profile meets the same game seeds at a level.
                // Seed 1, level 5, run 3 gives 1000003 + 5045 + 3 = 1005051; up to 1009 runs keep
                // neighbouring levels' seeds apart.
                uint64_t seed = o.seed * 1000003ull + uint64_t(level) * 1009ull + uint64_t(i);
                PlayerRunResult r = PlayPlayerRun(level, profile, seed, o.runSeconds, level <= 4);
                // A run that never left the menus enters no column, and the win percentage and
                // actions per run divide by the started runs.
                if (!r.started) continue;
                ++started;
                damage = r.damage;
                actions += r.actions;
                if (r.won) { ++wins; winSeconds.push_back(r.seconds); }
                else if (r.timedOut) ++timeouts;
                else { ++deaths; if (r.deathSaw >= 0) ++bySaw[r.deathSaw]; }
            }
            // Shares are of deaths alone, and a death with no saw found enters none of them, so
            // the three can add up to less than 100.
            auto share = [&](int n) { return deaths > 0 ? 100.0 * n / deaths : 0.0; };
            std::printf("level %2d %-8s runs %3d  wins %3d  win %5.1f %%  median win %6.1f s  deaths %3d (bottom %3.0f %%, "
                        "top-left %3.0f %%, top-right %3.0f %%)  timeouts %3d  actions/run %6.1f  damage %g\n",
                        level, name.c_str(), started, wins, started ? 100.0 * wins / started : 0.0, Median(winSeconds), deaths,
                        share(bySaw[0]), share(bySaw[1]), share(bySaw[2]), timeouts, started ? double(actions) / started : 0.0,
                        double(damage));
            std::fflush(stdout);
        }
    }
    return StopSignals::Requested() ? 130 : 0;
}
