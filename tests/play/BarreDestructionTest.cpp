/*
 * Checks that an explosion hides the bar matching its own object's name. DesBarre is first called
 * directly on all three bars, then through an animation event, the way a playing explosion reaches
 * it.
 */
#include "play/BarreDestruction.h"
#include "PlayFixture.h"

namespace {
class BarreDestructionTest : public PlayTest {};
}  // namespace

TEST_F(BarreDestructionTest, RemovesTheBarOfItsOwnExplosion) {
    // The three flags are the bars expected to be still active. A name that matches none of them,
    // as in the last row, leaves all three standing.
    struct Case { const char* explosion; bool bottom, left, right; };
    const Case cases[] = {
        {"ExplosionBarreBas", false, true, true},
        {"ExplosionHautG", true, false, true},
        {"ExplosionHautD", true, true, false},
        {"ExplosionOther", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.explosion);
        BarreDestruction* d = nullptr;
        Load([&](Engine& e) {
            d = Object(e, c.explosion)->AddComponent<BarreDestruction>();
            d->BarreBas = Object(e, "BarreBas");
            d->BarreHautG = Object(e, "BarreHautG");
            d->BarreHautD = Object(e, "BarreHautD");
        });
        d->DesBarre();
        EXPECT_EQ(d->BarreBas->activeSelf(), c.bottom);
        EXPECT_EQ(d->BarreHautG->activeSelf(), c.left);
        EXPECT_EQ(d->BarreHautD->activeSelf(), c.right);
    }
}

TEST_F(BarreDestructionTest, IsCalledByTheExplosionAnimation) {
    GameObject* bar = nullptr;
    Load([&](Engine& e) {
        GameObject* explosion = Object(e, "ExplosionHautG", false);
        auto* d = explosion->AddComponent<BarreDestruction>();
        // The one bar this explosion's name selects is wired; the other two stay unset.
        bar = d->BarreHautG = Object(e, "BarreHautG");
        auto clip = std::make_shared<AnimationClip>();
        clip->length = 0.5f;
        clip->events.push_back({0.3f, "DesBarre"});
        explosion->AddComponent<Animator>()->clip = clip;
    });
    // The explosion was loaded inactive, so its clip starts now. The event at 0.3 seconds falls
    // between the checks at 0.25 and 0.35.
    e.registry().FindAny("ExplosionHautG")->SetActive(true);
    Seconds(0.25);
    EXPECT_TRUE(bar->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(bar->activeSelf());
}
