// Particle systems: emitters with their live particles, simulated every frame after the
// animators (headless too, so effects that read the particles work the same everywhere).
#pragma once
#include <memory>
#include <vector>
#include "platform/Component.h"
#include "platform/Math.h"

class Sprite;

struct ParticleDef {
    float ratePerSecond = 20;
    int burst = 0;                    ///< particles emitted at once when the system plays
    float duration = 1;               ///< seconds of emission per cycle
    bool loop = true;
    bool playOnAwake = true;
    float lifetime = 1;               ///< seconds
    float lifetimeJitter = 0.2f;      ///< ± fraction of lifetime
    float speed = 1;                  ///< world units per second
    float speedJitter = 0.5f;
    float directionDegrees = 90;      ///< emission direction
    float spreadDegrees = 360;        ///< cone width
    float shapeRadius = 0;            ///< emit from a disc of this radius
    Vector2 shapeBox;                 ///< or, when not zero, from a box of this size (world units)
    float spinDegrees = 0;            ///< each particle turns at up to ± this many degrees a second
    float startSize = 0.2f, endSize = 0;   ///< world units
    Colour startColour = Colour::White();
    Colour endColour = Colour::Clear();
    Vector2 gravity;                  ///< world units per second²
    float drag = 0;                   ///< fraction of velocity lost per second
    int maxParticles = 200;
    bool worldSpace = true;           ///< particles stay where they were emitted
};

struct Particle {
    Vector2 position;                 ///< world (or local when !worldSpace)
    Vector2 velocity;
    float age = 0, lifetime = 1;
    float size = 0.2f;
    Colour colour = Colour::White();
    float rotation = 0;
    float spin = 0;                   ///< degrees per second
    /// Seconds left before the particle dies.
    float remainingLifetime() const { return lifetime - age; }
};

class ParticleSystem : public Component {
public:
    ParticleDef def;
    const Sprite* sprite = nullptr;
    int sortingOrder = 0;
    bool additive = true;

    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;
    const ClassInfo& Info() const override;

    void Play();
    void Stop();           ///< stops emitting; live particles finish their lives
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    /// Seconds into the current emission cycle (0…duration).
    float time() const { return m_cycleTime; }
    /// Where a particle is drawn, world units (a local system's particles follow its object).
    Vector3 WorldPosition(const Particle& p) const;
    /// The settings only: a copy starts empty and plays when it is switched on.
    std::unique_ptr<Component> Clone() const override;
    const std::vector<Particle>& particles() const { return m_particles; }
    std::vector<Particle>& particles() { return m_particles; }
    void Simulate(float dt);

private:
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_cycleTime = 0;
    float m_emitDebt = 0;
};

struct ParticleSystemRunner {
    static void Advance(Engine& e, float dt);
};
