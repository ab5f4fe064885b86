/*
 * Tests the answer reader in two ways: fixed texts with known results, and a long run of generated
 * texts. The fixed cases pin down the number grammar, the calendar and the escaping of log text.
 * The generated ones have no expected values, so each goes to time_answer_check::Check, which
 * compares the reader with a second set of rules and returns an empty string when they agree.
 */
#include "economy/TimeAnswer.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "TimeAnswerCheck.h"
#include "platform/Printable.h"

TEST(TimeAnswer, CutsAGoodAnswerIntoTheDayAndTheThreeClockFields) {
    TimeAnswer a = TimeAnswer::Read("05-17-2024/10:50:30");
    ASSERT_TRUE(a.hasParts);
    EXPECT_EQ(a.date, "05-17-2024");
    EXPECT_EQ(a.time, "10:50:30");
    EXPECT_EQ(a.day, 17);
    EXPECT_EQ(a.days, 19860);   // 2024-05-17
    EXPECT_EQ(a.hours, 10);
    EXPECT_EQ(a.minutes, 50);
    EXPECT_EQ(a.seconds, 30);
    // The dashes drop out and 05172024 is read as a number, which loses its leading zero.
    EXPECT_EQ(TimeAnswer::DateNumber(a.date), 5172024);
}

TEST(TimeAnswer, AShortOrOutOfRangeAnswerLeavesEveryPieceFromTheFirstBadOneEmpty) {
    // `day` and `clock` are independent: a bad date leaves a good time readable, and the reverse.
    // `clock` needs all three time fields, so one bad field makes it false.
    struct Case { const char* text; bool parts; bool day; bool clock; };
    const Case cases[] = {
        {"", false, false, false},
        {"05-17-2024", false, false, false},
        {"garbage", false, false, false},
        {"/", true, false, false},
        {"05-17-2024/", true, true, false},
        {"05-17-2024/10:50", true, true, false},
        {"05-17-2024/10:50:", true, true, false},
        {"05-17-2024/10:5O:30", true, true, false},
        {"05-17-2024/10:50:30 PM", true, true, false},
        {"05-1x-2024/10:50:30", true, false, true},
        {"0517/10:50:30", true, false, true},
        {"05-17/10:50:30", true, false, true},                   // no year
        {"05-inf-2024/nan:50:30", true, false, false},
        {"05-0x11-2024/10:50:30", true, false, true},
        {"05-1e39-2024/10:50:30", true, false, true},
        {"05-17-2024/10:50:30\r\n", true, true, true},
        {" 05 - 17 - 2024 / 10 : 50 : 30 ", true, true, true},
        {"05-17-2024/10:50:30/and more", true, true, true},
        {"05-17-2024/00:00:00", true, true, true},
        {"05-17-2024/23:59:59", true, true, true},
        // Plain integers in their ranges only: no sign, fraction, exponent, or hour past 23.
        {"05-17-2024/999999:00:00", true, true, false},
        {"05-17-2024/1e30:00:00", true, true, false},
        {"05-17-2024/-999999:00:00", true, true, false},
        {"05-17-2024/10:00:3e38", true, true, false},
        {"05-17-2024/24:00:00", true, true, false},
        {"05-17-2024/10:60:00", true, true, false},
        {"05-17-2024/10:00:60", true, true, false},
        {"05-17-2024/+10:00:00", true, true, false},
        {"05-17-2024/10.5:00:00", true, true, false},
        {"05-17-2024/99999999999999999999:00:00", true, true, false},
        // A real calendar date only.
        {"02-29-2024/10:00:00", true, true, true},               // a leap day
        {"02-29-2023/10:00:00", true, false, true},
        {"02-30-2024/10:00:00", true, false, true},
        {"04-31-2024/10:00:00", true, false, true},
        {"13-17-2024/10:00:00", true, false, true},
        {"00-17-2024/10:00:00", true, false, true},
        {"05-00-2024/10:00:00", true, false, true},
        {"05-17-0/10:00:00", true, false, true},
        {"05-+17.5-2024/10:00:00", true, false, true},
    };
    for (const Case& c : cases) {
        TimeAnswer a = TimeAnswer::Read(c.text);
        EXPECT_EQ(a.hasParts, c.parts) << '"' << c.text << '"';
        EXPECT_EQ(bool(a.day), c.day) << '"' << c.text << '"';
        // The day of the month and the day count come together or not at all.
        EXPECT_EQ(bool(a.days), c.day) << '"' << c.text << '"';
        EXPECT_EQ(a.hasClock(), c.clock) << '"' << c.text << '"';
    }
    EXPECT_EQ(TimeAnswer::DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(TimeAnswer::DaysFromCivil(1969, 12, 31), -1);
    EXPECT_EQ(TimeAnswer::DaysFromCivil(2024, 3, 1), *TimeAnswer::DaysFromCivil(2024, 2, 29) + 1);
    // 30 years of 365 days plus 7 leap days make 10,957 up to 1 January 2000; 31 days of January
    // and 28 of February bring it to 11,016.
    EXPECT_EQ(TimeAnswer::DaysFromCivil(2000, 2, 29), 11016);
    EXPECT_FALSE(TimeAnswer::DaysFromCivil(1900, 2, 29)) << "1900 is no leap year";
    EXPECT_EQ(TimeAnswer::DateNumber("05-1x-2024"), 0);
    // The joined digits make 9,999,999,999, too large for an int, and the result is 0 as for a
    // date with a letter in it.
    EXPECT_EQ(TimeAnswer::DateNumber("99999-99999"), 0) << "past 2^31 - 1";
    // The backslash is escaped as well, so a literal "\x0a" in an answer cannot be mistaken for an
    // escaped newline.
    EXPECT_EQ(Printable("a\nb\x1b[2Jc\\"), "a\\x0ab\\x1b[2Jc\\x5c");
    // The limit counts bytes of input, not of output: "GET " and the \xff make 5, which leaves 2.
    EXPECT_EQ(Printable("GET \xff/x", 5), "GET \\xff...(2 more bytes)");
}

// A bounded fuzz of the answer reader: mutations of real and broken answers, and random bytes,
// each checked against the properties any text must keep. ZORBLET_FUZZ_ITERATIONS runs it
// longer (the sanitizer build is where it earns its keep), ZORBLET_FUZZ_SEED another sequence.
TEST(TimeAnswer, KeepsItsPropertiesOnEveryTextAFuzzThrowsAtIt) {
    const char* iterationsEnv = std::getenv("ZORBLET_FUZZ_ITERATIONS");
    const char* seedEnv = std::getenv("ZORBLET_FUZZ_SEED");
    long iterations = iterationsEnv ? std::atol(iterationsEnv) : 20000;
    // The fixed default seed gives the same texts on each run, so a failure can be repeated.
    uint64_t state = seedEnv ? std::strtoull(seedEnv, nullptr, 10) : 20240517;
    // A xorshift generator. A state of 0 would stay 0 for every draw, so the seed must not be 0.
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const std::string corpus[] = {"05-17-2024/10:50:30", "12-31-1999/23:59:59", "01-01-2000/00:00:00", "05-17-2024/",
                                  "", "/", "05-17-2024/10:50", "5-7-24/1:2:3\n", "05-17-2024/10:50:30.5", "-1e38-/-:1e38:",
                                  "02-29-2024/23:59:59", "05-17-2024/999999:00:00"};
    // An array, not a pointer, because it holds a zero byte in the middle: sizeof counts past it,
    // and the - 1 where it is used drops only the terminator.
    const char kAlphabet[] = "0123456789-/:.+-eE \t\r\n\x00\x7f\xff" "x";
    auto started = std::chrono::steady_clock::now();
    long checked = 0;
    for (long i = 0; i < iterations; ++i) {
        std::string text;
        // About one text in eight is 0 to 47 random bytes. The others start from the corpus, since
        // random bytes seldom get as far as the date and clock rules.
        if (next() % 8 == 0) {
            size_t n = next() % 48;
            for (size_t k = 0; k < n; ++k) text += char(next() % 256);
        } else {
            text = corpus[next() % std::size(corpus)];
            int edits = 1 + int(next() % 6);
            for (int k = 0; k < edits; ++k) {
                // The position may equal the size, which insert accepts as the end. Erasing or
                // overwriting needs an existing byte, hence the checks in cases 1 and 2.
                size_t at = text.empty() ? 0 : next() % (text.size() + 1);
                char c = next() % 4 == 0 ? char(next() % 256) : kAlphabet[next() % (sizeof kAlphabet - 1)];
                switch (next() % 4) {
                case 0: text.insert(at, 1, c); break;
                case 1: if (at < text.size()) text.erase(at, 1); break;
                case 2: if (at < text.size()) text[at] = c; break;
                // Repeats up to 7 bytes from earlier in the text, which makes surplus fields: in
                // "05-17-2024/" with `at` 6 and length 3, "17-" is copied to give
                // "05-17-17-2024/". Half of `at` never exceeds the size, so substr cannot throw.
                default: text.insert(at, text.substr(at / 2, next() % 8)); break;
                }
            }
        }
        std::string problem = time_answer_check::Check(text);
        // Ends the run at the first bad text and prints it escaped, as it may hold control bytes.
        ASSERT_EQ(problem, "") << "on the answer of " << text.size() << " bytes \"" << Printable(text) << "\"";
        ++checked;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("answers", std::to_string(checked));
    // The speed is printed only when the iteration count was set by hand; a normal run just
    // records the number checked.
    if (iterationsEnv)
        std::printf("fuzzed %ld answers in %.1f s (%.0f per second)\n", checked, seconds, double(checked) / seconds);
}
