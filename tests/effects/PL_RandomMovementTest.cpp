#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "core/SharedState.h"
#include "effects/PL_RandomMovement.h"
#include "platform/Graphics.h"
#include "support/TestEngine.h"

namespace {
// A mover at (1, 2) with a glow under it (or bare).
PL_RandomMovement* Mover(Engine& e, const char* name, float speed, int duplicate, bool withChild = true) {
    GameObject* o = e.CreateObject(name);
    o->SetLocalPosition({1, 2, 0});
    if (withChild) e.CreateObject(std::string(name) + "Glow", o)->AddComponent<Light2D>();
    auto* m = o->AddComponent<PL_RandomMovement>();
    m->speed = speed;
    m->duplicate = duplicate;
    return m;
}

int Copies(Engine& e, const std::string& name) {
    int n = 0;
    for (GameObject* o : e.objects())
        if (!o->destroyed() && o->name() == name + "(Clone)") ++n;
    return n;
}

// `duped` belongs to the process: every test starts from a fresh one.
class PL_RandomMovementTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
    void Seconds(float s) { t.Frames(int(std::lround(s * 60))); }
    TestEngine t;
};
}  // namespace

TEST_F(PL_RandomMovementTest, DestroysAnObjectWithoutChildrenAtOnce) {
    PL_RandomMovement* bare = nullptr;
    t.Load(2, [&](Engine& e) { bare = Mover(e, "Bare", 1, 3, false); });
    GameObject& o = bare->gameObject();
    t.Frames(1);
    EXPECT_TRUE(o.destroyed());
    Seconds(6);
    EXPECT_EQ(Copies(t.engine, "Bare"), 0);
}

TEST_F(PL_RandomMovementTest, MakesItsCopiesOnceWithinTheSecondAfterFourSecondsAndNeverAgain) {
    auto scene = [](Engine& e) {
        Mover(e, "Ribbon", 0.1f, 3);
        Mover(e, "Other", 0.1f, 2);   // starts later in scene order: finds the copies made
    };
    t.Load(2, scene);
    Seconds(3.95f);
    EXPECT_EQ(Copies(t.engine, "Ribbon"), 0);
    EXPECT_FALSE(PL_RandomMovement::duped);
    Seconds(1.1f);
    EXPECT_EQ(Copies(t.engine, "Ribbon"), 3);
    EXPECT_EQ(Copies(t.engine, "Other"), 0);
    EXPECT_TRUE(PL_RandomMovement::duped);
    // The copies carry the mover and the glow, and make no copies of their own.
    for (GameObject* o : t.engine.objects()) {
        if (o->name() != "Ribbon(Clone)") continue;
        EXPECT_NE(o->GetComponent<PL_RandomMovement>(), nullptr);
        ASSERT_EQ(o->children().size(), 1u);
        EXPECT_NE(o->children()[0]->GetComponent<Light2D>(), nullptr);
    }
    Seconds(10);
    EXPECT_EQ(Copies(t.engine, "Ribbon"), 3);

    // A new load of the scene starts from its own two movers, and they never copy.
    t.engine.LoadSceneNow(2);
    Seconds(8);
    EXPECT_EQ(Copies(t.engine, "Ribbon"), 0);
    EXPECT_EQ(Copies(t.engine, "Other"), 0);
}

TEST_F(PL_RandomMovementTest, NeverMovesWithASpeedOfNothing) {
    PL_RandomMovement* m = nullptr;
    t.Load(2, [&](Engine& e) { m = Mover(e, "Still", 0, 0); });
    Seconds(5);
    EXPECT_EQ(m->gameObject().position(), Vector3(1, 2, 0));
    EXPECT_GT(m->counter, 0);
}

TEST_F(PL_RandomMovementTest, DriftsTowardsTargetsDrawnInsideItsEllipsoid) {
    PL_RandomMovement* m = nullptr;
    t.Load(2, [&](Engine& e) { m = Mover(e, "Drifter", 2, 0); });
    float widest = 0;
    for (int i = 0; i < 2000; ++i) {
        m->RandomPos();
        const Vector3 p = m->rp;
        const float k = (p.x / 37.5f) * (p.x / 37.5f) + (p.y / 26.1f) * (p.y / 26.1f) + (p.z / 60) * (p.z / 60);
        ASSERT_LE(k, 1.0001f) << "target " << i;
        widest = std::max(widest, std::fabs(p.x));
    }
    EXPECT_GT(widest, 30.f);   // the targets fill it, not only its middle
    EXPECT_EQ(m->counter, 0);

    // The pull grows frame by frame until the object sits on its target.
    m->rp = {5, -3, 0};
    m->counter = 0;
    Vector3 before = m->gameObject().position();
    t.Frames(1);
    Vector3 after = m->gameObject().position();
    const float first = (after - before).Length() / (m->rp - before).Length();
    EXPECT_NEAR(first, 2 * (1.f / 60) * 1 * 0.05f, 1e-5f);
    // Targets change every 0.3 to 1.1 s; well within one interval the pull reaches 1.
    m->rp = {5, -3, 0};
    m->counter = 600;
    t.Frames(1);
    EXPECT_LT((m->gameObject().position() - Vector3(5, -3, 0)).Length(), 1e-5f);
}
