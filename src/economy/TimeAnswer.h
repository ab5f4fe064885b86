// The time service's answer, cut the way the time client reads it: a date part and a time part
// separated by "/", the date in "-"-separated fields with the day in the middle one, the time in
// ":"-separated hours, minutes and seconds ("05-17-2024/10:50:30").
//
// Every piece is optional: an answer that is short of one leaves it empty, and the client stops
// at the first step that needs it (the steps before stay done). Never throws, never reads
// outside the text; the text may be anything a network peer sent.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TimeAnswer {
    /// Whether the text has a second piece at "/" (the date and time parts below are set).
    bool hasParts = false;
    std::string date, time;
    std::vector<std::string> dateFields, timeFields;
    /// The middle date field, when it is a number.
    std::optional<float> day;
    /// The three time fields, each when it is a number.
    std::optional<float> hours, minutes, seconds;

    bool hasClock() const { return hours && minutes && seconds; }

    static TimeAnswer Read(std::string_view text);
    /// Pieces of `text` between separators, empty ones included ("a//b" is three pieces).
    static std::vector<std::string> Split(std::string_view text, char separator);
    /// A field read as a number: spaces around, an optional sign, digits with an optional
    /// fraction and exponent ("17", " 30\n", "-2.5e1"); nothing else, finite as a 32-bit float and
    /// not so small that it rounds to nothing.
    static std::optional<float> Number(std::string_view field);
    /// The date's fields joined without separators, read as one number ("05-17-2024" is
    /// 5172024); 0 when a field holds anything but digits or the number passes 2^31 - 1.
    static int DateNumber(std::string_view date);
    /// The text with every byte outside printable ASCII written as \xNN, for a log line.
    static std::string Printable(std::string_view text);
};
