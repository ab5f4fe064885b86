/*
 * Pins down how a gauge's fill amount becomes triangles in a unit square whose y grows upwards.
 * UIImage clamps the amount when it is set, and FillGeometry::Triangles clamps what it is given
 * again. Its result, three points to a triangle, is then judged by total area, by bounds and by
 * where the triangles lie, so nothing has to be drawn.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "platform/Ui.h"
#include "platform/sdl/FillGeometry.h"
#include "support/TestEngine.h"

TEST(FillGeometry, AGaugeNeverShowsLessThanEmptyOrMoreThanFull) {
    TestEngine t;
    auto* image = t.engine.CreateObject("Gauge")->AddComponent<UIImage>();
    struct Case { float set, shown; };
    for (Case c : {Case{-0.5f, 0}, Case{0.25f, 0.25f}, Case{1.7f, 1}, Case{-1e30f, 0}, Case{1e30f, 1}}) {
        image->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.shown) << "set " << c.set;
    }
    // The drawing clamps again: a NaN from a 0/0 health draws an empty gauge, not garbage.
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        // NaN fails every ordered comparison, so a clamp can let it through where it stops -3; it
        // needs its own check.
        EXPECT_TRUE(FillGeometry::Triangles(m, std::numeric_limits<float>::quiet_NaN()).empty());
        EXPECT_TRUE(FillGeometry::Triangles(m, -3).empty());
        EXPECT_FLOAT_EQ(FillGeometry::Area(FillGeometry::Triangles(m, 5)), 1.f);
    }
}

TEST(FillGeometry, CoversTheFilledShareOfTheImageAndNothingOutsideIt) {
    struct Case { FillMethod method; float amount, area; };
    // The radial amounts are multiples of an eighth, where the share of the angle equals the share
    // of the area. In between they differ: a tenth of a turn, 36°, covers 0.5 * 0.5 * tan(36°) /
    // 2, about 0.091. FillMethod::None ignores its amount and covers everything.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.3f, 0.3f},  {FillMethod::Vertical, 0.7f, 0.7f},
        {FillMethod::Radial360, 0.125f, 0.125f}, {FillMethod::Radial360, 0.25f, 0.25f},
        {FillMethod::Radial360, 0.5f, 0.5f},   {FillMethod::Radial360, 0.625f, 0.625f},
        {FillMethod::Radial360, 0.875f, 0.875f}, {FillMethod::Radial360, 1.f, 1.f},
        {FillMethod::None, 0.2f, 1.f},
    };
    for (const Case& c : cases) {
        auto tris = FillGeometry::Triangles(c.method, c.amount);
        EXPECT_EQ(tris.size() % 3, 0u);
        EXPECT_NEAR(FillGeometry::Area(tris), c.area, 1e-4f) << "method " << int(c.method) << " amount " << c.amount;
        // The right area alone could also come from a shape lying partly outside the square.
        for (Vector2 p : tris) {
            EXPECT_GE(p.x, 0.f); EXPECT_LE(p.x, 1.f);
            EXPECT_GE(p.y, 0.f); EXPECT_LE(p.y, 1.f);
        }
    }
}

TEST(FillGeometry, GrowsHorizontalFillsFromTheLeftAndVerticalOnesFromTheBottom) {
    // Without points this gives 0 and minOf gives 1, so an empty fill fails the checks below.
    auto maxOf = [](const std::vector<Vector2>& t, bool x) {
        float m = 0;
        for (Vector2 p : t) m = std::max(m, x ? p.x : p.y);
        return m;
    };
    auto minOf = [](const std::vector<Vector2>& t, bool x) {
        float m = 1;
        for (Vector2 p : t) m = std::min(m, x ? p.x : p.y);
        return m;
    };
    auto h = FillGeometry::Triangles(FillMethod::Horizontal, 0.4f);
    EXPECT_FLOAT_EQ(minOf(h, true), 0);
    EXPECT_FLOAT_EQ(maxOf(h, true), 0.4f);
    EXPECT_FLOAT_EQ(maxOf(h, false), 1);
    auto v = FillGeometry::Triangles(FillMethod::Vertical, 0.4f);
    EXPECT_FLOAT_EQ(minOf(v, false), 0);
    EXPECT_FLOAT_EQ(maxOf(v, false), 0.4f);
    EXPECT_FLOAT_EQ(maxOf(v, true), 1);
}

TEST(FillGeometry, SweepsARadialFillClockwiseFromTwelveOClock) {
    // A quarter covers exactly the top-right quarter of the square.
    auto q = FillGeometry::Triangles(FillMethod::Radial360, 0.25f);
    // The centroid lies inside its triangle, so it tells the quarter even when corners sit on the
    // middle lines. That the quarter is full follows from the area of 0.25 checked above.
    for (size_t i = 0; i < q.size(); i += 3) {
        Vector2 c{(q[i].x + q[i + 1].x + q[i + 2].x) / 3, (q[i].y + q[i + 1].y + q[i + 2].y) / 3};
        EXPECT_GE(c.x, 0.5f);
        EXPECT_GE(c.y, 0.5f);
    }
    // The area grows with the amount, step after step.
    float last = 0;
    // Starts at 1/40, as an amount of 0 has no area to exceed the initial 0.
    for (int i = 1; i <= 40; ++i) {
        float a = FillGeometry::Area(FillGeometry::Triangles(FillMethod::Radial360, float(i) / 40));
        EXPECT_GT(a, last) << "step " << i;
        last = a;
    }
}
