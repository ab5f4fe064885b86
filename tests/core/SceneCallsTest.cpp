/*
 * Pins down how SceneCalls turns floats into text and adds 32-bit integers at their limits. Fixed
 * tables cover the exact output, and a seeded random sweep covers the round trip through strtof.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include "core/SceneCalls.h"
#include "platform/Random.h"

TEST(SceneCalls, FloatTextWritesPlainDecimalsWithOnlyTheDigitsNeeded) {
    struct Case { float v; const char* text; };
    const float inf = std::numeric_limits<float>::infinity();
    // 16777217 is 2^24 + 1, which a float cannot hold; the literal already rounds to 16777216, so
    // that is the text expected.
    for (Case c : {Case{0, "0"}, Case{-0.f, "-0"}, Case{30, "30"}, Case{22.5f, "22.5"}, Case{337.5f, "337.5"},
                   Case{0.1f, "0.1"}, Case{100000, "100000"}, Case{1500000, "1500000"}, Case{0.0001f, "0.0001"},
                   Case{-2.75f, "-2.75"}, Case{16777217.f, "16777216"}, Case{1e20f, "1e+20"},
                   Case{1.5e-7f, "1.5e-07"}, Case{std::numeric_limits<float>::max(), "3.4028235e+38"},
                   Case{inf, "inf"}, Case{-inf, "-inf"}})
        EXPECT_EQ(SceneCalls::FloatText(c.v), c.text) << c.text;
    EXPECT_EQ(SceneCalls::FloatText(std::nanf("")), "nan");
}

TEST(SceneCalls, FloatTextReadsBackAsTheSameFloatAcrossTheWholeRange) {
    // The fixed seed repeats the same bit patterns each run, so a failure can be reproduced.
    Random random(11);
    for (int i = 0; i < 20000; ++i) {
        uint32_t bits = random.Next();
        float v;
        static_assert(sizeof v == sizeof bits);
        std::memcpy(&v, &bits, sizeof v);
        // Random bits also form infinities and NaNs; a NaN never equals itself, so the comparison
        // below would fail.
        if (!std::isfinite(v)) continue;
        std::string text = SceneCalls::FloatText(v);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    }
}

TEST(SceneCalls, AddSaturatedStopsAtTheIntLimitsInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    struct Case { int32_t a, b, sum; };
    // Operands of opposite sign cannot overflow: kMin + kMax is exactly -1, while kMax - 1 + 1
    // reaches the limit without passing it.
    for (Case c : {Case{2, 3, 5}, Case{kMax, 1, kMax}, Case{kMax - 1, 1, kMax}, Case{kMin, -1, kMin},
                   Case{kMin, kMax, -1}, Case{-5, 2, -3}})
        EXPECT_EQ(SceneCalls::AddSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
}
