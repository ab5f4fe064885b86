/*
 * Parses a date and a time into a count of seconds and formats that count back as
 * month-day-year/time. Adding seconds between the two steps shows that the calendar carries
 * correctly, and impossible or misshapen input has to be refused.
 */
#include <gtest/gtest.h>
#include "automation/ConsoleClock.h"

TEST(ConsoleClock, AnswersWithTheDayInTheMiddleDateField) {
    struct Case { const char* date; const char* time; const char* answer; };
    // Day 17 cannot be a month, so swapped fields would show. The 1969 case lies one second before
    // the epoch, where a count from 1970 is negative.
    const Case cases[] = {
        {"2024-03-17", "23:50:00", "03-17-2024/23:50:00"},
        {"1970-01-01", "00:00:00", "01-01-1970/00:00:00"},
        {"2024-02-29", "12:05:09", "02-29-2024/12:05:09"},
        {"1969-12-31", "23:59:59", "12-31-1969/23:59:59"},
    };
    for (const Case& c : cases) {
        int64_t s = 0;
        ASSERT_TRUE(ConsoleClock::Parse(c.date, c.time, s)) << c.date;
        EXPECT_EQ(ConsoleClock::Answer(s), c.answer);
    }
}

TEST(ConsoleClock, RunsOverMidnightMonthsAndLeapDays) {
    int64_t s = 0;
    ASSERT_TRUE(ConsoleClock::Parse("2024-02-28", "23:59:55", s));
    // Five seconds reach midnight and five more follow it: February 29 in 2024, but March 1 in
    // 2023, which has no leap day.
    EXPECT_EQ(ConsoleClock::Answer(s + 10), "02-29-2024/00:00:05");
    ASSERT_TRUE(ConsoleClock::Parse("2023-02-28", "23:59:55", s));
    EXPECT_EQ(ConsoleClock::Answer(s + 10), "03-01-2023/00:00:05");
    ASSERT_TRUE(ConsoleClock::Parse("2023-12-31", "23:00:00", s));
    EXPECT_EQ(ConsoleClock::Answer(s + 3600), "01-01-2024/00:00:00");
}

TEST(ConsoleClock, RefusesDatesAndTimesThatDoNotExist) {
    // The first six have the right shape but name no real day or time; the last three are
    // misshapen: a one-digit month, no seconds, the day first.
    const char* bad[][2] = {
        {"2023-02-29", "10:00:00"}, {"2024-13-01", "10:00:00"}, {"2024-04-31", "10:00:00"},
        {"2024-00-10", "10:00:00"}, {"2024-01-10", "24:00:00"}, {"2024-01-10", "10:60:00"},
        {"2024-1-10", "10:00:00"},  {"2024-01-10", "10:00"},    {"10-01-2024", "10:00:00"},
    };
    for (auto& b : bad) {
        int64_t s = 0;
        EXPECT_FALSE(ConsoleClock::Parse(b[0], b[1], s)) << b[0] << " " << b[1];
    }
}
