#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include "content/art/AdaptiveShade.h"

namespace {

// A picture with what the shortcut must keep: a smooth gradient, a disc edge, a line and dots
// at the two-pixel width the painters keep their details to, and transparency.
Rgba Scene(float x, float y) {
    const float r = std::sqrt((x - 40) * (x - 40) + (y - 40) * (y - 40));
    const float disc = Clamp01f(30.5f - r);
    Rgba c{x / 96, y / 96, 0.5f, std::max(disc, 0.3f)};
    if (std::fabs(x - y * 0.7f - 20) < 1.25f) c = {1, 1, 1, 1};   // a thin diagonal line
    if (int(x) % 17 < 2 && int(y) % 13 < 2) c = {1, 0, 0, 1};      // small dots
    return c;
}

uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 255; }

}  // namespace

TEST(AdaptiveShade, MatchesAFullEvaluationWithinItsTolerance) {
    Image fast(96, 80), full(96, 80);
    ShadeAdaptive(fast, Scene);
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x) full.At(x, y) = adaptive::Pack(Scene(float(x) + 0.5f, float(y) + 0.5f));
    int worst = 0;
    for (size_t i = 0; i < full.pixels.size(); ++i)
        for (int s : {0, 8, 16, 24})
            worst = std::max(worst, std::abs(int(Channel(fast.pixels[i], s)) - int(Channel(full.pixels[i], s))));
    EXPECT_LE(worst, 8);
}

TEST(AdaptiveShade, ComparesPackedPixelsChannelByChannel) {
    struct Case { uint32_t a, b; bool close; };
    const Case cases[] = {
        {0xFF102030u, 0xFF102030u, true},
        {0xFF102030u, 0xFF172030u, true},    // −7 in red
        {0xFF102030u, 0xFF082030u, true},    // +8 in red
        {0xFF102030u, 0xFF182030u, false},   // −8 in red
        {0xFF7F2030u, 0xFF802030u, true},    // across the 127/128 boundary
        {0x00000000u, 0xFF000000u, false},   // alpha counts too, and 255 apart is not 1 apart
        {0xFF000000u, 0x00000000u, false},
        {0xFFFFFFFFu, 0xFFFFFFF7u, true},
        {0xFF000000u, 0xFF0000FFu, false},
    };
    for (const Case& c : cases) EXPECT_EQ(adaptive::Close(c.a, c.b), c.close) << std::hex << c.a << " vs " << c.b;
}
