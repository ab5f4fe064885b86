// The reference workload's bodies stepped by Box2D alone, with the same rules applied from a
// plain contact listener after each step: engine overhead reads as a ratio to bare physics.
//
// It mirrors what the engine does step for step (body creation order, mass set-up, kinematic
// saws swept through their velocity to the height the clip gave at the last frame, the ball's
// limits once per frame), so a run ends with the same contacts and the same ball position as
// `zorblet --bench reference` and the comparison is of the same work.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "automation/ReferenceBench.h"

namespace {
using Ref = ReferenceBench;
// A single-precision value on purpose of the arithmetic: it is subtracted from a double
// accumulator and passed to Box2D, so another type or rounding here would shift when steps fall
// due.
constexpr float kStep = 0.02f;
constexpr int kMaxStepsPerFrame = 5;
constexpr int kBallTag = 100;        // fixture tags: box index, 10 + saw index, the ball

// Unset, non-numeric, zero and negative values all end at the default, because atol gives 0 for
// text it cannot read.
long RunFrames() {
    const char* env = std::getenv("ZORBLET_REFERENCE_FRAMES");
    long n = env ? std::atol(env) : 0;
    return n > 0 ? n : 100000;
}

// Frame() turns frame time into fixed steps, then applies the once-per-frame work. Contacts are
// only recorded while Box2D solves; Step() replays them afterwards through OnBallContact(), whose
// pushes and teleport wait in members until the next step.
class BareReferenceWorld : public b2ContactListener {
public:
    Ref::State state;
    Ref::Contacts contacts;
    int64_t steps = 0;

    BareReferenceWorld() {
        m_world.SetContactListener(this);
        // The box index doubles as the fixture tag and as the index into contacts.perBox. Saw tags
        // begin at 10, so the table must hold at most ten boxes, or a box would be taken for a
        // saw.
        for (size_t i = 0; i < Ref::kBoxes.size(); ++i) {
            const auto& b = Ref::kBoxes[i];
            b2BodyDef bd;
            bd.position = {b.centre.x, b.centre.y};
            b2Body* body = m_world.CreateBody(&bd);
            b2PolygonShape box;
            box.SetAsBox(b.halfExtents.x, b.halfExtents.y, {0, 0}, 0);
            AddFixture(body, box, int(i));
        }
        // m_saws has six slots, so kSaws must not have more entries than that.
        for (size_t i = 0; i < Ref::kSaws.size(); ++i) {
            SawState& s = m_saws[i];
            s.keys = Ref::SawPath(Ref::kSaws[i]);
            s.length = Ref::kSaws[i].period;
            s.x = Ref::kSaws[i].x;
            s.y = Sample(s.keys, 0);
            b2BodyDef bd;
            bd.type = b2_kinematicBody;
            bd.position = {s.x, s.y};
            bd.allowSleep = false;
            s.body = m_world.CreateBody(&bd);
            b2CircleShape circle;
            circle.m_radius = Ref::kSawRadius;
            AddFixture(s.body, circle, 10 + int(i));
        }
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = {Ref::kBallStart.x, Ref::kBallStart.y};
        bd.allowSleep = false;
        m_ball = m_world.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = Ref::kBallRadius;
        AddFixture(m_ball, circle, kBallTag);
        // Unit density, then scaled to a mass of 1 kg (inertia 0.5 m r²).
        b2MassData md;
        m_ball->GetMassData(&md);
        // The inertia must be scaled while md.mass still holds the old mass. With unit density and
        // radius r the mass is πr² and the inertia πr⁴/2, so dividing gives r²/2.
        md.I *= 1 / md.mass;
        md.mass = 1;
        m_ball->SetMassData(&md);
    }

    void Frame() {
        const double dt = Ref::kFrameSeconds;
        m_accumulator += dt;
        int n = 0;
        // With frames of 1/60 s the first frame runs no step (0.0167 < 0.02) and the next five run
        // one each, so six frames make five steps. The 1e-9 keeps rounding from delaying a step
        // that is due.
        while (m_accumulator + 1e-9 >= kStep && n < kMaxStepsPerFrame) {
            Step();
            m_accumulator -= kStep;
            ++n;
        }
        // A frame that reaches the cap drops the time left over, so a backlog cannot carry into
        // later frames.
        if (n == kMaxStepsPerFrame) m_accumulator = 0;
        LimitBall();
        DriftState(dt);
        // The saws move last: the heights set here are targets which the next step sweeps to. If
        // the next frame runs no step, the target moves on and one later step covers the whole
        // distance.
        AdvanceSaws(float(dt));
    }

    /// One fixed step: kinematic sweeps and pending force in, solve, rules out.
    void Step() {
        for (SawState& s : m_saws) {
            if (s.moved) {
                b2Vec2 cur = s.body->GetPosition();
                // Distance over step time makes the body arrive in exactly one step: 0.05 units up
                // needs 0.05 / 0.02 = 2.5 units/s. Moving by velocity rather than by transform
                // lets the solver see the motion.
                s.body->SetLinearVelocity({(s.x - cur.x) / kStep, (s.y - cur.y) / kStep});
                s.body->SetAngularVelocity((0 - s.body->GetAngle()) / kStep);
                s.driven = true;
            } else if (s.driven) {
                // A kinematic body keeps its velocity until told otherwise, so a saw whose target
                // did not change must be stopped or it would coast past its height.
                s.body->SetLinearVelocity({0, 0});
                s.body->SetAngularVelocity(0);
                s.driven = false;
            }
            s.moved = false;
        }
        if (m_teleport) {
            // The engine keeps the angle in degrees on the object between steps.
            float degrees = m_ball->GetAngle() * kRadToDeg;
            // The conversion to degrees and back may change the last bits of the angle.
            // BM_EngineOverBareBox2D compares positions exactly, so the rounding has to be the
            // same on both sides.
            m_ball->SetTransform({Ref::kBallStart.x, Ref::kBallStart.y}, degrees * kDegToRad);
            m_teleport = false;
        }
        // A push lasts one step: on the 1 kg ball a force of 100 adds 100 * 0.02 = 2 units/s.
        // Clearing the members below keeps it from being applied again.
        if (m_force.x != 0 || m_force.y != 0) m_ball->ApplyForceToCenter(m_force, true);
        if (m_torque != 0) m_ball->ApplyTorque(m_torque, true);
        m_force = {0, 0};
        m_torque = 0;

        m_begun.clear();
        m_world.Step(kStep, 8, 3);
        ++steps;
        // Reads back where the solver really left each saw, so AdvanceSaws() compares the clip
        // with the true height. As x is read back too, the sideways velocity of a sweep comes out
        // as 0.
        for (SawState& s : m_saws) { s.x = s.body->GetPosition().x; s.y = s.body->GetPosition().y; }

        m_killedThisStep = false;
        // The rules run once the solver has finished, so the velocities they zero are not
        // overwritten by the same step. They run in the order the contacts began, which decides
        // what a kill overrules.
        for (auto [a, b] : m_begun) {
            if (a != kBallTag && b != kBallTag) continue;
            OnBallContact(a == kBallTag ? b : a);
        }
    }

    b2Vec2 ballPosition() const { return m_ball->GetPosition(); }
    float ballSpeed() const { return m_ball->GetLinearVelocity().Length(); }

private:
    struct SawState {
        std::vector<Keyframe> keys;
        float length = 1, clipTime = 0;
        bool restart = true, moved = false, driven = false;
        float x = 0, y = 0;            // where the clip last put it (or where the step left it)
        b2Body* body = nullptr;
    };

    // Linear between keys and held at the end values outside them. The keys must be non-empty and
    // sorted by time. With keys (0 s, 1) and (2 s, 3), t = 0.5 gives 1 + 2 * 0.25 = 1.5.
    static float Sample(const std::vector<Keyframe>& keys, float t) {
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        // Finds the first key later than t. The two clamps above guarantee that it exists and has
        // a predecessor, and since lo.time <= t < hi.time the division below is never by zero.
        auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
        const Keyframe& hi = *it;
        const Keyframe& lo = *(it - 1);
        return lo.value + (hi.value - lo.value) * ((t - lo.time) / (hi.time - lo.time));
    }

    void AddFixture(b2Body* body, const b2Shape& shape, int tag) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = Ref::kFriction;
        fd.density = 1;
        // Stored one higher than the tag, so box 0 becomes 1 and differs from Box2D's default user
        // data of 0; BeginContact() subtracts it again.
        fd.userData.pointer = uintptr_t(tag + 1);
        body->CreateFixture(&fd);
    }

    void BeginContact(b2Contact* c) override {
        m_begun.emplace_back(int(c->GetFixtureA()->GetUserData().pointer) - 1,
                             int(c->GetFixtureB()->GetUserData().pointer) - 1);
    }

    // Takes the tag of what the ball touched. Deadly contacts are handled first, so everything
    // past that branch is a box and a valid index into kBoxes.
    void OnBallContact(int other) {
        ++contacts.all;
        if (other < int(Ref::kBoxCount)) ++contacts.perBox[size_t(other)];
        bool saw = other >= 10 && other < kBallTag;
        if (saw || other == Ref::kBottomZone) {
            if (saw) ++contacts.saws;
            ++contacts.kills;
            m_teleport = true;
            Rest();
            // Drops pushes that earlier contacts of this same step had queued; otherwise the ball
            // would be pushed away right after its return to the start.
            m_force = {0, 0};
            m_torque = 0;
            state.lives -= 1;
            // From three lives, the third kill brings the count to 0, refills it and adds a gem.
            if (state.lives <= 0) { state.lives = 3; state.gems += 1; }
            state.score = 0;
            m_killedThisStep = true;
            return;
        }
        // Contacts after a kill in the same step are counted but neither push nor score. A further
        // deadly contact is caught above and still costs a life.
        if (m_killedThisStep) { ++contacts.overruled; return; }
        for (const auto& r : Ref::kRules) {
            if (Ref::kBoxes[size_t(other)].name != std::string_view(r.box)) continue;
            ++contacts.rules;
            Rest();
            // Pushes add up: when two ruled boxes are touched in one step, the ball is stopped
            // twice but gets both forces at the next step.
            m_force += b2Vec2(r.force.x, r.force.y);
            m_torque += r.torque;
            state.hits += 1;
            state.score += 10;
            state.best = std::max(state.best, state.score);
            for (size_t bar = 0; bar < Ref::kBars.size(); ++bar) {
                if (Ref::kBars[bar] != other) continue;
                state.coins += 5;
                int& health = state.barHealth[bar];
                // A bar at 100 breaks on its fifth hit, which makes 5 * 5 + 100 = 125 coins, and
                // is full again at once.
                health -= 20;
                if (health <= 0) {
                    health = 100;
                    state.coins += 100;
                    ++state.barResets;
                    state.shields = 1 + int(state.barResets % 3);
                }
                ++state.barContacts;
                if (state.barContacts % 25 == 0) { ++state.level; state.boosts = 1 + state.level % 5; }
            }
            return;
        }
    }

    void Rest() {
        m_ball->SetLinearVelocity({0, 0});
        m_ball->SetAngularVelocity(0);
    }

    void LimitBall() {
        b2Vec2 v = m_ball->GetLinearVelocity();
        float speed = std::sqrt(v.x * v.x + v.y * v.y);
        if (speed > Ref::kMaxSpeed) {
            // Scales both components alike, so the ball slows to the limit without changing
            // direction.
            float k = Ref::kMaxSpeed / speed;
            m_ball->SetLinearVelocity({v.x * k, v.y * k});
        }
        if (m_ball->GetAngularVelocity() * kRadToDeg > Ref::kMaxSpin) m_ball->SetAngularVelocity(Ref::kMaxSpin * kDegToRad);
    }

    void DriftState(double dt) {
        state.bank += 3 * dt;
        state.jackpot += 1234 * dt;
        // The refill adds whole rounds instead of resetting, so the overshoot counts: a timer at
        // -0.01 becomes a round less 0.01 s.
        state.timer -= dt;
        while (state.timer <= 0) state.timer += Ref::kRoundSeconds;
    }

    void AdvanceSaws(float dt) {
        for (SawState& s : m_saws) {
            // The first call adds no time, so the clip's first frame shows its start rather than a
            // point one frame in.
            float adv = s.restart ? 0 : dt;
            s.restart = false;
            float t = s.clipTime + adv;
            // Loops the clip and keeps the remainder: with a length of 2 s, 2.01 becomes 0.01, and
            // exactly 2 becomes 0.
            if (t >= s.length) t = std::fmod(t, s.length);
            s.clipTime = t;
            float y = Sample(s.keys, t);
            if (s.y != y) { s.y = y; s.moved = true; }
        }
    }

    b2World m_world{b2Vec2(0, -9.81f)};
    b2Body* m_ball = nullptr;
    std::array<SawState, 6> m_saws;
    std::vector<std::pair<int, int>> m_begun;
    double m_accumulator = 0;
    b2Vec2 m_force{0, 0};
    float m_torque = 0;
    bool m_teleport = false;
    bool m_killedThisStep = false;
};

// Frames of 1/60 s of the bare world, carried on across iterations like a long run.
void BM_BareBox2DFrame(benchmark::State& st) {
    BareReferenceWorld w;
    for (auto _ : st) w.Frame();
    st.counters["fps"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
    st.counters["steps/s"] = benchmark::Counter(double(w.steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBox2DFrame);

// Fixed 0.02 s steps alone (saws held still, rules applied): the floor of the physics cost.
void BM_BareBox2DStep(benchmark::State& st) {
    // Calling Step() directly leaves out Frame()'s other work, so the saws get no new targets and
    // the ball's speed is not limited. Kills still return the ball, since the teleport is part of
    // the step.
    BareReferenceWorld w;
    for (auto _ : st) w.Step();
    st.counters["steps/s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBox2DStep);

// A whole run (ZORBLET_REFERENCE_FRAMES frames, default 100,000) of the bare world and of the
// engine's reference scene with the HUD off, one after the other: the ratio is engine overhead.
void BM_EngineOverBareBox2D(benchmark::State& st) {
    const long frames = RunFrames();
    double bareSeconds = 0, engineSeconds = 0;
    for (auto _ : st) {
        using Clock = std::chrono::steady_clock;
        BareReferenceWorld w;
        auto t0 = Clock::now();
        for (long i = 0; i < frames; ++i) w.Frame();
        auto t1 = Clock::now();
        // Built between two clock readings, so the engine's set-up counts towards neither side.
        ReferenceBench engine(ReferenceBench::HudMode::Off);
        auto t2 = Clock::now();
        engine.Frames(frames);
        auto t3 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += std::chrono::duration<double>(t3 - t2).count();
        b2Vec2 bp = w.ballPosition();
        Vector2 ep = engine.ballPosition();
        // Exact float comparison is intended: both sides should do the same arithmetic, and even a
        // last-bit difference means the two timings are not of the same run.
        if (bp.x != ep.x || bp.y != ep.y || w.contacts.all != engine.contacts().all)
            st.SkipWithError("the bare world and the engine did not simulate the same run");
    }
    double runs = double(st.iterations());
    st.counters["bare_fps"] = double(frames) * runs / bareSeconds;
    st.counters["engine_off_fps"] = double(frames) * runs / engineSeconds;
    // Above 1 the engine is slower: 1.5 means it needs half as much time again for the same
    // frames.
    st.counters["ratio"] = engineSeconds / bareSeconds;
}
BENCHMARK(BM_EngineOverBareBox2D)->Unit(benchmark::kMillisecond)->Iterations(3);

// The summary of one bare run, printed like the engine's, for a side-by-side check.
void BM_BareBox2DRun(benchmark::State& st) {
    const long frames = RunFrames();
    for (auto _ : st) {
        BareReferenceWorld w;
        auto t0 = std::chrono::steady_clock::now();
        for (long i = 0; i < frames; ++i) w.Frame();
        // Read before any printing, so console output does not count as simulation time.
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const auto& c = w.contacts;
        b2Vec2 p = w.ballPosition();
        std::printf("bare Box2D, reference bodies\n");
        std::printf("frames                %ld\n", frames);
        std::printf("physics steps         %lld\n", (long long)w.steps);
        std::printf("wall seconds          %.6f\n", wall);
        std::printf("frames per second     %.0f\n", double(frames) / wall);
        std::printf("steps per second      %.0f\n", double(w.steps) / wall);
        std::printf("contacts              all %lld, rule contacts %lld, kills %lld, bar resets %lld, "
                    "pushes overruled by a kill %lld\n",
                    (long long)c.all, (long long)c.rules, (long long)c.kills, (long long)w.state.barResets,
                    (long long)c.overruled);
        // If the last step ended in a kill, this is where the ball died, because the teleport
        // waits for the next step.
        std::printf("ball                  position (%.6f, %.6f), speed %.6f\n", p.x, p.y, w.ballSpeed());
        std::fflush(stdout);
    }
}
BENCHMARK(BM_BareBox2DRun)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
