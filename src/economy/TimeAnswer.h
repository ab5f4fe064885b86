// The time service's answer, cut the way the time client reads it: a date part and a time part
// separated by "/", the date in "-"-separated fields (month, day, year: the day in the middle
// one), the time in ":"-separated hours, minutes and seconds ("05-17-2024/10:50:30").
//
// Every piece is optional: an answer that is short of one, or whose piece is not what it must
// be, leaves it empty, and the client stops at the first step that needs it (the steps before
// stay done). A number is a plain decimal integer (spaces around allowed, no sign, fraction or
// exponent) within its range: hours 0 to 23, minutes and seconds 0 to 59, and a day, month and
// year that make a real calendar date; "25:00:00", "10:00:3e38" and "02-30-2024" are malformed.
// Never throws, never reads outside the text; the text may be anything a network peer sent.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TimeAnswer {
    /// Whether the text has a second piece at "/" (the date and time parts below are set).
    bool hasParts = false;
    std::string date, time;
    std::vector<std::string> dateFields, timeFields;
    /// The middle date field, when the three date fields are a real date.
    std::optional<int> day;
    /// That date as days since 1970-01-01 (negative before).
    std::optional<int64_t> days;
    /// The three time fields, each when it is a whole number in its range.
    std::optional<int> hours, minutes, seconds;

    bool hasClock() const { return hours && minutes && seconds; }

    static TimeAnswer Read(std::string_view text);
    /// Pieces of `text` between separators, empty ones included ("a//b" is three pieces).
    static std::vector<std::string> Split(std::string_view text, char separator);
    /// A field read as a plain decimal integer from `min` to `max`: spaces around, then digits
    /// only ("17", " 30\n", "007"); nothing else.
    static std::optional<int> Integer(std::string_view field, int min, int max);
    /// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, when it is one
    /// (years 1 to 9999).
    static std::optional<int64_t> DaysFromCivil(int year, int month, int day);
    /// The date's fields joined without separators, read as one number ("05-17-2024" is
    /// 5172024); 0 when a field holds anything but digits or the number passes 2^31 - 1.
    static int DateNumber(std::string_view date);
};
