#include <gtest/gtest.h>
#include "content/art/AppIcon.h"

// Every installed size is drawn, not scaled: the tile fills the square to its rounded corners,
// the corners stay clear, and the ball sits where the larger icons have it.
TEST(AppIcon, EverySizeIsTheWholeTileWithClearCorners) {
    for (int size : {16, 22, 32, 48, 64, 128, 256, 512}) {
        Image icon = AppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_EQ(icon.At(0, 0) >> 24, 0u) << size << ": the corner is clear";
        EXPECT_EQ(icon.At(size - 1, size - 1) >> 24, 0u) << size;
        EXPECT_EQ(icon.At(size / 2, size / 10) >> 24, 255u) << size << ": the tile is opaque";
        // The ball (pink: red well above blue's green) at 45 %, 48 % of the tile.
        uint32_t ball = icon.At(size * 45 / 100, size * 48 / 100);
        EXPECT_GT((ball >> 16) & 255, (ball >> 8) & 255) << size << std::hex << " " << ball;
    }
}
