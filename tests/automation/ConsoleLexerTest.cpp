/*
 * Covers the two layers of reading a script line: splitting it into words, with quotes, escapes
 * and comments, and turning a single word into a number. Splitting reports trouble through an
 * error text, number parsing through its return value.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "automation/ConsoleLexer.h"

TEST(ConsoleLexer, SplitsWordsKeepsQuotedTextsWholeAndDropsComments) {
    struct Case { const char* line; std::vector<std::string> words; };
    // Inside quotes a backslash escapes a quote, while outside it is a word of its own. Empty
    // quotes still give a word, an empty one, and a trailing carriage return counts as blank.
    const Case cases[] = {
        {"frames 10", {"frames", "10"}},
        {"  press   BallUpgrade.Buy  \t", {"press", "BallUpgrade.Buy"}},
        {"frames 10 # let the ball fall", {"frames", "10"}},
        {"# a whole comment", {}},
        {"", {}},
        {"expect text Label \"1.80K coins\"", {"expect", "text", "Label", "1.80K coins"}},
        {"expect text Label \"# not a comment\" # but this is", {"expect", "text", "Label", "# not a comment"}},
        {"echo \"she said \\\"hi\\\"\" \\ back", {"echo", "she said \"hi\"", "\\", "back"}},
        {"expect text Label \"\"", {"expect", "text", "Label", ""}},
        {"tap-object \"Main Camera\"\r", {"tap-object", "Main Camera"}},
        {"answer \"amisInvité\"", {"answer", "amisInvité"}},
    };
    for (const Case& c : cases) {
        ConsoleLexer::Line l = ConsoleLexer::Split(c.line);
        EXPECT_TRUE(l.error.empty()) << c.line;
        EXPECT_EQ(l.words, c.words) << c.line;
        // One start offset belongs to each word; the next test uses them to cut text out of the
        // line.
        ASSERT_EQ(l.starts.size(), l.words.size()) << c.line;
    }
}

TEST(ConsoleLexer, KeepsTheLineTextForEchoAndRefusesAnOpenQuote) {
    ConsoleLexer::Line l = ConsoleLexer::Split("echo  level   two # done");
    // From the start of the second word, the text keeps its three inner blanks but has lost the
    // comment and the blank before it. Joining `words` again would give only one blank.
    EXPECT_EQ(l.text.substr(l.starts[1]), "level   two");
    EXPECT_FALSE(ConsoleLexer::Split("expect text Label \"open").error.empty());
    // Within an open quote a hash is plain text, so it cannot hide the missing end quote.
    EXPECT_FALSE(ConsoleLexer::Split("expect text Label \"open # with a hash").error.empty());
}

TEST(ConsoleLexer, ReadsNumbersWithAndWithoutATolerance) {
    struct Case { const char* word; bool ok; double value, tolerance; };
    // A tolerance of -1 means none was written, which keeps "12" apart from "0.25~0", where an
    // exact match is asked for. Names such as inf, hexadecimal, a negative tolerance and 1e999,
    // which overflows a double, are all refused.
    const Case cases[] = {
        {"12", true, 12, -1},       {"-1.5", true, -1.5, -1},  {"2e3", true, 2000, -1},
        {"1800~0.5", true, 1800, 0.5}, {"0.25~0", true, 0.25, 0},
        {"", false, 0, 0},          {"abc", false, 0, 0},      {"1.5x", false, 0, 0},
        {"inf", false, 0, 0},       {"nan", false, 0, 0},      {"0x10", false, 0, 0},
        {"1~", false, 0, 0},        {"1~-2", false, 0, 0},     {"1e999", false, 0, 0},
    };
    for (const Case& c : cases) {
        double v = 0, t = 0;
        EXPECT_EQ(ConsoleLexer::ParseTolerant(c.word, v, t), c.ok) << c.word;
        // After a refusal the outputs are not checked, so the zeros in those rows are mere filler.
        if (!c.ok) continue;
        EXPECT_EQ(v, c.value) << c.word;
        EXPECT_EQ(t, c.tolerance) << c.word;
    }
    int64_t i = 0;
    EXPECT_TRUE(ConsoleLexer::ParseInt("-2147483648", i));
    EXPECT_EQ(i, -2147483648LL);
    EXPECT_FALSE(ConsoleLexer::ParseInt("1.0", i));
    // Twenty digits exceed the 64-bit maximum of 9223372036854775807, and this must be refused,
    // not clamped.
    EXPECT_FALSE(ConsoleLexer::ParseInt("99999999999999999999", i));
    EXPECT_FALSE(ConsoleLexer::ParseInt("-", i));
}
