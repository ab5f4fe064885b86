#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <string>
#include "app/Game.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneObjectRegistry.h"
#include "platform/sdl/OffscreenRenderer.h"

// Whole frames of the game drawn straight into the pixels and through SDL alone must be the same
// bytes. The direct drawing follows one SDL's arithmetic: an SDL that draws otherwise fails here,
// and ZORBLET_DRAW_THROUGH_SDL=1 keeps the game right until DirectDrawing follows it.

namespace {
// Where the two pictures first differ, for the failure message.
std::string FirstDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return "the sizes differ";
    int count = 0, first = -1;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i]) {
            if (first < 0) first = int(i);
            ++count;
        }
    if (count == 0) return "";
    char s[160];
    std::snprintf(s, sizeof s, "%d pixels differ, the first at (%d, %d): 0x%08x directly, 0x%08x through SDL", count,
                  first % a.width, first / a.width, unsigned(a.pixels[size_t(first)]), unsigned(b.pixels[size_t(first)]));
    return s;
}
}  // namespace

TEST(DirectDrawing, DrawsTheGamesFramesByteForByteAsSdlAloneDoes) {
    ResetSharedState();
    Game game(Game::Config{});
    game.store().WriteInt("popup", 1);   // a returning player: no consent questions
    game.Begin();
    Engine& e = game.engine();
    for (int i = 0; i < 600 && e.activeScene() != 2; ++i) game.Frame();   // through the loading scene
    ASSERT_EQ(e.activeScene(), 2);
    GameObject* ball = e.registry().FindAny("Player");
    ASSERT_NE(ball, nullptr);
    // The field with its busiest effects: the ball flown along a loop with the perfect trail,
    // then the level-pass celebration with its coins.
    int frame = 0;
    auto step = [&] {
        const float t = float(frame++) / 60;
        ball->SetLocalPosition({1.9f * std::sin(t * 2.1f), 0.5f + 2.6f * std::sin(t * 3.3f), ball->localPosition().z});
        game.Frame();
    };
    for (const char* name : {"PerfectTrail", "PerfectTrail0"})
        if (GameObject* trail = e.registry().FindAny(name)) trail->SetActive(true);
    for (int i = 0; i < 30; ++i) step();

    // The portrait size of the screenshots and a taller phone's, whose world shows above the field.
    struct Size { int width, height; };
    for (const Size size : {Size{540, 960}, Size{480, 1040}}) {
        OffscreenRenderer direct(size.width, size.height, &e.log), sdl(size.width, size.height, &e.log);
        ASSERT_TRUE(direct.ok() && sdl.ok());
        sdl.DrawThroughSdlOnly(true);
        long directBatches = 0;
        for (int i = 0; i < 90; ++i) {
            if (i == 45) {
                ball->SetActive(false);
                if (GameObject* coins = e.registry().FindAny("CoinsWin")) coins->SetActive(true);
            }
            step();
            const Image a = direct.Render(e), b = sdl.Render(e);
            const std::string difference = FirstDifference(a, b);
            ASSERT_EQ(difference, "") << size.width << " × " << size.height << ", frame " << i;
            directBatches += direct.stats().directBatches;
            ASSERT_EQ(sdl.stats().directBatches, 0) << "through SDL alone, nothing is drawn straight";
        }
        // Otherwise the two would be one way of drawing compared with itself.
        EXPECT_GT(directBatches, 90 * 5) << size.width << " × " << size.height;
        ball->SetActive(true);
    }
}
