// The short text of coin amounts ("999", "1.50K", "12.35M", "2.50cc") and gem counts ("1.00K").
//
// Every coin label builds its text as prefix + FormatAmount(...) + tail and recomputes it from the
// progress store, most of them every frame. All arithmetic is 32-bit float, as the amounts are.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

/// The base of the four upper coin tiers ("bb" … "ee") that every coin label passes as `a`:
/// the float nearest to 1e18 (999999984306749440).
inline constexpr float kAmountTierBase = 1e18f;

/// A coin amount as a label shows it: the amount divided by the highest tier it strictly exceeds,
/// with two decimals and the tier's suffix ("1.50K"), or the amount as a whole number when it is
/// 1000 or less. The ladder stops at `topSuffix` ("dd" or "ee"; any other text means "ee"):
/// larger amounts show a larger number before that suffix. Digits are first reduced to 7
/// significant ones, then to the decimals shown, halves away from zero; the tier is chosen first
/// and kept even when the quotient rounds up to 1000.00.
std::string FormatAmount(float amount, float a, std::string_view topSuffix);

/// A rate (coins per second) as the income labels show it: FormatAmount, but an amount of 1000
/// or less keeps the decimals that tell one rate from the next, up to two ("1.15", "1.5", "3"),
/// where the whole number alone would read the same before and after an upgrade.
std::string FormatRate(float amount, float a, std::string_view topSuffix);

/// `value` with exactly `decimals` decimals (at least one integer digit), by the same digit rule as
/// FormatAmount: 7 significant digits first, then the decimals shown, halves away from zero
/// (21.033056 with 2 gives "21.03", 50.000006 with 0 gives "50").
std::string FormatFixed(float value, int decimals);

/// A gem count: the truncated quotient by 1e9, 1e6 or 1e3 written with ".00" and "B", "M" or "K"
/// when the count is strictly above that threshold ("1.00K" for 1500), else the plain count.
std::string FormatGems(int32_t count);
