// The date and time the console's time service answers, kept as seconds since 1970-01-01 UTC.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct ConsoleClock {
    /// "2024-03-17" and "23:50:00" → seconds; false for a date or time that does not exist.
    static bool Parse(std::string_view date, std::string_view time, int64_t& seconds);
    /// The time service's answer text: the date with the day in the middle field, "/", then the
    /// 24-hour time ("03-17-2024/23:50:00"); the game reads the middle date field as the day.
    static std::string Answer(int64_t seconds);
};
