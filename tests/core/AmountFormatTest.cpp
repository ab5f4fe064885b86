#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/AmountFormat.h"

namespace {

struct AmountCase {
    float amount;
    const char* topSuffix;
    const char* expected;
};

}  // namespace

TEST(AmountFormat, TheTierBaseIsTheFloatNearestTo1e18) {
    EXPECT_EQ(double(kAmountTierBase), 999999984306749440.0);
}

TEST(AmountFormat, WritesEachAmountAsTheLabelsShowIt) {
    const AmountCase cases[] = {
        // Whole numbers up to 1000 included.
        {0.f, "ee", "0"},
        {999.f, "ee", "999"},
        {1000.f, "ee", "1000"},
        {999.6f, "ee", "1000"},
        {999.4f, "ee", "999"},
        {0.5f, "ee", "1"},
        {0.49f, "ee", "0"},
        {-0.f, "ee", "0"},
        {-5.f, "ee", "-5"},
        // Strictly above a threshold: divided, two decimals, the suffix right behind.
        {1000.5f, "ee", "1.00K"},
        {1500.f, "ee", "1.50K"},
        {1005.f, "ee", "1.01K"},
        {12345678.f, "ee", "12.35M"},
        {2000000.f, "ee", "2.00M"},
        {1.25e9f, "ee", "1.25B"},
        {3.5e12f, "ee", "3.50T"},
        {7.77e15f, "ee", "7.77aa"},
        // A threshold itself stays in the tier below.
        {1000000.f, "ee", "1000.00K"},
        {1e9f, "ee", "1000.00M"},
        {1e12f, "ee", "1000.00B"},
        // The tier is kept when the quotient rounds up to 1000.00.
        {999999.f, "ee", "1000.00K"},
        {999994.f, "ee", "999.99K"},
        // The upper tiers are multiples of `a`.
        {1.5e18f, "ee", "1.50bb"},
        {2.5e21f, "ee", "2.50cc"},
        {4.2e24f, "ee", "4.20dd"},
        {3.3e27f, "ee", "3.30ee"},
        // The top tier caps the ladder.
        {1e28f, "dd", "10000.00dd"},
        {1e28f, "ee", "10.00ee"},
        {3.4e38f, "ee", "340000000000.00ee"},
        {3.4e38f, "dd", "340000000000000.00dd"},
        {1.5e18f, "dd", "1.50bb"},
    };
    for (const AmountCase& c : cases) {
        EXPECT_EQ(FormatAmount(c.amount, kAmountTierBase, c.topSuffix), c.expected)
            << "amount " << c.amount << " with top tier " << c.topSuffix;
    }
}

TEST(AmountFormat, RoundsToSevenSignificantDigitsBeforeTheDecimalsShown) {
    // 1.005f is 1.00499999523…: seven digits give 1.005000, whose half then rounds away from
    // zero. Rounding the float directly to two decimals would give 1.00.
    EXPECT_EQ(FormatAmount(1005.f, kAmountTierBase, "ee"), "1.01K");
    // 2.675f is 2.67499995232…, the same story one tier up.
    EXPECT_EQ(FormatAmount(2.675e6f, kAmountTierBase, "ee"), "2.68M");
    // Seven digits of 1234.565 (1234.56494…) are 1234.565, so 1.234565K rounds to 1.23K only
    // at the second decimal: the third decimal is 4.
    EXPECT_EQ(FormatAmount(1234.565f, kAmountTierBase, "ee"), "1.23K");
}

TEST(AmountFormat, FixedDecimalsFollowTheSameDigitRule) {
    const struct {
        float value;
        int decimals;
        const char* expected;
    } cases[] = {
        {20.f, 2, "20.00"},
        {21.033056f, 2, "21.03"},
        {0.5f, 2, "0.50"},
        {0.f, 2, "0.00"},
        {1.005f, 2, "1.01"},             // 1.00499999… has seven digits 1.005000
        {50.000006f, 0, "50"},
        {24.5f, 0, "25"},                // a half goes away from zero
        {4.8995702e11f, 2, "489957000000.00"},   // beyond seven digits only zeros are written
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
}

TEST(AmountFormat, PutsTheCallersPrefixAndTailAroundTheAmount) {
    EXPECT_EQ("+ " + FormatAmount(1500.f, kAmountTierBase, "dd") + " coins per second",
              "+ 1.50K coins per second");
    EXPECT_EQ("+ " + FormatAmount(500.f, kAmountTierBase, "dd") + " coins per second",
              "+ 500 coins per second");
    EXPECT_EQ("Get " + FormatAmount(2000000.f, kAmountTierBase, "ee") + " coins at once !",
              "Get 2.00M coins at once !");
}

TEST(AmountFormat, WritesGemCountsWithATruncatedQuotient) {
    const struct {
        int32_t count;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {-7, "-7"},
        {1000, "1000"},
        {1001, "1.00K"},
        {1500, "1.00K"},
        {999999, "999.00K"},
        {1000000, "1000.00K"},
        {1000001, "1.00M"},
        {1000000000, "1000.00M"},
        {1000000001, "1.00B"},
        {2147483647, "2.00B"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGems(c.count), c.expected) << "count " << c.count;
}

TEST(FormatRate, KeepsTheDecimalsThatChangeBelowAThousandAndTheTiersAbove) {
    struct Case { float rate; const char* text; };
    const Case cases[] = {
        {1, "1"}, {1.15f, "1.15"}, {1.3225f, "1.32"}, {1.5f, "1.5"}, {0, "0"}, {999.996f, "1000"},
        {1000, "1000"}, {1500, "1.50K"}, {2.5e21f, "2.50cc"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatRate(c.rate, kAmountTierBase, "dd"), c.text) << c.rate;
}
