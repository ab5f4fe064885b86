/*
 * Runs the game scene for two seconds of frames without drawing, then renders it twice off screen,
 * and compares how many pictures are in memory after each step. The counts belong to the shared
 * content library, so they are compared with a starting value instead of zero.
 */
#include <gtest/gtest.h>
#include "content/ContentCache.h"
#include "content/ContentLibrary.h"
#include "content/Scenes.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "support/TestEngine.h"

// A run that draws nothing holds no pixels; a screenshot reads what it shows, and only that.
TEST(ContentLibrary, TheGameReadsAPictureFromTheCacheOnlyWhenItIsDrawn) {
    const ContentLibrary& lib = ContentLibrary::Get();
    const size_t all = lib.art().Names().size();
    // Without a cache file there is nothing to read lazily, so the counts below would prove
    // nothing.
    if (ContentCache::FileFor("art").empty()) GTEST_SKIP() << "the content cache is off: every picture is drawn here";
    ResetSharedState();
    auto store = ProgressStore::OpenInMemory();
    store->WriteInt("popup", 1);
    TestEngine t;
    t.engine.store = store.get();
    RegisterScenes(t.engine);
    t.engine.LoadSceneNow(2);
    // Taken after loading, since earlier tests in the same process may already have decoded
    // pictures.
    const size_t before = lib.art().PicturesInMemory();
    for (int i = 0; i < 120; ++i) t.engine.Frame(1.0 / 60);
    EXPECT_EQ(lib.art().PicturesInMemory(), before) << "frames without a renderer read no picture";

    OffscreenRenderer off(540, 960);
    ASSERT_TRUE(off.ok());
    Image shot = off.Render(t.engine);
    EXPECT_FALSE(shot.Empty());
    const size_t drawn = lib.art().PicturesInMemory();
    EXPECT_GT(drawn, before) << "the screenshot reads the pictures it shows";
    EXPECT_LT(drawn, all) << "and not the pages nobody opened";
    EXPECT_EQ(off.Render(t.engine).pixels, shot.pixels) << "read once, the same picture again";
    // The second rendering must find its pictures in memory and decode no more.
    EXPECT_EQ(lib.art().PicturesInMemory(), drawn);
}
