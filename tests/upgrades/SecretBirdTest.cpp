/*
 * Builds a small scene with a tap target, a flying bird and its explosion, then checks the results
 * through the store, the active flags, positions and sound counts. Ten taps write 1 to the stored
 * key, a tap on the bird shows the explosion, and the explosion's two stop calls hide the bird and
 * pay the gems. The store outlives a reload within a test, while the tap count does not.
 */
#include <gtest/gtest.h>
#include <climits>
#include "play/PlayFixture.h"
#include "upgrades/DodoMove.h"
#include "upgrades/SecretUnlock.h"

namespace {
class SecretBirdTest : public PlayTest {
protected:
    // Null until LoadScene runs, and set anew by each load, so Taps and the pointers are usable
    // only after it.
    SecretUnlock* unlock = nullptr;
    DodoMove* bird = nullptr;
    DodoMove* explosion = nullptr;

    void LoadScene() {
        Load([this](Engine& en) {
            MainCamera(en);
            Sound(en, "SoundWin");
            Sound(en, "Settings");
            GameObject* hidden = en.CreateObject("SecretButton");
            unlock = hidden->AddComponent<SecretUnlock>();
            unlock->SecretParticul = Object(en, "SecretParticul", false);
            GameObject* secret = en.CreateObject("Secret");
            GameObject* b = en.CreateObject("SecretDodo");
            b->SetPosition(DodoMove::kRestart);
            bird = b->AddComponent<DodoMove>();
            GameObject* x = en.CreateObject("explosionDodo", secret);
            explosion = x->AddComponent<DodoMove>();
            x->SetActive(false);
            // Only the bird gets this link; the explosion carries the same component without it,
            // and its own tap has no effect.
            bird->Explosion = x;
            en.CreateObject("DodoMove", secret);
        });
    }
    void Taps(int n) { for (int i = 0; i < n; ++i) unlock->Click(); }
};
}  // namespace

TEST_F(SecretBirdTest, TheTenthTapUnlocksTheBirdOnceAndLaterTapsChangeNothing) {
    LoadScene();
    Taps(9);
    EXPECT_EQ(store.ReadInt("SecretDodo"), 0);
    EXPECT_FALSE(unlock->SecretParticul->activeSelf());
    Taps(1);
    EXPECT_EQ(store.ReadInt("SecretDodo"), 1);
    EXPECT_TRUE(unlock->SecretParticul->activeSelf());
    EXPECT_EQ(Plays(e, "SoundWin"), 1);
    // Resetting the key makes a second unlock visible: were it repeated on taps 11 to 15, the
    // value would return to 1.
    store.WriteInt("SecretDodo", 0);   // as if collected meanwhile
    Taps(5);
    EXPECT_EQ(store.ReadInt("SecretDodo"), 0);
    EXPECT_EQ(Plays(e, "SoundWin"), 1);
    EXPECT_EQ(unlock->count, 15);
}

TEST_F(SecretBirdTest, TheTapsStartAgainWithEverySceneLoad) {
    LoadScene();
    Taps(9);
    LoadScene();
    // Ten taps in total, but only one since the reload, so the key stays 0 until nine more follow.
    Taps(1);
    EXPECT_EQ(store.ReadInt("SecretDodo"), 0);
    Taps(9);
    EXPECT_EQ(store.ReadInt("SecretDodo"), 1);
}

TEST_F(SecretBirdTest, ABillionTapsNeverOverflowTheCount) {
    LoadScene();
    // Starting at the limit shows that the count holds there instead of wrapping, and that no
    // unlock follows.
    unlock->count = INT_MAX;
    Taps(2);
    EXPECT_EQ(unlock->count, INT_MAX);
    EXPECT_EQ(store.ReadInt("SecretDodo"), 0);
}

TEST_F(SecretBirdTest, TheBirdFliesAlongItsOwnAxisAndTheExplosionFollowsIt) {
    LoadScene();
    GameObject& b = bird->gameObject();
    t.Frames(10);
    Vector3 p = b.position();
    EXPECT_NEAR(p.x, DodoMove::kRestart.x + 10 * 0.05f, 1e-4f);
    EXPECT_NEAR(p.y, DodoMove::kRestart.y, 1e-5f);
    // A quarter turn points the bird's own x axis along world y, so the 0.05 step now raises y.
    b.SetLocalRotation(90);
    t.Frames(1);
    EXPECT_NEAR(b.position().y, p.y + 0.05f, 1e-4f);
    // The explosion sits up and left of the bird, at depth 0, frame after frame.
    explosion->gameObject().SetActive(true);
    // The bird moves 0.05 a frame, so an explosion lagging by one frame would miss the 1e-4
    // tolerance.
    t.Frames(3);
    Vector3 bp = b.position(), xp = explosion->gameObject().position();
    EXPECT_NEAR(xp.x, bp.x - 0.6f, 1e-4f);
    EXPECT_NEAR(xp.y, bp.y + 0.71f, 1e-4f);
    EXPECT_EQ(xp.z, 0.f);
}

TEST_F(SecretBirdTest, TheWallSendsTheBirdBackToTheLeftAndOtherBodiesDoNot) {
    LoadScene();
    GameObject& b = bird->gameObject();
    // A place away from kRestart, so that both staying put and being sent back can be told apart.
    b.SetPosition({3, 2, 0});
    bird->OnContactBegin(*e.registry().FindAny("SecretButton"));
    EXPECT_EQ(b.position().x, 3.f);
    bird->OnContactBegin(*e.registry().FindAny("DodoMove"));
    Vector3 p = b.position();
    EXPECT_EQ(p.x, DodoMove::kRestart.x);
    EXPECT_EQ(p.y, DodoMove::kRestart.y);
    EXPECT_EQ(p.z, DodoMove::kRestart.z);
}

TEST_F(SecretBirdTest, ATapExplodesTheBirdAndTheEndOfTheExplosionPaysFiveGemsOnce) {
    store.WriteInt("SecretDodo", 1);
    store.WriteInt("gemsCount", 12);
    LoadScene();
    explosion->OnTap();   // tapping the explosion does nothing
    EXPECT_FALSE(explosion->gameObject().activeSelf());
    EXPECT_EQ(Plays(e, "Settings"), 0);
    bird->OnTap();
    EXPECT_TRUE(explosion->gameObject().activeSelf());
    EXPECT_EQ(Plays(e, "Settings"), 1);
    EXPECT_TRUE(bird->gameObject().activeSelf()) << "the bird keeps flying";
    explosion->StopDodo();
    EXPECT_FALSE(bird->gameObject().activeSelf());
    explosion->StopSecret();
    EXPECT_FALSE(e.registry().FindAny("Secret")->activeSelf());
    EXPECT_EQ(store.ReadInt("SecretDodo"), 0);
    // 12 + 5 = 17.
    EXPECT_EQ(store.ReadInt("gemsCount"), 17);
}

TEST_F(SecretBirdTest, ThePayoutStopsAtTheLargestBalance) {
    // Adding 5 would pass INT_MAX by 3; the balance is clamped instead.
    store.WriteInt("gemsCount", INT_MAX - 2);
    LoadScene();
    explosion->StopSecret();
    EXPECT_EQ(store.ReadInt("gemsCount"), INT_MAX);
}
