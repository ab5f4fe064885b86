// The play field: camera and music, background, walls, bars and their movers, empty zones,
// saws, the ball with its trails and effects, lightning and explosions, the sound objects.
#include "bonus/LightningBolt.h"
#include "content/SceneKit.h"
#include "content/game/FieldLayout.h"
#include "content/game/GameScene.h"
#include "platform/Audio.h"
#include "platform/Particles.h"
#include "platform/Physics2D.h"
#include "ui/MenuManager.h"

using namespace field;

namespace {
void StaticBox(GameObject* o, Vector2 size, bool trigger = false) {
    auto* c = o->AddComponent<BoxCollider2D>();
    c->size = size;
    c->def.isTrigger = trigger;
}

Rigidbody2D* KinematicBody(GameObject* o) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->def.type = BodyType::Kinematic;
    return rb;
}

ParticleSystem* Particles(SceneKit& k, GameObject* o, ParticleDef def, int order, std::string_view sprite = "particle/dot") {
    auto* p = o->AddComponent<ParticleSystem>();
    p->def = def;
    p->sprite = k.lib.SpriteOf(sprite);
    p->sortingOrder = order;
    return p;
}

ParticleDef Trail(Colour a, Colour b, float size, float rate) {
    ParticleDef d;
    d.ratePerSecond = rate;
    d.lifetime = 0.35f;
    d.speed = 0.05f;
    d.startSize = size;
    d.endSize = 0.02f;
    d.startColour = a;
    d.endColour = b;
    d.maxParticles = 80;
    return d;
}

ParticleDef Burst(Colour a, int count, float speed, float life, float size) {
    ParticleDef d;
    d.ratePerSecond = 0;
    d.burst = count;
    d.loop = false;
    d.duration = life;
    d.lifetime = life;
    d.speed = speed;
    d.speedJitter = 0.6f;
    d.startSize = size;
    d.endSize = 0;
    d.startColour = a;
    d.endColour = Colour{a.r, a.g, a.b, 0};
    d.drag = 1.5f;
    d.maxParticles = count + 10;
    return d;
}

GameObject* Sound(SceneKit& k, const char* name, const char* clip, float volume = 1) {
    GameObject* o = k.Object(name);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = k.lib.Clip(clip);
    s->SetVolume(volume);
    return o;
}

// A saw on its track; the animator is what the freeze stops and what the bars' weakness speeds up.
GameObject* Saw(SceneKit& k, const char* name, GameObject* parent, SawTrack t) {
    GameObject* o = k.SpriteObject(name, parent, {t.centre.x, t.centre.y}, {kSawSize, kSawSize}, "saw/0", Colour::White(), t.order);
    o->SetTag("Scie");
    KinematicBody(o);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = kSawRadius;
    c->def.isTrigger = true;
    auto* a = o->AddComponent<Animator>();
    const float from = t.across ? t.centre.x : t.centre.y;
    a->clip = ClipBuilder(std::string(name) + "Move", t.period, true)
                  .Track("", t.across ? AnimatedProperty::PositionX : AnimatedProperty::PositionY,
                         {{0, from - t.reach}, {t.period / 2, from + t.reach}, {t.period, from - t.reach}})
                  .Track("", AnimatedProperty::Rotation, {{0, 0}, {t.period, -720}})
                  .Done();
    GameObject* frozen = k.SpriteObject(std::string(name) + "F", o, {0, 0, -0.1f}, {kSawSize * 1.15f, kSawSize * 1.15f},
                                        "saw/frozen", Colour::White(), t.order);
    frozen->SetActive(false);
    return o;
}

// A bar: the mover (animated from the levels where bars move) holding the breakable bar.
GameObject* Bar(SceneKit& k, const char* mover, const char* bar, Vector2 at, float width, float sway, float period) {
    GameObject* m = k.Object(mover, nullptr, {at.x, at.y});
    auto* a = m->AddComponent<Animator>();
    a->clip = ClipBuilder(std::string(mover) + "Sway", period, true)
                  .Track("", AnimatedProperty::PositionX, {{0, at.x}, {period / 4, at.x + sway}, {3 * period / 4, at.x - sway}, {period, at.x}})
                  .Done();
    a->SetEnabled(false);
    GameObject* b = k.SpriteObject(bar, m, {0, 0}, {width, kBarThickness}, "bar/normal", Colour::White(), 2);
    KinematicBody(b);
    StaticBox(b, {width, kBarThickness});
    // The bar again, added on top: clear but for a moment after each hit, when it lights the bar
    // up (the ball's HitFeedback).
    GameObject* flash = k.SpriteObject(std::string(bar) + "Flash", b, {0, 0, -0.05f}, {width, kBarThickness}, "bar/normal",
                                       Colour{1, 0.95f, 0.9f, 0}, 3);
    flash->GetComponent<SpriteRenderer>()->additive = true;
    return m;
}

GameObject* Explosion(SceneKit& k, const char* name, GameObject* parent, float width) {
    GameObject* o = k.SpriteObject(name, parent, {0, 0, -0.2f}, {width, kBarThickness * 2.2f}, "glow", Colour::Hex(0xffe28a), 8);
    Particles(k, o, Burst(Colour::Hex(0xffd24a), 40, 3.0f, 0.7f, 0.16f), 9, "particle/spark");
    o->GetComponent<ParticleSystem>()->def.shapeRadius = width * 0.4f;
    // The bar itself breaks up: candy chunks fly from all along it, spinning, and fall away.
    ParticleDef pieces = Burst(Colour::White(), int(width * 2.6f), 3.2f, 1.1f, 0.27f);
    pieces.endSize = 0.2f;
    pieces.endColour = Colour{1, 1, 1, 0};
    pieces.spreadDegrees = 170;
    pieces.gravity = {0, -9};
    pieces.drag = 0.3f;
    pieces.spinDegrees = 600;
    pieces.shapeBox = {width * 0.9f, kBarThickness * 0.6f};
    Particles(k, k.Object(std::string(name) + "Pieces", o), pieces, 8, "particle/chunk")->additive = false;
    auto* a = o->AddComponent<Animator>();
    a->clip = ClipBuilder(std::string(name) + "Boom", 0.6f, false)
                  .Track("", AnimatedProperty::ScaleX, {{0, 0.9f}, {0.15f, 1.15f}, {0.6f, 1.3f}})
                  .Track("", AnimatedProperty::ColourA, {{0, 1}, {0.2f, 1}, {0.6f, 0}})
                  .Event(0.15f, "DesBarre")
                  .Done();
    // It stays active after playing: the bars' component activates it again every frame its
    // gauge is empty, and an already active object does not replay.
    o->SetActive(false);
    return o;
}
}  // namespace

void BuildField(SceneKit& k) {
    GameObject* cam = k.Object("Main Camera", nullptr, {0, 0, -10});
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = kCameraSize;
    auto* music = cam->AddComponent<AudioSource>();
    music->clip = k.lib.Clip("music");
    music->loop = true;
    music->playOnAwake = true;
    music->SetVolume(0.7f);
    music->SetEnabled(false);   // switched on by the stored music setting

    // The background climbs to the prestige screen and back through its local position: its rig
    // puts the main-screen place at the field's centre. Tall enough (its 9:16 part and the ground
    // below) to fill a view up to 20:9 at either height, and wide enough that a camera shake
    // never shows its edge.
    GameObject* rig = k.Object("BackgroundRig", nullptr, Vector3{0, 0, 5} - MenuManager::kBackgroundMain);
    k.BackgroundObject("Background", rig, MenuManager::kBackgroundMain, kBackgroundHeight, "background/1");

    GameObject* left = k.SpriteObject("BorGauche", nullptr, {-kWallX, 0}, {kWallWidth, kBackgroundHeight}, "wall", Colour::White(), kWallOrder);
    StaticBox(left, {kWallWidth, kWallHeight});
    GameObject* right = k.SpriteObject("BorDroit", nullptr, {kWallX, 0}, {kWallWidth, kBackgroundHeight}, "wall", Colour::White(), kWallOrder);
    StaticBox(right, {kWallWidth, kWallHeight});

    // Bottom bar with its perfect zone; the top bars and the frame piece between them start
    // hidden: the first levels have the bottom bar alone.
    GameObject* bas = Bar(k, "BarreBas", "BarreBas1", {0, kBottomBarY}, kInnerWidth, 0.35f, 4.0f);
    // The zone's object sits where the ball's controller puts it (0.07 under the bar's centre
    // line); its box runs from that line to kPerfectRise above the bar's top.
    constexpr float kPerfectY = -0.07f, kBarTop = kBarThickness / 2;
    GameObject* perfect = k.Object("Perfect", k.Req("BarreBas1"), {0.05f, kPerfectY, -0.1f});
    StaticBox(perfect, {kPerfectWidth, kBarTop + kPerfectRise});
    perfect->GetComponent<BoxCollider2D>()->def.offset = {0, (kBarTop + kPerfectRise) / 2 - kPerfectY};
    GameObject* glow = k.SpriteObject("PerfectGlow", perfect, {0, kBarTop + kPerfectRise / 2 - 0.02f - kPerfectY, -0.1f},
                                      {kPerfectWidth + 0.1f, kPerfectRise + 0.16f}, "perfect-zone", Colour::White(), 3);
    glow->AddComponent<Animator>()->clip = ClipBuilder("PerfectGlowPulse", 0.9f, true)
                                               .Track("", AnimatedProperty::Scale, {{0, 1}, {0.45f, 1.07f}, {0.9f, 1}})
                                               .Done();
    Explosion(k, "ExplosionBarreBas", bas, kInnerWidth);

    GameObject* g = Bar(k, "BarreG", "BarreHautG", {-kTopBarX, kTopBarY}, kTopBarWidth, 0.25f, 3.2f);
    GameObject* d = Bar(k, "BarreD", "BarreHautD", {kTopBarX, kTopBarY}, kTopBarWidth, 0.25f, 3.6f);
    Explosion(k, "ExplosionHautG", g, kTopBarWidth);
    Explosion(k, "ExplosionHautD", d, kTopBarWidth);
    k.Req("BarreHautG")->SetActive(false);
    k.Req("BarreHautD")->SetActive(false);
    GameObject* piece = k.SpriteObject("BarreHaut", nullptr, {0, kTopBarY}, {kTopPieceWidth, kBarThickness}, "bar/top", Colour::White(), kWallOrder);
    piece->SetActive(false);

    GameObject* topZone = k.Object("BarreHautVide", nullptr, {0, kTopBarY + 0.55f});
    StaticBox(topZone, {kInnerWidth, kZoneThickness});
    GameObject* bottomZone = k.Object("BarreBasVide", nullptr, {0, kBottomBarY - 0.6f});
    StaticBox(bottomZone, {kInnerWidth, kZoneThickness});

    // The saws (FieldLayout.h tells their tracks); the first lesson hides them all.
    GameObject* saws = k.Object("Scies");
    Saw(k, "SciesBas", saws, kSawBas);
    Saw(k, "SciesHautG", saws, kSawHautG);
    Saw(k, "SciesHautD", saws, kSawHautD);

    // The ball, held still until the run starts.
    GameObject* ball = k.SpriteObject("Player", nullptr, kBallStart, {2 * kBallRadius, 2 * kBallRadius}, "ball/collect/0",
                                      Colour::White(), 6);
    ball->SetTag("Player");
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->def.type = BodyType::Kinematic;
    rb->def.gravityScale = kBallGravityScale;
    rb->def.bullet = true;
    auto* col = ball->AddComponent<CircleCollider2D>();
    col->radius = kBallRadius;
    col->def.friction = 0.2f;
    // The ball bursts at once (its explosion, HitFeedback plays it where it died) and its sprite
    // is back to full size by the end, still clear: a second life shows it again.
    auto* death = ball->AddComponent<Animator>();
    death->clip = ClipBuilder("BallDeath", 1.0f, false)
                      .Track("", AnimatedProperty::Scale, {{0, 1}, {0.05f, 1.3f}, {0.14f, 0}, {0.98f, 0}, {1.0f, 1}})
                      .Track("", AnimatedProperty::ColourA, {{0, 1}, {0.14f, 0}})
                      .Event(1.0f, "LoadResetGame")
                      .Done();
    death->SetEnabled(false);

    Particles(k, k.Object("PlayerTrail", ball), Trail(Colour::Hex(0xffffff, 0.55f), Colour::Hex(0x8fd3ff, 0), 0.34f, 60), 5);
    GameObject* t0 = k.Object("PlayerTrail0", ball);
    Particles(k, t0, Trail(Colour::Hex(0xfff18a, 0.8f), Colour::Hex(0xff9a3d, 0), 0.4f, 70), 5);
    t0->SetActive(false);
    GameObject* t1 = k.Object("PlayerTrail1", ball);
    Particles(k, t1, Trail(Colour::Hex(0xff8ad8, 0.85f), Colour::Hex(0x9a5bff, 0), 0.46f, 80), 5);
    t1->SetActive(false);
    // One special trail per skin, inside one holder the ball's streak switches.
    GameObject* perfectTrails = k.Object("PerfectTrail", ball);
    for (int i = 0; i < 20; ++i) {
        float hue = float(i) / 20.f;
        Colour c{0.5f + 0.5f * std::cos(6.283f * hue), 0.5f + 0.5f * std::cos(6.283f * (hue + 0.33f)),
                 0.5f + 0.5f * std::cos(6.283f * (hue + 0.66f)), 0.9f};
        GameObject* t = k.Object("PerfectTrail" + std::to_string(i), perfectTrails);
        Particles(k, t, Trail(c, Colour{c.r, c.g, c.b, 0}, 0.5f, 90), 5, "particle/spark");
        t->SetActive(false);
    }
    perfectTrails->SetActive(false);
    ParticleDef sparkle = Trail(Colour::Hex(0xffffff, 0.9f), Colour::Hex(0xffe066, 0), 0.12f, 30);
    sparkle.speed = 0.8f;
    Particles(k, k.Object("Particles", ball), sparkle, 7, "particle/spark");
    ParticleDef fire = Trail(Colour::Hex(0xff4a2a, 0.9f), Colour::Hex(0xffc02a, 0), 0.55f, 90);
    fire.speed = 0.6f;
    GameObject* bonusParticles = k.Object("ParticlesBonus", ball);
    Particles(k, bonusParticles, fire, 7);
    bonusParticles->SetActive(false);
    // The ball's burst: sparks, shards of the ball flying and falling, and a ring of light.
    GameObject* explode = k.Object("BallExplode", nullptr, kBallStart);
    Particles(k, explode, Burst(Colour::Hex(0xffffff), 36, 3.5f, 0.8f, 0.14f), 9, "particle/spark");
    ParticleDef shards = Burst(Colour::Hex(0xf4f8ff), 16, 3.6f, 0.85f, 0.24f);
    shards.endSize = 0.1f;
    shards.endColour = Colour::Hex(0xa8d8ff, 0);
    shards.gravity = {0, -7};
    shards.drag = 0.6f;
    shards.spinDegrees = 720;
    Particles(k, k.Object("BallShards", explode), shards, 9, "particle/shard")->additive = false;
    GameObject* ring = k.SpriteObject("BallRing", explode, {0, 0, -0.1f}, {0.6f, 0.6f}, "ring", Colour::Hex(0xfff6d8), 9);
    ring->GetComponent<SpriteRenderer>()->additive = true;
    ring->AddComponent<Animator>()->clip = ClipBuilder("BallRing", 0.4f, false)
                                               .Track("", AnimatedProperty::Scale, {{0, 0.4f}, {0.4f, 2.6f}})
                                               .Track("", AnimatedProperty::ColourA, {{0, 1}, {0.4f, 0}})
                                               .Done();
    explode->SetActive(false);

    // What a hit throws: sparks from where the ball met a bar, golden ones off the perfect pad.
    ParticleDef sparks = Burst(Colour::Hex(0xffffff), 0, 3.0f, 0.4f, 0.17f);
    sparks.endColour = Colour::Hex(0xff7ac0, 0);
    sparks.gravity = {0, -4};
    sparks.playOnAwake = false;
    sparks.maxParticles = 60;
    Particles(k, k.Object("HitSparks"), sparks, 9, "particle/spark");
    ParticleDef gold = Burst(Colour::Hex(0xfff3a0), 0, 3.2f, 0.5f, 0.17f);
    gold.endColour = Colour::Hex(0xff9a2a, 0);
    gold.gravity = {0, -3};
    gold.playOnAwake = false;
    gold.maxParticles = 80;
    Particles(k, k.Object("PerfectSparks"), gold, 9, "particle/spark");
    ParticleDef light = Burst(Colour::Hex(0xfff0f8, 0.85f), 0, 0, 0.18f, 0.9f);
    light.endSize = 1.5f;
    light.lifetimeJitter = 0;
    light.playOnAwake = false;
    light.maxParticles = 6;
    Particles(k, k.Object("HitGlow"), light, 8, "glow");

    // Lightning: two bolts from the sky, through the top bars, down to the bottom bar, and an
    // impact on each bar.
    auto bolt = [&](const char* name, float x, float endX) {
        GameObject* o = k.Object(name, nullptr, {0, 0, -1});
        auto* mesh = o->AddComponent<StripMesh>();
        mesh->sortingOrder = 10;
        mesh->texture = k.lib.SpriteOf("glow");
        auto* b = o->AddComponent<LightningBolt>();
        b->from = {x, kCameraSize * 1.36f};   // above the top of a 20:9 screen
        b->to = {endX, kBottomBarY + kBarThickness / 2};
        return o;
    };
    GameObject* e1 = bolt("Eclair1", -1.1f, -0.7f);
    GameObject* e2 = bolt("Eclair2", 1.1f, 0.8f);
    GameObject* e3b = k.SpriteObject("Eclair3B", nullptr, {0, kBottomBarY, -1}, {kInnerWidth, 1.0f}, "glow", Colour::Hex(0xbfe6ff), 10);
    GameObject* e3g = k.SpriteObject("Eclair3G", nullptr, {-kTopBarX, kTopBarY, -1}, {kTopBarWidth, 1.0f}, "glow", Colour::Hex(0xbfe6ff), 10);
    GameObject* e3d = k.SpriteObject("Eclair3D", nullptr, {kTopBarX, kTopBarY, -1}, {kTopBarWidth, 1.0f}, "glow", Colour::Hex(0xbfe6ff), 10);
    for (GameObject* o : {e1, e2, e3b, e3g, e3d}) o->SetActive(false);

    // The field's furniture in one group: the menu keeps it, the prestige screen hides it.
    GameObject* inGame = k.Object("InGame");
    for (const char* name : {"BorGauche", "BorDroit", "BarreBas", "BarreG", "BarreD", "BarreHaut", "BarreHautVide",
                             "BarreBasVide", "Scies"})
        k.Req(name)->SetParent(inGame);

    Sound(k, "SoundBall", "ball", 0.6f);
    Sound(k, "SoundBarre", "barre", 0.8f);
    Sound(k, "SoundPerfect", "perfect");
    Sound(k, "SoundBallExplode", "explode");
    Sound(k, "SoundWin", "win");
    Sound(k, "CoinsReward", "coins", 0.8f);
    Sound(k, "SoundBuy", "buy");
    Sound(k, "SoundForce", "force");
    Sound(k, "SoundEclair", "eclair");
    Sound(k, "SoundIce", "ice");
    Sound(k, "SoundLife", "life");
    Sound(k, "SoundClick", "click", 0.7f);
    Sound(k, "SoundBarExplode", "bar-explode");
}
