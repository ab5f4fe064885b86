/*
 * Emits, moves and retires particles for each enabled system. OnEnable puts the system in an
 * engine list, and the runner walks that list and calls Simulate with the time step. Simulate
 * first advances the emission cycle, which may call Emit, then integrates the particles and
 * removes the expired ones. Play, Stop and the cycle end steer only the emission; particles
 * already alive keep moving while the system stays enabled.
 */
#include "platform/Particles.h"
#include "platform/Engine.h"

void ParticleSystem::OnEnable() {
    engine().AddToList(Engine::ListKind::Particles, this);
    if (def.playOnAwake) Play();
}
// Unlike Stop, this discards the live particles too, so a system switched on again starts empty.
void ParticleSystem::OnDisable() {
    engine().RemoveFromList(Engine::ListKind::Particles, this);
    m_playing = false;
    m_particles.clear();
}
ParticleSystem::~ParticleSystem() {
    // Destruction may come after the engine is gone, hence the check before the list is touched.
    if (Engine::HasCurrent()) Engine::Current().RemoveFromList(Engine::ListKind::Particles, this);
}

const ClassInfo& ParticleSystem::Info() const {
    static const ClassInfo info{"ParticleSystem", 0, {Field("sortingOrder", &ParticleSystem::sortingOrder)}, {}};
    return info;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (def.worldSpace) return {p.position.x, p.position.y, 0};
    Vector3 o = gameObject().position();
    return {o.x + p.position.x, o.y + p.position.y, 0};
}

std::unique_ptr<Component> ParticleSystem::Clone() const {
    // The copy constructor also takes over the live particles and the emission state, so these are
    // reset by hand.
    auto copy = std::make_unique<ParticleSystem>(*this);
    copy->m_particles.clear();
    copy->m_playing = false;
    copy->m_cycleTime = 0;
    copy->m_emitDebt = 0;
    return copy;
}

// Restarts the cycle rather than resuming it, so the burst fires again; particles still alive are
// kept.
void ParticleSystem::Play() {
    m_playing = true;
    m_cycleTime = 0;
    m_emitDebt = 0;
    if (def.burst > 0) Emit(def.burst);
}
void ParticleSystem::Stop() { m_playing = false; }
void ParticleSystem::Clear() { m_particles.clear(); }

// Works whether or not the system is playing. Particles over maxParticles are dropped, not
// postponed.
void ParticleSystem::Emit(int count) {
    Random& rnd = engine().visualRandom;
    Vector3 origin = def.worldSpace ? gameObject().position() : Vector3{};
    for (int i = 0; i < count && int(m_particles.size()) < def.maxParticles; ++i) {
        Particle p;
        // The spread is centred on the direction: 90 with a spread of 40 gives angles from 70 to
        // 110 degrees.
        float a = (def.directionDegrees + rnd.Range(-0.5f, 0.5f) * def.spreadDegrees) * kDegToRad;
        if (def.shapeBox.x != 0 || def.shapeBox.y != 0) {
            p.position = {origin.x + rnd.Range(-0.5f, 0.5f) * def.shapeBox.x, origin.y + rnd.Range(-0.5f, 0.5f) * def.shapeBox.y};
        } else {
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives
            // half the radius, and that inner disc holds a quarter of the area.
            float r = def.shapeRadius * std::sqrt(rnd.Value());
            float pa = rnd.Range(0.f, 2 * kPi);
            p.position = {origin.x + r * std::cos(pa), origin.y + r * std::sin(pa)};
        }
        float sp = def.speed * (1 + rnd.Range(-def.speedJitter, def.speedJitter));
        p.velocity = {std::cos(a) * sp, std::sin(a) * sp};
        // The floor keeps the division by lifetime in Simulate away from zero, even with a large
        // jitter.
        p.lifetime = std::max(0.05f, def.lifetime * (1 + rnd.Range(-def.lifetimeJitter, def.lifetimeJitter)));
        p.size = def.startSize;
        p.colour = def.startColour;
        p.rotation = rnd.Range(0.f, 360.f);
        p.spin = def.spinDegrees * rnd.Range(-1.f, 1.f);
        m_particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (m_playing) {
        m_cycleTime += dt;
        if (m_cycleTime > def.duration) {
            // Subtracting the duration instead of zeroing keeps the overshoot: with a duration of
            // 1, a time of 1.02 continues at 0.02.
            if (def.loop) { m_cycleTime -= def.duration; if (def.burst > 0) Emit(def.burst); }
            else m_playing = false;
        }
        if (m_playing) {
            // Fractions of a particle carry over between steps. At 20 per second and a step of
            // 1/60, each step adds a third, so about every third step emits one.
            m_emitDebt += def.ratePerSecond * dt;
            int n = int(m_emitDebt);
            m_emitDebt -= float(n);
            if (n > 0) Emit(n);
        }
    }
    // Without the lower bound, a drag times step above 1 would reverse the velocity.
    float keep = std::max(0.f, 1 - def.drag * dt);
    for (auto& p : m_particles) {
        p.age += dt;
        p.velocity = (p.velocity + def.gravity * dt) * keep;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        float t = Clamp01(p.age / p.lifetime);
        // Size and colour are recomputed from def, so values written into a live particle last
        // only until the next step.
        p.size = Lerp(def.startSize, def.endSize, t);
        p.colour = {Lerp(def.startColour.r, def.endColour.r, t), Lerp(def.startColour.g, def.endColour.g, t),
                    Lerp(def.startColour.b, def.endColour.b, t), Lerp(def.startColour.a, def.endColour.a, t)};
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystemRunner::Advance(Engine& e, float dt) {
    auto& list = e.List(Engine::ListKind::Particles);
    // The cast is unchecked: only ParticleSystem objects may be registered under this list kind.
    for (size_t i = 0; i < list.size(); ++i) static_cast<ParticleSystem*>(list[i])->Simulate(dt);
}
