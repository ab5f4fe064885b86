// The secret bird's flight and explosion, and the smoke that follows the ball.
//
// The bird ("SecretDodo", shown by the start-up configuration once the secret is unlocked)
// crosses the field from the left at the height its restart point gives it, and starts again
// when it reaches the wall "DodoMove" beyond the right edge. A tap sets off "explosionDodo":
// the bird goes at the flash, and the end of the explosion pays the gems and clears "Secret".
#include "content/SceneKit.h"
#include "content/game/FieldLayout.h"
#include "content/game/GameScene.h"
#include "platform/Particles.h"
#include "platform/Physics2D.h"
#include "upgrades/DodoMove.h"
#include "upgrades/ParticlesManager.h"

namespace {
constexpr float kWallAt = 4.3f;   // world units: past the right edge of every screen shape
constexpr float kExplosionSeconds = 0.9f;
}  // namespace

void BuildSecret(SceneKit& k) {
    GameObject* secret = k.Object("Secret");
    // The explosion's object sits where DodoMove puts it, up and left of the bird; its pictures
    // are drawn back over the bird.
    GameObject* explosion = k.Object("explosionDodo", secret);
    GameObject* blast = k.Object("DodoBlast", explosion, {-DodoMove::kExplosionOffset.x, -DodoMove::kExplosionOffset.y, 0});
    GameObject* flash = k.SpriteObject("DodoFlash", blast, {}, {1.6f, 1.6f}, "glow", Colour::Hex(0xffe27a), 12);
    auto* burst = blast->AddComponent<ParticleSystem>();
    burst->def.ratePerSecond = 0;
    burst->def.burst = 36;
    burst->def.loop = false;
    burst->def.duration = kExplosionSeconds;
    burst->def.lifetime = 0.7f;
    burst->def.speed = 3.2f;
    burst->def.speedJitter = 0.6f;
    burst->def.startSize = 0.2f;
    burst->def.startColour = Colour::Hex(0xfff1a8);
    burst->def.endColour = Colour::Hex(0xff7bd5, 0);
    burst->def.drag = 2;
    burst->def.maxParticles = 48;
    burst->sprite = k.lib.SpriteOf("particle/spark");
    burst->sortingOrder = 12;
    auto* clip = explosion->AddComponent<Animator>();
    clip->clip = ClipBuilder("DodoExplosion", kExplosionSeconds, false)
                     .Track("DodoBlast/DodoFlash", AnimatedProperty::Scale, {{0, 0.2f}, {0.15f, 1.3f}, {kExplosionSeconds, 1.8f}})
                     .Track("DodoBlast/DodoFlash", AnimatedProperty::ColourA, {{0, 1}, {0.15f, 1}, {kExplosionSeconds, 0}})
                     .Event(0.15f, "StopDodo")
                     .Event(kExplosionSeconds, "StopSecret");
    (void)flash;
    explosion->SetActive(false);

    GameObject* wall = k.Object("DodoMove", secret, {kWallAt, 0, 0});
    auto* box = wall->AddComponent<BoxCollider2D>();
    box->size = {0.4f, 2 * field::kCameraSize + 4};
    box->def.isTrigger = true;

    // The smoke behind the ball.
    GameObject* smoke = k.Object("Fumée");
    auto* puffs = smoke->AddComponent<ParticleSystem>();
    puffs->def.ratePerSecond = 16;
    puffs->def.lifetime = 0.8f;
    puffs->def.speed = 0.12f;
    puffs->def.startSize = 0.26f;
    puffs->def.endSize = 0.55f;
    puffs->def.startColour = Colour::Hex(0xe9e2ff, 0.22f);
    puffs->def.endColour = Colour::Hex(0xb9a8ff, 0);
    puffs->def.gravity = {0, 0.25f};
    puffs->def.maxParticles = 24;
    puffs->sprite = k.lib.SpriteOf("particle/dot");
    puffs->sortingOrder = 4;
    puffs->additive = false;
}

void WireSecret(SceneKit& k) {
    GameObject* bird = k.Req("SecretDodo");
    bird->SetPosition(DodoMove::kRestart);
    // A sensor on a body without gravity: it meets the wall and can be tapped, and the ball
    // flies through it.
    auto* body = bird->AddComponent<Rigidbody2D>();
    body->def.gravityScale = 0;
    body->def.fixedRotation = true;
    auto* hit = bird->AddComponent<CircleCollider2D>();
    hit->radius = 0.34f;
    hit->def.isTrigger = true;
    bird->AddComponent<DodoMove>()->Explosion = k.Req("explosionDodo");
    k.Req("explosionDodo")->AddComponent<DodoMove>();
    k.Req("Fumée")->AddComponent<ParticlesManager>();
}
