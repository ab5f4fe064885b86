// The effects that make the game flow: a ribbon through the perfect trail of every skin, three
// gold ribbons circling the coin in the welcome-back panel's light, and the level-pass
// celebration (`CoinsWin`, switched on by the level pass): ribbon comets with
// twinkling heads that wander over the field, a swirl of three ribbons turning in 3D around the
// "LEVEL PASSED!" panel, coins spinning on their edge and a shower of coins.
// Every blended pixel costs the software renderer: the ribbons keep few points and the feeding
// particles are never drawn.
// Decoration only: none of it has a body or touches the game's state.
#include "content/SceneKit.h"
#include "content/game/FieldLayout.h"
#include "content/game/GameScene.h"
#include "effects/PL_RandomMovement.h"
#include "effects/PL_RandomRotate.h"
#include "effects/ParticleLines.h"
#include "effects/SBDemoRotate.h"
#include "effects/SimpleLineRenderer.h"
#include "platform/Particles.h"

namespace {
// The centre of the "LEVEL PASSED!" panel in the world.
constexpr Vector3 kPanelCentre{0, 1.04f, 0};

// Ribbons face the camera that draws them: the field's face the main camera (layer 0); those of
// a canvas, whose points are reference pixels, face a camera far in front of the canvases.
constexpr int kFieldLayer = 0;
constexpr int kCanvasLayer = 5;

Colour WithAlpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }
Colour Brighter(Colour c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// Blended, a ribbon keeps its colour over the sun as over the night sky (the ball's trail);
// added, it glows (the celebration's, over the sky round the panel).
std::shared_ptr<const Material> RibbonMaterial(SceneKit& k, bool additive) {
    auto m = std::make_shared<Material>();
    m->texture = k.lib.SpriteOf("ribbon");
    m->additive = additive;
    return m;
}

// A ribbon through the particles of `emitter`, on a child object of its own (the line renderer
// keeps that object at the world's origin). Its points run from the newest particle back.
ParticleLines* Ribbon(SceneKit& k, GameObject* emitter, const std::string& name, int order, bool additive,
                      int layer = kFieldLayer) {
    GameObject* o = k.Object(name, emitter);
    auto* mesh = o->AddComponent<StripMesh>();
    mesh->sortingOrder = order;
    auto* line = o->AddComponent<SimpleLineRenderer>();
    // Joined along the average of neighbouring sides: two particles born on one spot, or a
    // sideways jitter, leave no pinch or twist in the ribbon.
    line->hardEdge = true;
    line->layerMask = 1 << layer;
    auto* lines = o->AddComponent<ParticleLines>();
    lines->lineMaterial = RibbonMaterial(k, additive);
    lines->_sortParticleOnLife = true;
    lines->_sortParticleOnDistance = false;
    // Re-picked every frame: the emitters move fast, and a point kept from the previous frame
    // would lag behind the one the system just emitted.
    lines->_sortInterval = 1;
    lines->_freezeZeroParticle = true;
    // A few points are enough for a smooth ribbon, and each costs the software renderer a
    // blended square about the ribbon's width: keep the count low.
    lines->_lineResolution = 18;
    // The picture is stretched once along the ribbon, not tiled: where a repeated picture starts
    // again the software renderer blends the seam twice, a faint line across the ribbon.
    lines->_tileLineMaterial = false;
    lines->_tileAnimate = false;
    return lines;
}

// A ribbon's points: particles that are never drawn themselves (size nothing), so the ribbon
// costs its few triangles only.
ParticleDef Feeder(Colour c, float rate, float life) {
    ParticleDef d;
    d.ratePerSecond = rate;
    d.lifetime = life;
    // A ribbon orders its points by the life they have left: equal lives keep them in the order
    // they were born, so the ribbon never folds back on itself.
    d.lifetimeJitter = 0;
    d.speed = 0;
    d.startSize = d.endSize = 0;
    d.startColour = d.endColour = c;
    d.maxParticles = int(rate * life) + 10;
    return d;
}

// A few glints around a moving head.
ParticleDef Sparks(Colour c, float rate, float life, float size) {
    ParticleDef d;
    d.ratePerSecond = rate;
    d.lifetime = life;
    d.speed = 0.35f;
    d.speedJitter = 0.6f;
    d.startSize = size;
    d.endSize = 0;
    d.startColour = c;
    d.endColour = WithAlpha(c, 0);
    d.maxParticles = int(rate * life) + 20;
    return d;
}

// Hues that cycle: the comets' ribbons shift through them.
Gradient Rainbow(float alpha, float shift) {
    Gradient g;
    for (int i = 0; i <= 6; ++i) {
        float h = float(i) / 6 + shift;
        Colour c{0.5f + 0.5f * std::cos(6.2832f * h), 0.5f + 0.5f * std::cos(6.2832f * (h + 0.33f)),
                 0.5f + 0.5f * std::cos(6.2832f * (h + 0.66f)), alpha};
        g.keys.push_back({float(i) / 6, Brighter(c, 0.1f)});
    }
    return g;
}

void PerfectRibbons(SceneKit& k) {
    for (int i = 0; i < 20; ++i) {
        GameObject* trail = k.Req("PerfectTrail" + std::to_string(i));
        const ParticleDef& sparks = trail->GetComponent<ParticleSystem>()->def;
        const Colour c = sparks.startColour;
        // Its own points, one a frame: two born on one spot would fold the ribbon there.
        GameObject* path = k.Object("PerfectRibbonPath" + std::to_string(i), trail);
        path->AddComponent<ParticleSystem>()->def = Feeder(c, 60, sparks.lifetime);
        ParticleLines* r = Ribbon(k, path, "PerfectRibbon" + std::to_string(i), 4, false);
        r->_lineResolution = 14;
        r->startColor = WithAlpha(Brighter(c, 0.15f), 0.9f);
        r->endColor = WithAlpha(c, 0);
        r->startScaleMultiplier = 2.2f * field::kBallRadius;
        r->endScaleMultiplier = 0.04f;
        // A slow breath in the width, each skin's ribbon at its own phase.
        r->animateScale = true;
        r->startScale = Curve{{{0, 1}, {0.5f, 1.15f}, {1, 1}}};
        r->_scaleSpeed = 1.5f;
    }
}

void Comets(SceneKit& k, GameObject* root) {
    struct Comet { Vector3 at; Colour colour; float shift; };
    const Comet comets[] = {{{-1.7f, 2.9f, 0}, Colour::Hex(0xffc21a), 0.0f},
                            {{1.8f, -0.4f, 0}, Colour::Hex(0xff4fc8), 0.33f},
                            {{-1.3f, -2.3f, 0}, Colour::Hex(0x3fd8ff), 0.66f}};
    int i = 0;
    for (const Comet& c : comets) {
        const std::string name = "Comet" + std::to_string(i++);
        GameObject* mover = k.Object(name, root, c.at);
        auto* drift = mover->AddComponent<PL_RandomMovement>();
        drift->speed = 0.07f;
        GameObject* glints = k.Object(name + "Glints", mover);
        auto* sparks = glints->AddComponent<ParticleSystem>();
        sparks->def = Sparks(WithAlpha(Brighter(c.colour, 0.4f), 0.9f), 24, 0.5f, 0.12f);
        sparks->sprite = k.lib.SpriteOf("particle/spark");
        sparks->sortingOrder = 7;
        GameObject* path = k.Object(name + "Path", mover);
        path->AddComponent<ParticleSystem>()->def = Feeder(c.colour, 40, 1.0f);
        ParticleLines* r = Ribbon(k, path, name + "Ribbon", 6, true);
        r->startScaleMultiplier = 0.3f;
        r->endScaleMultiplier = 0.0f;
        r->_gradients = true;
        r->_gradientSpeed = 0.45f;
        r->_randomGradientStart = true;
        r->_gradientStart = Rainbow(0.95f, c.shift);
        r->_gradientEnd = Rainbow(0.0f, c.shift + 0.25f);
        // The head: a small light that rides a few points behind the newest, takes the ribbon's
        // colour and twinkles. Not a child of the mover: the ribbon moves it.
        GameObject* head = k.Object(name + "Light", root, c.at);
        auto* light = head->AddComponent<Light2D>();
        light->radius = 0.34f;
        light->sortingOrder = 8;
        r->_light = light;
        r->_positionLight = "end";
        r->_gradientLight = true;
        r->_flicker = true;
        r->_lightFlicker = Curve{{{0, 1}, {0.12f, 0.7f}, {0.2f, 1}, {0.45f, 0.85f}, {0.6f, 1}}};
    }
}

// Three ribbons on the arms of a frame that turns towards random orientations while it spins
// about its own up axis: seen from the front, their heads loop around the panel.
void Swirl(SceneKit& k, GameObject* root) {
    GameObject* turn = k.Object("Swirl", root, kPanelCentre);
    turn->AddComponent<PL_RandomRotate>()->rotateEverySecond = 0.8f;
    GameObject* spin = k.Object("SwirlSpin", turn);
    spin->AddComponent<SBDemoRotate>()->speed = 140;
    const Colour colours[3] = {Colour::Hex(0xffd23a), Colour::Hex(0xff5cc8), Colour::Hex(0x52e2ff)};
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * 2.0944f;
        GameObject* arm = k.Object("SwirlArm" + std::to_string(i), spin, {2.0f * std::cos(a), 1.1f * std::sin(a), 0});
        arm->AddComponent<ParticleSystem>()->def = Feeder(colours[i], 40, 0.9f);
        // A soft head, so the ribbon does not start square.
        GameObject* head = k.SpriteObject("SwirlHead" + std::to_string(i), arm, {}, {0.42f, 0.42f}, "glow",
                                          WithAlpha(Brighter(colours[i], 0.5f), 0.9f), 7);
        head->GetComponent<SpriteRenderer>()->additive = true;
        ParticleLines* r = Ribbon(k, arm, "SwirlRibbon" + std::to_string(i), 6, true);
        r->startColor = WithAlpha(colours[i], 0.95f);
        r->endColor = WithAlpha(colours[i], 0);
        r->startScaleMultiplier = 0.24f;
        r->endScaleMultiplier = 0.02f;
    }
}

void Coins(SceneKit& k, GameObject* root) {
    // Coins on their edge around the panel, each spinning at its own pace after popping in.
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) / 8 * 6.2832f + 0.4f;
        Vector3 at{kPanelCentre.x + 2.15f * std::cos(a), kPanelCentre.y + 1.5f * std::sin(a), 0};
        GameObject* coin = k.SpriteObject("WinCoin" + std::to_string(i), root, at, {0.42f, 0.42f}, "icon/coin", Colour::White(), 9);
        coin->AddComponent<SBDemoRotate>()->speed = 190 + 35 * float(i % 4);
        const float delay = 0.06f * float(i);
        coin->AddComponent<Animator>()->clip = ClipBuilder("WinCoinPop" + std::to_string(i), 0.5f + delay, false)
                                                    .Track("", AnimatedProperty::Scale, {{0, 0}, {delay, 0}, {delay + 0.3f, 1.15f}, {delay + 0.5f, 1}});
    }
    // And a shower of them from behind the panel.
    GameObject* shower = k.Object("CoinShower", root, kPanelCentre);
    auto* ps = shower->AddComponent<ParticleSystem>();
    ParticleDef d;
    d.ratePerSecond = 0;
    d.burst = 16;
    d.loop = false;
    d.duration = 2;
    d.lifetime = 1.8f;
    d.lifetimeJitter = 0.25f;
    d.speed = 5.2f;
    d.speedJitter = 0.35f;
    d.directionDegrees = 90;
    d.spreadDegrees = 110;
    d.shapeRadius = 0.6f;
    d.gravity = {0, -7.5f};
    d.startSize = 0.32f;
    d.endSize = 0.26f;
    d.startColour = Colour::White();
    d.endColour = Colour::White();
    d.maxParticles = 40;
    ps->def = d;
    ps->sprite = k.lib.SpriteOf("icon/coin");
    ps->additive = false;
    ps->sortingOrder = 9;
}

// In the welcome-back panel: three gold ribbons circling the coin inside the turning light (they
// are the light's children, so they show and hide with it and are drawn under the coin), close
// enough to it to stay clear of the text above.
void WelcomeBackRibbons(SceneKit& k) {
    GameObject* camera = k.Object("CanvasCamera", nullptr, {0, 0, -100000});
    camera->AddComponent<Camera>()->layer = kCanvasLayer;

    GameObject* light = k.Req("LumiereReward");
    GameObject* turn = k.Object("RewardRibbons", light);
    turn->AddComponent<PL_RandomRotate>()->rotateEverySecond = 1.4f;
    GameObject* spin = k.Object("RewardRibbonsSpin", turn);
    spin->AddComponent<SBDemoRotate>()->speed = -110;
    const Colour colours[3] = {Colour::Hex(0xffd23a), Colour::Hex(0xffb02e), Colour::Hex(0xfff0a0)};
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * 2.0944f;
        GameObject* arm = k.Object("RewardRibbonArm" + std::to_string(i), spin, {160 * std::cos(a), 140 * std::sin(a), 0});
        arm->AddComponent<ParticleSystem>()->def = Feeder(colours[i], 40, 1.1f);
        GameObject* head = k.Panel("RewardRibbonHead" + std::to_string(i), arm, ElementPoint{0, 0}, {64, 64}, "glow",
                                   WithAlpha(Brighter(colours[i], 0.6f), 0.95f), false);
        head->GetComponent<UIImage>()->additive = true;
        ParticleLines* r = Ribbon(k, arm, "RewardRibbon" + std::to_string(i), 0, true, kCanvasLayer);
        r->startColor = WithAlpha(colours[i], 1);
        r->endColor = WithAlpha(colours[i], 0);
        r->startScaleMultiplier = 40;   // reference pixels
        r->endScaleMultiplier = 2;
    }
}

void Celebration(SceneKit& k) {
    GameObject* root = k.Object("CoinsWin");
    Comets(k, root);
    Swirl(k, root);
    Coins(k, root);
    root->SetActive(false);
}
}  // namespace

void BuildEffects(SceneKit& k) {
    PerfectRibbons(k);
    WelcomeBackRibbons(k);
    Celebration(k);
}
