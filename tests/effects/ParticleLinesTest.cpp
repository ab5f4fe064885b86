/*
 * Feeds hand-placed particles to a component that turns them into the points of a line, and checks
 * those points along with what it does to a light, gradients, a material and the particle system's
 * rotation. Each test builds a LinesScene, whose setup callback changes settings before the first
 * frame, then fills the particle list, runs frames and reads the line's state. The line renderer
 * sits on the same object as the component, and the particle system on the parent.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "effects/ParticleLines.h"
#include "effects/SimpleLineRenderer.h"
#include "platform/Graphics.h"
#include "platform/Particles.h"
#include "support/TestEngine.h"

namespace {
// An emitter that emits nothing by itself, with the line on a child of it; the test places the
// live particles by hand.
struct LinesScene {
    TestEngine t;
    ParticleSystem* ps = nullptr;
    ParticleLines* lines = nullptr;
    SimpleLineRenderer* line = nullptr;
    Light2D* light = nullptr;

    // The setup callback runs last inside the load callback: the pointers it uses are already set,
    // and no frame has run, so the components start with the test's settings.
    explicit LinesScene(std::function<void(LinesScene&)> setup = {}) {
        t.Load(2, [&](Engine& e) {
            GameObject* cam = e.CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->SetLocalPosition({0, 0, -10});
            cam->AddComponent<Camera>();
            GameObject* emitter = e.CreateObject("Emitter");
            // Off the origin and away from particle 0 at (0, 1), so a point pinned to the emitter
            // can't be mistaken for either.
            emitter->SetLocalPosition({0.5f, 0.25f, 0});
            ps = emitter->AddComponent<ParticleSystem>();
            ps->def.playOnAwake = false;
            ps->def.ratePerSecond = 0;
            GameObject* o = e.CreateObject("Line", emitter);
            line = o->AddComponent<SimpleLineRenderer>();
            lines = o->AddComponent<ParticleLines>();
            // Pinning and distance sorting are off unless a test turns them on; otherwise point i
            // would not have to match particle i.
            lines->_freezeZeroParticle = false;
            lines->_sortParticleOnDistance = false;
            light = e.CreateObject("Glow")->AddComponent<Light2D>();
            if (setup) setup(*this);
        });
    }
    // `n` resting particles, particle i at (i / 10 + shift, 1), each one a hundredth of a second
    // shorter-lived than the one before it (so a lifetime sort keeps their order).
    void Fill(int n, float shift = 0) {
        // This is the system's own live list, so a second Fill replaces the particles of the
        // first.
        auto& v = ps->particles();
        v.clear();
        for (int i = 0; i < n; ++i) {
            Particle p;
            p.position = {0.1f * float(i) + shift, 1};
            p.lifetime = 100;
            p.age = 0.01f * float(i);
            v.push_back(p);
        }
    }
    // `i` must be from 0 to points.size() - 1: the index is not checked, and a negative one
    // becomes huge in the cast.
    Vector3 Point(int i) const { return line->points[size_t(i)].position; }
};

::testing::AssertionResult Near(Vector3 got, Vector3 want, float tolerance = 1e-4f) {
    if ((got - want).Length() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), expected (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}
}  // namespace

TEST(ParticleLines, UsesEveryParticleInOrderThenKeepsItsCountAndPicksEverySeventhOfThreeHundred) {
    LinesScene s;
    s.Fill(40);
    // 40 is below the resolution, so this first frame sets the count to one point per live
    // particle.
    s.t.Frames(1);
    EXPECT_EQ(s.lines->_lineVertex, 40);
    ASSERT_EQ(s.line->points.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(Near(s.Point(i), {0.1f * float(i), 1, 0})) << "point " << i;

    // 300 is not below the resolution of 150: the line keeps its 40 points, 300 / 40 = 7 apart.
    s.Fill(300);
    s.t.Frames(1);
    EXPECT_EQ(s.lines->_lineVertex, 40);
    ASSERT_EQ(s.line->points.size(), 40u);
    // Integer division turns 7.5 into 7, so point i is particle 7i at x = 0.7i. Point 39 is
    // particle 273, and the last 26 particles get no point.
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(Near(s.Point(i), {0.7f * float(i), 1, 0})) << "point " << i;
}

TEST(ParticleLines, DrawsASinglePointWhenTheFirstFrameAlreadyHasTheResolutionOrMore) {
    LinesScene s;
    s.Fill(200);
    s.t.Frames(1);
    // With 200 particles against a resolution of 150 the count is not taken from the particles,
    // and no earlier frame left one to keep. It ends at 1, not 0.
    EXPECT_EQ(s.lines->_lineVertex, 1);
    EXPECT_EQ(s.line->currentVertexPointCount, 1);
}

TEST(ParticleLines, DropsTheCutSegmentsFromTheEndOfTheLine) {
    struct Case { int live, cut, points; };
    // The last two cases cut as much as the line has, or more: 40 - 50 must end as 0 points, not
    // as a negative count.
    for (Case c : {Case{10, 0, 10}, Case{10, 2, 8}, Case{10, 10, 0}, Case{40, 50, 0}}) {
        LinesScene s([&](LinesScene& l) { l.lines->_cutEndSegments = c.cut; });
        s.Fill(c.live);
        s.t.Frames(1);
        EXPECT_EQ(s.line->currentVertexPointCount, c.points) << c.live << " live, " << c.cut << " cut";
        // The points that remain keep their own particles: 10 live with 2 cut leaves point 7 as
        // the last, at x = 0.7.
        if (c.points > 0) EXPECT_TRUE(Near(s.Point(c.points - 1), {0.1f * float(c.points - 1), 1, 0}));
        else EXPECT_TRUE(s.line->mesh->vertices.empty() && s.line->mesh->indices.empty());
    }
}

TEST(ParticleLines, RefreshesTheOrderEverySecondFrameOnceSettledAndRedrawsOldPositionsBetween) {
    LinesScene s([](LinesScene& l) { l.lines->_sortParticleOnLife = true; });
    // Past the first ten resolution changes, with the stagger of 3 and the default interval of 2.
    s.lines->sorted = 11;
    s.lines->_randomInt = 3;
    for (int frame = 1; frame <= 6; ++frame) {
        // Shifting the particles by the frame number makes the x of point 0 tell in which frame
        // the positions were read.
        s.Fill(10, float(frame));
        s.t.Frames(1);
        // The refresh depends on whether the engine's frame count is odd or even, so the
        // expectations hold only if it matches the loop's.
        ASSERT_EQ(s.t.engine.frameCount(), frame);
        // Frame + 3 is even on odd frames: the points are picked again there.
        float expected = frame % 2 == 1 ? float(frame) : float(frame - 1);
        // On frame 2, 2 + 3 is odd, so the line still shows x = 1 although particle 0 is now at 2.
        EXPECT_FLOAT_EQ(s.Point(0).x, expected) << "frame " << frame;
        EXPECT_FLOAT_EQ(s.Point(9).x, expected + 0.9f) << "frame " << frame;
    }
}

TEST(ParticleLines, OrdersByRemainingLifetimeLongestFirst) {
    LinesScene s([](LinesScene& l) {
        l.lines->_sortParticleOnLife = true;
        // An interval of 1 refreshes the order in each frame, so a single frame is enough to see
        // it.
        l.lines->_sortInterval = 1;
    });
    s.Fill(5);
    // Particle 3 now has the most life left, particle 1 the least.
    s.ps->particles()[3].age = -5;
    s.ps->particles()[1].age = 50;
    s.t.Frames(1);
    // Lifetime minus age gives 105 for particle 3, 100 for 0, 99.98 for 2, 99.96 for 4 and 50 for
    // 1.
    const float order[5] = {3, 0, 2, 4, 1};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(s.Point(i).x, 0.1f * order[i]) << "point " << i;
}

TEST(ParticleLines, PinsTheFirstPointToTheParticleSystem) {
    LinesScene s([](LinesScene& l) { l.lines->_freezeZeroParticle = true; });
    s.Fill(10);
    s.t.Frames(1);
    EXPECT_TRUE(Near(s.Point(0), {0.5f, 0.25f, 0}));
    // The pinned point takes the place of particle 0 and is not inserted before it, so point 1 is
    // still particle 1.
    EXPECT_TRUE(Near(s.Point(1), {0.1f, 1, 0}));
}

TEST(ParticleLines, DoesNothingWhileTheParticleSystemIsNotAlive) {
    LinesScene s;
    // Nothing was filled and the emitter does not play on awake, so there are no live particles
    // and the count stays at its initial 0.
    s.t.Frames(3);
    EXPECT_EQ(s.lines->_lineVertex, 0);
    EXPECT_EQ(s.line->currentVertexPointCount, 0);
}

TEST(ParticleLines, MovesTheLightTowardsTheSixthParticleFromTheEndOnlyPastFiveParticles) {
    LinesScene s([](LinesScene& l) {
        l.lines->_light = l.light;
        l.lines->_positionLight = "end";
    });
    s.Fill(5);
    s.t.Frames(1);
    // Five particles have no sixth from the end, so the light stays where it was created.
    EXPECT_EQ(s.light->gameObject().position(), Vector3());
    // Seven particles: towards particle 1 at (0.1, 1), a sixth of the way in a 1/60 s frame.
    s.Fill(7);
    s.t.Frames(1);
    EXPECT_TRUE(Near(s.light->gameObject().position(), {0.1f / 6, 1.f / 6, 0}));
}

TEST(ParticleLines, SetsTheLightFromThePointCountAndItsFlickerCurve) {
    LinesScene s([](LinesScene& l) {
        // Set before the first frame because the component scales the intensity the light starts
        // with.
        l.light->intensity = 2;
        l.lines->_light = l.light;
        l.lines->_vertexCountIntensity = true;
    });
    s.Fill(30);
    s.t.Frames(1);
    EXPECT_FLOAT_EQ(s.light->intensity, 2 * 0.01f * 30);
    s.lines->_flicker = true;
    // The curve is flat at 0.5, so the result does not depend on when it is sampled. 2 * 0.5 = 1
    // shows that flicker replaces the point count factor, and that the base is still 2, not the
    // 0.6 written a frame earlier.
    s.lines->_lightFlicker = Curve{{{0, 0.5f}, {100, 0.5f}}};
    s.t.Frames(1);
    EXPECT_FLOAT_EQ(s.light->intensity, 1.0f);
}

TEST(ParticleLines, AdvancesTheGradientsAndWrapsThemToTheirStart) {
    LinesScene s([](LinesScene& l) {
        l.lines->_gradients = true;
        l.lines->_gradientSpeed = 30;   // half the gradient per frame
        l.lines->_gradientStart = Gradient{{{0, Colour{0, 0, 0, 1}}, {1, Colour{1, 1, 1, 1}}}};
        l.lines->_gradientEnd = Gradient{{{0, Colour{1, 0, 0, 1}}, {1, Colour{1, 0, 0, 1}}}};
    });
    s.Fill(3);
    // The counter moves before the colours are set, so the first frame already shows 0.5. The
    // third step would reach 1.5 and restarts at 0, dropping the excess.
    const float want[4] = {0.5f, 1.f, 0.f, 0.5f};
    for (float w : want) {
        s.t.Frames(1);
        EXPECT_FLOAT_EQ(s.lines->_gradientCounter, w);
        // The start gradient runs from black to white, so its red channel equals the counter; the
        // end gradient is red throughout and must not change.
        EXPECT_FLOAT_EQ(s.line->points[0].color.r, w);
        EXPECT_EQ(s.line->points[2].color, (Colour{1, 0, 0, 1}));
    }
}

TEST(ParticleLines, TilesAndScrollsItsOwnCopyOfTheLineMaterial) {
    auto shared = std::make_shared<Material>();
    LinesScene s([&](LinesScene& l) {
        l.lines->lineMaterial = shared;
        l.lines->_tileLineMaterial = true;
        l.lines->_tileMultiplier = 0.5f;
        l.lines->_tileAnimate = true;
        l.lines->_tileAnimateSpeed = 45;   // three quarters of the picture per frame
    });
    s.Fill(10);
    // Read before a frame runs: the line must already have its own material after loading.
    Material* own = s.line->mesh->sharedMaterial.get();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    // Each step adds 0.75 and keeps the fraction: 0.75, then 1.5 gives 0.5, then 1.25 gives 0.25.
    const float offsets[3] = {0.75f, 0.5f, 0.25f};
    for (float o : offsets) {
        s.t.Frames(1);
        // 10 points * 0.5. With fixed tiling, further down, the multiplier alone is the scale,
        // whatever the point count.
        EXPECT_FLOAT_EQ(own->textureScale.x, 5.f);
        EXPECT_FLOAT_EQ(own->textureScale.y, 1.f);
        EXPECT_NEAR(own->textureOffset.x, o, 1e-5f);
    }
    s.lines->_fixedTileMaterial = true;
    s.t.Frames(1);
    EXPECT_FLOAT_EQ(own->textureScale.x, 0.5f);
    EXPECT_EQ(shared->textureScale, Vector2(1, 1));
}

TEST(ParticleLines, TakesItsWidthsFromTheCurvesOrTheMultipliers) {
    LinesScene s([](LinesScene& l) {
        l.lines->startScaleMultiplier = 0.2f;
        l.lines->endScaleMultiplier = 0.1f;
    });
    s.Fill(3);
    s.t.Frames(1);
    EXPECT_FLOAT_EQ(s.line->points[0].width, 0.2f);
    EXPECT_FLOAT_EQ(s.line->points[2].width, 0.1f);
    s.lines->animateScale = true;
    s.lines->startScale = Curve{{{0, 1}, {1, 3}}, true};
    s.lines->_randomNumber = 1.5f;   // the stopped system's time is 0: the curve at 1.5 loops to 0.5
    s.t.Frames(1);
    // Halfway between 1 and 3 the curve gives 2, times the start multiplier 0.2. The end width
    // keeps its value, as only the start curve was changed.
    EXPECT_FLOAT_EQ(s.line->points[0].width, 0.4f);
    EXPECT_FLOAT_EQ(s.line->points[2].width, 0.1f);
}

TEST(ParticleLines, SpinsTheParticleSystemsObjectInItsOwnSpace) {
    LinesScene s([](LinesScene& l) { l.lines->_rotationSpeed = {0, 0, 90}; });
    s.Fill(5);
    s.t.Frames(60);
    // 60 frames of 1/60 second at 90 degrees a second. A turn about z alone stays in the screen
    // plane, so the object does not count as tilted.
    EXPECT_NEAR(s.ps->gameObject().localRotation(), 90.f, 0.05f);
    EXPECT_FALSE(s.ps->gameObject().tilted());
}
