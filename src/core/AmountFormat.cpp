#include "core/AmountFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int kSignificantDigits = 7;
// Enough digits to write any float exactly (the longest, the smallest subnormal, needs 105).
constexpr int kExactDigits = 120;

// Adds one to a string of decimal digits; returns false when it carries out of the first digit.
bool IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

// `value` in fixed point with `decimals` decimals, rounded the way the labels always were: first
// to 7 significant digits (nearest), then to the decimals shown, a dropped half or more going away
// from zero. Working on the exact decimal digits of the float keeps both steps free of binary
// rounding surprises.
std::string FixedPoint(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.f) return decimals > 0 ? "0." + std::string(size_t(decimals), '0') : "0";

    // d.ddd…e±x: the exact digits of |value| (a double holds every float exactly).
    std::array<char, kExactDigits + 16> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(),
                                       std::fabs(double(value)), std::chars_format::scientific,
                                       kExactDigits);
    const std::string_view exact(text.data(), size_t(written.ptr - text.data()));
    const size_t e = exact.find('e');
    int exponent = 0;
    const char* expBegin = exact.data() + e + 1;
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, exact.data() + exact.size(), exponent);

    std::string all(1, exact[0]);
    all.append(exact.substr(2, e - 2));

    // Step 1: 7 significant digits; the value is now sig[0].sig[1…6] × 10^exponent.
    std::string sig = all.substr(0, kSignificantDigits);
    if (all[kSignificantDigits] >= '5' && !IncrementDigits(sig)) {
        sig = "1" + std::string(kSignificantDigits - 1, '0');
        ++exponent;
    }

    // Step 2: the value times 10^decimals as a whole number, a dropped half rounding up.
    const int shift = exponent - (kSignificantDigits - 1) + decimals;
    std::string scaled;
    if (shift >= 0) {
        scaled = sig + std::string(size_t(shift), '0');
    } else {
        const int keep = kSignificantDigits + shift;
        scaled = keep > 0 ? sig.substr(0, size_t(keep)) : "0";
        const char firstDropped = keep >= 0 ? sig[size_t(keep)] : '0';
        if (firstDropped >= '5' && !IncrementDigits(scaled)) scaled.insert(0, 1, '1');
    }

    if (scaled.size() < size_t(decimals) + 1)
        scaled.insert(0, size_t(decimals) + 1 - scaled.size(), '0');
    const bool isZero = scaled.find_first_not_of('0') == std::string::npos;
    if (decimals > 0) scaled.insert(scaled.size() - size_t(decimals), 1, '.');
    if (value < 0 && !isZero) scaled.insert(0, 1, '-');
    return scaled;
}

}  // namespace

std::string FormatAmount(float amount, float a, std::string_view topSuffix) {
    struct Tier {
        std::string_view suffix;
        float threshold;
    };
    // The products with `a` are formed in float at each call, as the labels always did.
    const std::array<Tier, 9> ladder{{
        {"K", 1e3f},
        {"M", 1e6f},
        {"B", 1e9f},
        {"T", 1e12f},
        {"aa", 1e15f},
        {"bb", a},
        {"cc", a * 1e3f},
        {"dd", a * 1e6f},
        {"ee", a * 1e9f},
    }};

    size_t top = ladder.size() - 1;
    for (size_t i = 0; i < ladder.size(); ++i)
        if (ladder[i].suffix == topSuffix) top = i;

    for (size_t i = top + 1; i-- > 0;) {
        if (amount > ladder[i].threshold)
            return FixedPoint(amount / ladder[i].threshold, 2) + std::string(ladder[i].suffix);
    }
    return FixedPoint(amount, 0);
}

std::string FormatFixed(float value, int decimals) { return FixedPoint(value, decimals < 0 ? 0 : decimals); }

std::string FormatRate(float amount, float a, std::string_view topSuffix) {
    std::string plain = FormatAmount(amount, a, topSuffix);
    if (!(amount <= 1000.f)) return plain;   // a tier (or not a number)
    std::string fixed = FixedPoint(amount, 2);
    while (!fixed.empty() && fixed.back() == '0') fixed.pop_back();
    if (!fixed.empty() && fixed.back() == '.') fixed.pop_back();
    return fixed;
}

std::string FormatGems(int32_t count) {
    struct Tier {
        const char* suffix;
        int32_t threshold;
    };
    static constexpr std::array<Tier, 3> kLadder{{
        {"B", 1'000'000'000},
        {"M", 1'000'000},
        {"K", 1'000},
    }};
    for (const Tier& tier : kLadder) {
        if (count > tier.threshold)
            return std::to_string(count / tier.threshold) + ".00" + tier.suffix;
    }
    return std::to_string(count);
}
