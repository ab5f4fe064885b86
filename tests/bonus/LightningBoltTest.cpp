#include <gtest/gtest.h>
#include "bonus/LightningBolt.h"
#include "platform/Graphics.h"
#include "support/TestEngine.h"

namespace {
struct Bolt {
    TestEngine t;
    GameObject* o = nullptr;
    LightningBolt* bolt = nullptr;
    StripMesh* mesh = nullptr;
    Bolt() {
        t.Load(2, [&](Engine& e) {
            o = e.CreateObject("Eclair1");
            mesh = o->AddComponent<StripMesh>();
            bolt = o->AddComponent<LightningBolt>();
            bolt->from = {-1, 6.8f};
            bolt->to = {-0.7f, -3.05f};
            o->SetActive(false);
        });
    }
    float LowestPoint() const {
        float y = 1e9f;
        for (const auto& v : mesh->vertices) y = std::min(y, v.position.y);
        return y;
    }
};
}  // namespace

// From the sky down to its bar: drawn from its start downwards in the first moments, whole after.
TEST(LightningBolt, StrikesFromAboveTheScreenDownToItsBar) {
    Bolt b;
    b.o->SetActive(true);
    ASSERT_FALSE(b.bolt->path().empty());
    EXPECT_EQ(b.bolt->path().front(), b.bolt->from);
    EXPECT_EQ(b.bolt->path().back(), b.bolt->to);
    b.t.Frames(1);   // a sixtieth of a second: part of the way down
    EXPECT_GT(b.LowestPoint(), 0.f);
    b.t.Frames(int(LightningBolt::kStrikeSeconds * 60) + 1);
    EXPECT_NEAR(b.LowestPoint(), b.bolt->to.y, 0.3f);
    for (const auto& v : b.mesh->vertices) EXPECT_LE(v.position.y, b.bolt->from.y + 0.5f);
}

TEST(LightningBolt, FlickersToANewZigzagAndFadesOutBeforeItsFlashEnds) {
    Bolt b;
    b.o->SetActive(true);
    std::vector<Vector2> first = b.bolt->path();
    b.t.Frames(int(LightningBolt::kFlickerSeconds * 60) + 1);
    EXPECT_NE(b.bolt->path(), first);
    EXPECT_EQ(b.bolt->path().front(), b.bolt->from) << "its ends stay put";
    EXPECT_EQ(b.bolt->path().back(), b.bolt->to);
    b.t.Frames(int(LightningBolt::kFadeTo * 60) + 1);
    EXPECT_TRUE(b.mesh->vertices.empty()) << "nothing left to draw";
    // Switched on again (the next strike), it strikes afresh.
    b.o->SetActive(false);
    b.o->SetActive(true);
    b.t.Frames(1);
    EXPECT_FALSE(b.mesh->vertices.empty());
}
