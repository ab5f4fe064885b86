/*
 * Checks the rotation, vector, curve and gradient arithmetic against values worked out by hand,
 * and the random orientations by their averages. Most checks allow a small tolerance for rounding;
 * those that compare exactly use results a float holds exactly.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "platform/Curve.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace {
::testing::AssertionResult Near(Vector3 got, Vector3 want, float tolerance = 1e-5f) {
    if ((got - want).Length() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), expected (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}
}  // namespace

TEST(Quaternion, TurnsCounterClockwiseAboutItsAxisSeenFromTheAxisTip) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 0, 1}).Rotate({1, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {0, 1, 0}).Rotate({1, 0, 0}), {0, 0, -1}));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, {1, 0, 0}).Rotate({0, 1, 0}), {0, 0, 1}));
    // Composition: the right-hand turn happens first.
    Quaternion q = Quaternion::AngleAxis(90, {0, 0, 1}) * Quaternion::AngleAxis(90, {1, 0, 0});
    // The turn about x takes y to z, which the turn about z leaves alone. In the other order y
    // would end up at -x.
    EXPECT_TRUE(Near(q.Rotate({0, 1, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(q.Rotate({0, 0, 1}), {1, 0, 0}));
}

TEST(Quaternion, AppliesEulerAnglesAboutZThenXThenY) {
    Vector3 v{1, 0, 0};
    Quaternion e = Quaternion::Euler({90, 90, 90});
    Quaternion byHand = Quaternion::AngleAxis(90, {0, 1, 0}) * Quaternion::AngleAxis(90, {1, 0, 0}) * Quaternion::AngleAxis(90, {0, 0, 1});
    EXPECT_TRUE(Near(e.Rotate(v), byHand.Rotate(v)));
    EXPECT_TRUE(Near(e.Rotate(v), {1, 0, 0}));   // z: up; x: into the screen; y: back to the right
}

TEST(Quaternion, InterpolatesAlongTheShorterArcAndMeasuresAngles) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::AngleAxis(90, {0, 0, 1});
    Quaternion negated{-b.x, -b.y, -b.z, -b.w};   // the same orientation
    // The two quaternions have a negative dot product, so Lerp must flip one of them first.
    // Blended as they stand, the halfway point would lie 135 degrees away instead of 45.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, negated, 0.5f)), 45.f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 2.f)), 90.f, 1e-3f);    // t clamped
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, -1.f)), 0.f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(b, negated), 0.f, 1e-3f);
    // Angles are measured the short way round: 360 - 200 = 160.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::AngleAxis(200, {1, 0, 0})), 160.f, 1e-3f);
}

TEST(Quaternion, DrawsOrientationsThatTurnAVectorEveryWayAlike) {
    // The mean of a uniformly turned vector is the origin; each axis's square averages a third.
    Random r(11);
    Vector3 sum, squares;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        Quaternion q = r.Orientation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.f, 1e-5f);
        Vector3 v = q.Rotate({0, 0, 1});
        sum = sum + v;
        squares = squares + Vector3{v.x * v.x, v.y * v.y, v.z * v.z};
    }
    // Chance alone leaves about 0.004 per axis over 20000 draws, so the limit is wide enough not
    // to fail on noise.
    EXPECT_LT((sum / float(n)).Length(), 0.03f);
    for (float s : {squares.x, squares.y, squares.z}) EXPECT_NEAR(s / float(n), 1.f / 3, 0.02f);
}

TEST(Vector3, NormalizesToNothingWhenTooShortForADirection) {
    // Below a minimum length the result is the zero vector, so callers never get a direction made
    // of rounding noise.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3());
    EXPECT_TRUE(Near(Vector3(0, 3, 4).Normalized(), {0, 0.6f, 0.8f}));
    EXPECT_EQ(Vector3::Cross({1, 0, 0}, {0, 1, 0}), Vector3(0, 0, 1));
}

TEST(Curve, JoinsKeysByLinesHoldsItsEndsAndLoopsWhenAsked) {
    Curve c{{{0, 1}, {1, 3}, {2, 1}}};
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2);
    // Outside the keys the nearest end value holds, here 1 on both sides.
    EXPECT_FLOAT_EQ(c.Evaluate(-4), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(7), 1);
    c.loopAfterLastKey = true;
    // The keys span 2, so 2.5 wraps to 0.5, halfway from 1 to 3. Likewise 5 wraps to 1, the middle
    // key.
    EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(5), 3);
    EXPECT_FLOAT_EQ(Curve::Constant(1).Evaluate(123), 1);
    // A curve without keys gives 0.
    EXPECT_EQ(Curve{}.Evaluate(1), 0.f);
}

TEST(Gradient, BlendsAllFourChannelsBetweenItsKeys) {
    Gradient g{{{0, Colour{1, 0, 0, 1}}, {0.5f, Colour{0, 0, 1, 0}}}};
    // 0.25 is halfway to the second key at 0.5, so each channel is the mean of the two, alpha
    // included.
    EXPECT_EQ(g.Evaluate(0.25f), (Colour{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(g.Evaluate(1), (Colour{0, 0, 1, 0}));
    EXPECT_EQ(g.Evaluate(-1), (Colour{1, 0, 0, 1}));
}
