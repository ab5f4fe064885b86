#include <gtest/gtest.h>
#include <string>
#include "platform/sdl/TextMeasure.h"

TEST(TextMeasure, MeasuresAndBreaksTextsAsTheRendererWrapsThem) {
    TextMeasure m;
    ASSERT_TRUE(m.ready()) << "the machine that builds the game has fonts (tools/setup.sh installs them)";
    const auto word = m.Lay("Zorblet", 44, true, 0);
    EXPECT_EQ(word.lines, 1);
    EXPECT_GT(word.width, 44);
    EXPECT_GT(word.height, 30);
    EXPECT_EQ(m.Lay("Zorblet", 44, true, 480).width, word.width) << "a text that fits stays one line";
    EXPECT_LT(m.Lay("Zorblet", 22, true, 0).width, word.width) << "sizes are measured apart";

    const auto pair = m.Lay("Zorblet Zorblet", 44, true, 0);
    // Narrower than both words: a line each, the breaking space gone.
    const auto broken = m.Lay("Zorblet Zorblet", 44, true, pair.width - 1);
    EXPECT_EQ(broken.lines, 2);
    EXPECT_EQ(broken.width, word.width);
    EXPECT_EQ(broken.height, 2 * word.height);
    // A word wider than the box gets a line of its own rather than being cut.
    const auto narrow = m.Lay("Zorblet Zorblet Zorblet", 44, true, 10);
    EXPECT_EQ(narrow.lines, 3);
    EXPECT_EQ(narrow.width, word.width);
    EXPECT_EQ(m.Lay("a\nb\n\nc", 44, true, 0).lines, 4) << "every newline breaks, an empty line too";
}
