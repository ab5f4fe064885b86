// The game itself, headless: a frame of the game scene during a run (physics and every
// component, no rendering), a frame with the menu panel open, the same field's bodies stepped
// by Box2D alone, start-up to the first frame, the game scene's build, and the soak check's
// cost per frame.
//
// A run is played as the autoplay plays it: the start prompt pressed, then taps on the field
// while the ball falls. What lies between runs (a death, a level passed, the reload that
// follows) is played with the clock stopped, so the figures are those of a frame in play.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "automation/Autoplay.h"
#include "app/Game.h"
#include "automation/Soak.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "play/JumpBall.h"
#include "play/PlayerController.h"
#include "platform/Ui.h"
#include "ui/MenuManager.h"

namespace {
constexpr float kStep = Time::fixedDeltaTime;
constexpr int kMaxStepsPerFrame = 5;
constexpr int kGameScene = 2;
// The autoplay's tap: on the field below the HUD, while the ball falls low, at most every 12 frames.
constexpr ReferencePoint kTapAt{540, 1000};
constexpr float kTapBelowY = 1.2f;
constexpr int64_t kFramesBetweenTaps = 12;

using Clock = std::chrono::steady_clock;

GameObject* Ball(Engine& e) { return e.registry().FindActive("Player"); }

bool InRun(Game& g) {
    Engine& e = g.engine();
    if (e.activeScene() != kGameScene) return false;
    GameObject* ball = Ball(e);
    auto* rb = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
    return rb && rb->simulated() && !rb->isKinematic();
}

// A game at a chosen level after the tutorial (level 1: a new player, tutorial included), in a run.
class PlayingGame {
public:
    explicit PlayingGame(int level) {
        ResetSharedState();
        if (level > 1) {
            ProgressStore& s = game.store();
            s.WriteInt("Tuto", 1);
            s.WriteInt("GameLevel", level);
            // The full bar health that level has when reached by play.
            s.WriteFloat("BarHealth", 100 * std::pow(1.5f, float(level - 1)));
        }
        game.Begin();
        player = std::make_unique<Autoplayer>(game);
        ReachRun();
    }

    /// Plays (through the autoplay) until a run is on and its finger is off the screen; false
    /// when no run started. Only one hand may touch the screen at a time: the engine keeps
    /// a second press of a finger that is down waiting for ever.
    bool ReachRun() {
        if (m_fingerDown) {
            game.engine().input().PointerUp(0, m_tapScreen);
            m_fingerDown = false;
        }
        for (int i = 0; i < 20000 && (!InRun(game) || player->busy()); ++i) player->Frame();
        return InRun(game) && !player->busy();
    }

    /// One frame of play: the autoplay's tap when it would tap, then the game's frame.
    void Frame() {
        Engine& e = game.engine();
        if (m_fingerDown) {
            e.input().PointerUp(0, m_tapScreen);
            m_fingerDown = false;
        } else if (GameObject* ball = Ball(e)) {
            auto* rb = ball->GetComponent<Rigidbody2D>();
            if (rb && rb->velocity().y < 0 && ball->position().y < kTapBelowY &&
                e.frameCount() - m_lastTap > kFramesBetweenTaps) {
                m_tapScreen = e.input().letterbox().ToScreen(kTapAt);
                e.input().PointerDown(0, m_tapScreen);
                m_fingerDown = true;
                m_lastTap = e.frameCount();
            }
        }
        game.Frame();
    }

    Game game{Game::Config{}};
    std::unique_ptr<Autoplayer> player;

private:
    bool m_fingerDown = false;
    int64_t m_lastTap = -100;
    ScreenPoint m_tapScreen;
};

// The bodies of a running game's field copied into a world of its own, stepped by Box2D alone
// at the engine's fixed step, with the ball's pushes and the autoplay's taps applied as the
// game applies them, so the two do comparable work: the same bodies, contacts and steps.
class BareField : public b2ContactListener {
public:
    explicit BareField(Game& g) {
        m_world.SetContactListener(this);
        Engine& e = g.engine();
        for (GameObject* o : e.objects()) {
            if (o->activeInHierarchy()) Copy(*o);
        }
        GameObject* ball = Ball(e);
        auto* pc = ball ? ball->GetComponent<PlayerController>() : nullptr;
        if (pc) {
            m_pushes = {{"Perfect", pc->ForceBarreBas, 20},    {"BarreBas1", pc->ForceBarreBas, 20},
                        {"BorDroit", pc->ForceBorDroit, 20},   {"BorGauche", pc->ForceBorGauche, -20},
                        {"BarreHautD", pc->ForceBarreHautD, -20}, {"BarreHautG", pc->ForceBarreHautG, -20},
                        {"BarreHautVide", pc->ForceBarreHaut, 0}, {"BarreBasVide", pc->ForceBarreBas, 20}};
        }
        for (GameObject* o : e.objects())
            if (auto* j = o->GetComponent<JumpBall>()) m_jump = j->forcesautG;
    }

    bool hasBall() const { return m_ball != nullptr; }
    int bodies() const { return m_world.GetBodyCount(); }
    int64_t steps() const { return m_steps; }
    int64_t contacts() const { return m_contacts; }

    void Frame() {
        ++m_frame;
        Tap();
        m_accumulator += 1.0 / 60.0;
        int n = 0;
        while (m_accumulator + 1e-9 >= kStep && n < kMaxStepsPerFrame) {
            Step();
            m_accumulator -= kStep;
            ++n;
        }
        if (n == kMaxStepsPerFrame) m_accumulator = 0;
        // The ball's per-frame limits.
        b2Vec2 v = m_ball->GetLinearVelocity();
        float speed = v.Length();
        if (speed > PlayerController::kMaxSpeed) m_ball->SetLinearVelocity((PlayerController::kMaxSpeed / speed) * v);
        if (m_ball->GetAngularVelocity() * kRadToDeg > PlayerController::kMaxSpin)
            m_ball->SetAngularVelocity(PlayerController::kMaxSpin * kDegToRad);
    }

private:
    struct Tagged { std::string name, tag; };
    struct Push { const char* name; Vector2 force; float torque; };
    struct Mover { b2Body* body; b2Vec2 velocity; };

    void Copy(GameObject& o) {
        std::vector<Collider2D*> colliders;
        for (auto& c : o.components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->isActiveAndEnabled()) colliders.push_back(col);
        if (colliders.empty()) return;
        auto* rb = o.GetComponent<Rigidbody2D>();
        if (rb && (!rb->enabled() || !rb->simulated())) return;

        b2BodyDef bd;
        bd.type = !rb ? b2_staticBody : rb->isKinematic() ? b2_kinematicBody : b2_dynamicBody;
        Vector3 p = o.position();
        bd.position = {p.x, p.y};
        bd.angle = o.rotation() * kDegToRad;
        if (rb) {
            bd.gravityScale = rb->def.gravityScale;
            bd.linearDamping = rb->def.linearDamping;
            bd.angularDamping = rb->def.angularDamping;
            bd.fixedRotation = rb->def.fixedRotation;
            bd.bullet = rb->def.bullet;
            bd.allowSleep = rb->def.canSleep;
            bd.linearVelocity = {rb->velocity().x, rb->velocity().y};
            bd.angularVelocity = rb->angularVelocity() * kDegToRad;
        }
        b2Body* body = m_world.CreateBody(&bd);
        m_names.push_back(std::make_unique<Tagged>(Tagged{o.name(), o.tag()}));
        Vector2 s = o.lossyScale();
        s = {std::abs(s.x), std::abs(s.y)};
        for (Collider2D* c : colliders) AddFixture(body, *c, s, m_names.back().get());
        if (rb && bd.type == b2_dynamicBody) {
            b2MassData md;
            body->GetMassData(&md);
            float target = rb->def.mass > 0 ? rb->def.mass : 1.f;
            if (md.mass > 0) {
                md.I *= target / md.mass;
                md.mass = target;
                body->SetMassData(&md);
            }
        }
        if (bd.type == b2_kinematicBody) m_movers.push_back({body, bd.linearVelocity});
        if (o.name() == "Player") {
            m_ball = body;
            m_ballStart = bd.position;
        }
    }

    void AddFixture(b2Body* body, Collider2D& c, Vector2 s, Tagged* who) {
        Vector2 off{c.def.offset.x * s.x, c.def.offset.y * s.y};
        b2FixtureDef fd;
        fd.friction = c.def.friction;
        fd.restitution = c.def.restitution;
        fd.isSensor = c.def.isTrigger;
        fd.density = 1;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(who);
        b2CircleShape circle;
        b2PolygonShape poly;
        b2ChainShape chain;
        std::vector<b2Vec2> v;
        switch (c.shape()) {
        case Collider2D::Shape::Circle:
            circle.m_radius = static_cast<CircleCollider2D&>(c).radius * std::max(s.x, s.y);
            circle.m_p = {off.x, off.y};
            fd.shape = &circle;
            break;
        case Collider2D::Shape::Box: {
            Vector2 size = static_cast<BoxCollider2D&>(c).size;
            poly.SetAsBox(std::max(size.x * s.x * 0.5f, 0.005f), std::max(size.y * s.y * 0.5f, 0.005f), {off.x, off.y}, 0);
            fd.shape = &poly;
            break;
        }
        case Collider2D::Shape::Polygon:
            for (Vector2 q : static_cast<PolygonCollider2D&>(c).points) v.push_back({q.x * s.x + off.x, q.y * s.y + off.y});
            if (v.size() < 3 || v.size() > b2_maxPolygonVertices) return;
            poly.Set(v.data(), int32(v.size()));
            fd.shape = &poly;
            break;
        case Collider2D::Shape::Edge:
            for (Vector2 q : static_cast<EdgeCollider2D&>(c).points) v.push_back({q.x * s.x + off.x, q.y * s.y + off.y});
            if (v.size() < 2) return;
            chain.CreateChain(v.data(), int32(v.size()), v.front(), v.back());
            fd.shape = &chain;
            break;
        }
        body->CreateFixture(&fd);
    }

    void BeginContact(b2Contact* c) override {
        auto* a = reinterpret_cast<Tagged*>(c->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Tagged*>(c->GetFixtureB()->GetUserData().pointer);
        if (c->GetFixtureA()->GetBody() == m_ball) m_begun.push_back(b);
        else if (c->GetFixtureB()->GetBody() == m_ball) m_begun.push_back(a);
    }

    void Step() {
        // Kinematic pieces (saws, moving bars) sweep back and forth as their animators move them.
        if (m_steps > 0 && m_steps % 100 == 0)
            for (Mover& m : m_movers) {
                m.velocity = -m.velocity;
                m.body->SetLinearVelocity(m.velocity);
            }
        if (m_force.x != 0 || m_force.y != 0) m_ball->ApplyForceToCenter(m_force, true);
        if (m_torque != 0) m_ball->ApplyTorque(m_torque, true);
        m_force = {0, 0};
        m_torque = 0;
        m_begun.clear();
        m_world.Step(kStep, 8, 3);
        ++m_steps;
        for (Tagged* other : m_begun) {
            ++m_contacts;
            if (other->tag == "Scie") {
                // A death: the ball comes back to the start for its second life.
                m_ball->SetTransform(m_ballStart, 0);
                Rest();
                continue;
            }
            for (const Push& p : m_pushes) {
                if (other->name != p.name) continue;
                Rest();
                m_force += b2Vec2(p.force.x, p.force.y);
                m_torque += p.torque;
            }
        }
    }

    void Tap() {
        if (m_ball->GetLinearVelocity().y < 0 && m_ball->GetPosition().y < kTapBelowY && m_frame - m_lastTap > kFramesBetweenTaps) {
            m_force += b2Vec2(m_jump.x, m_jump.y);
            m_torque += 20;
            m_lastTap = m_frame;
        }
    }

    void Rest() {
        m_ball->SetLinearVelocity({0, 0});
        m_ball->SetAngularVelocity(0);
    }

    b2World m_world{b2Vec2(0, -9.81f)};
    std::vector<std::unique_ptr<Tagged>> m_names;
    std::vector<Push> m_pushes;
    std::vector<Mover> m_movers;
    std::vector<Tagged*> m_begun;
    Vector2 m_jump{-100, 350};
    b2Body* m_ball = nullptr;
    b2Vec2 m_ballStart{0, 0};
    b2Vec2 m_force{0, 0};
    float m_torque = 0;
    double m_accumulator = 0;
    int64_t m_steps = 0, m_contacts = 0, m_frame = 0, m_lastTap = -100;
};

void LevelLabel(benchmark::State& st, int level) {
    st.SetLabel(level == 1 ? "level 1, first flight" : "level " + std::to_string(level) + " after the tutorial");
}

// One headless frame of the game scene in play; the run carries on across iterations.
void BM_GameSceneFrame(benchmark::State& st) {
    const int level = int(st.range(0));
    PlayingGame p(level);
    if (!InRun(p.game)) { st.SkipWithError("the autoplay did not start a run"); return; }
    int64_t restarts = 0, steps = 0;
    for (auto _ : st) {
        if (!InRun(p.game)) {
            st.PauseTiming();
            ++restarts;
            bool on = p.ReachRun();
            st.ResumeTiming();
            if (!on) { st.SkipWithError("the autoplay did not start another run"); break; }
        }
        int before = p.game.engine().physicsSteps();
        p.Frame();
        steps += p.game.engine().physicsSteps() - before;
    }
    LevelLabel(st, level);
    st.counters["fps"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
    st.counters["bodies"] = p.game.engine().physics().bodyCount();
    st.counters["objects"] = double(p.game.engine().objects().size());
    st.counters["steps/frame"] = double(steps) / double(st.iterations());
    st.counters["runs restarted"] = double(restarts);
}
BENCHMARK(BM_GameSceneFrame)->ArgName("level")->Arg(1)->Arg(15)->Arg(45);

// A frame of the game scene with the menu panel open on the character upgrade page, opened by
// its button: the balances, the upgrade panels and the menus refresh, the field waits under it.
void BM_MenuOpenFrame(benchmark::State& st) {
    ResetSharedState();
    Game game{Game::Config{}};
    ProgressStore& s = game.store();
    s.WriteInt("popup", 1);   // a returning player: the consent questions were answered
    s.WriteInt("Tuto", 1);
    s.WriteInt("GameLevel", 15);
    s.WriteFloat("BarHealth", 100 * std::pow(1.5f, 14.f));
    s.WriteFloat("coinsCount", 123456);
    game.Begin();
    Engine& e = game.engine();
    auto menus = [&]() -> MenuManager* {
        GameObject* o = e.registry().FindActive("MenuManager");
        return o ? o->GetComponent<MenuManager>() : nullptr;
    };
    for (int i = 0; i < 600 && !(e.activeScene() == kGameScene && menus() && menus()->started()); ++i) game.Frame();
    GameObject* button = e.registry().FindActive("UpgradeButton");
    if (!menus() || !button) { st.SkipWithError("no main screen with its upgrade button"); return; }
    button->GetComponent<Button>()->Click();
    for (int i = 0; i < 60; ++i) game.Frame();
    MenuManager* mm = menus();
    if (!mm->menuUpgrade->activeSelf() || mm->upgradeBool) { st.SkipWithError("the menu did not open"); return; }
    for (auto _ : st) game.Frame();
    st.counters["fps"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
    st.counters["objects"] = double(e.objects().size());
}
BENCHMARK(BM_MenuOpenFrame);

// The same field's bodies stepped by Box2D alone: the floor under a game frame.
void BM_BareFieldFrame(benchmark::State& st) {
    const int level = int(st.range(0));
    PlayingGame p(level);
    BareField bare(p.game);
    if (!bare.hasBall()) { st.SkipWithError("no ball in play to copy"); return; }
    for (auto _ : st) bare.Frame();
    LevelLabel(st, level);
    st.counters["fps"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
    st.counters["bodies"] = bare.bodies();
    st.counters["steps/frame"] = double(bare.steps()) / double(st.iterations());
    st.counters["contacts/s"] = benchmark::Counter(double(bare.contacts()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareFieldFrame)->ArgName("level")->Arg(1)->Arg(15)->Arg(45);

// Frames of the game and of its bare field, timed one by one in the same run: the ratio is what
// the engine and the game's components add to bare physics.
void BM_GameFrameOverBareField(benchmark::State& st) {
    const int level = int(st.range(0));
    constexpr int kFrames = 20000;
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : st) {
        PlayingGame p(level);
        BareField bare(p.game);
        if (!bare.hasBall()) { st.SkipWithError("no ball in play to copy"); return; }
        for (int i = 0; i < kFrames; ++i) {
            if (!InRun(p.game) && !p.ReachRun()) { st.SkipWithError("the autoplay did not start another run"); return; }
            auto t0 = Clock::now();
            p.Frame();
            auto t1 = Clock::now();
            bare.Frame();
            auto t2 = Clock::now();
            gameSeconds += std::chrono::duration<double>(t1 - t0).count();
            bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        }
    }
    double frames = double(kFrames) * double(st.iterations());
    LevelLabel(st, level);
    st.counters["game_us"] = 1e6 * gameSeconds / frames;
    st.counters["bare_us"] = 1e6 * bareSeconds / frames;
    st.counters["ratio"] = gameSeconds / bareSeconds;
}
BENCHMARK(BM_GameFrameOverBareField)->ArgName("level")->Arg(1)->Arg(15)->Arg(45)->Unit(benchmark::kMillisecond)->Iterations(3);

// A launch to its first frame: the game made (store, engine, services, scenes registered),
// scene 0 built, one frame run. The art and sounds are made once per process, so after the first
// iteration this is a launch with them at hand; the whole process is measured from outside.
void BM_StartupToFirstFrame(benchmark::State& st) {
    for (auto _ : st) {
        ResetSharedState();
        auto game = std::make_unique<Game>(Game::Config{});
        game->Begin();
        game->Frame();
        benchmark::DoNotOptimize(game->engine().frameCount());
        st.PauseTiming();
        // The game's end (scene torn down, store flushed) is no part of start-up.
        game.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMicrosecond);

// The game scene's build alone: every object, component and wiring, and their creation and
// start steps, on a game that has run its start-up scene.
void BM_GameSceneBuild(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        ResetSharedState();
        auto game = std::make_unique<Game>(Game::Config{});
        game->Begin();
        game->Frame();
        st.ResumeTiming();
        game->engine().LoadSceneNow(kGameScene);
        st.PauseTiming();
        st.counters["objects"] = double(game->engine().objects().size());
        game.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_GameSceneBuild)->Unit(benchmark::kMicrosecond);

// What the soak adds to every frame it checks, on a game in play.
void BM_SoakCheck(benchmark::State& st) {
    PlayingGame p(15);
    std::string why;
    bool ok = true;
    for (auto _ : st) ok = SoakCheck(p.game, why) && ok;
    if (!ok) st.SkipWithError(why.c_str());
    st.counters["store keys"] = double(p.game.store().Dump().size());
}
BENCHMARK(BM_SoakCheck);
}  // namespace
