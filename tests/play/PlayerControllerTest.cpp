/*
 * Feeds contacts to the ball's PlayerController and checks the bounce, sound, damage, perfect
 * streak, camera shake and death that follow. LoadField builds the camera, sounds, ball and
 * interface objects and keeps pointers to them in f. Hit then calls the contact handler directly,
 * so most tests need no real collision, while a few let the ball fall onto a bar or a saw. A push
 * is read as pending force and torque, which the next physics step uses up, so the tests look at
 * it before running more frames. Bar health, bonus flags and the second life are shared state that
 * SetUp puts back.
 */
#include <algorithm>
#include <set>
#include "core/DeveloperTools.h"
#include "play/PlayerController.h"
#include "platform/Ui.h"
#include "PlayFixture.h"

namespace {
// Stands in for the bonus manager on the main camera: records when its StopForce is called.
class BonusManagerDouble : public Component {
public:
    int stopForceCalls = 0;
    // The flag as it stood at the moment of the call. It shows the order of steps, which a look at
    // the flag afterwards could not.
    bool timeUpForceWhenStopped = false;
    void StopForce() {
        ++stopForceCalls;
        timeUpForceWhenStopped = BonusManagerState::timeUpForce;
    }
    const ClassInfo& Info() const override {
        static const ClassInfo info{"BonusManager", 0, {}, {Method("StopForce", &BonusManagerDouble::StopForce)}};
        return info;
    }
};

// Pointers into the scene loaded last. The engine owns the objects, and LoadField sets all four
// again at every load.
struct Field {
    PlayerController* pc = nullptr;
    GameObject* ball = nullptr;
    GameObject* perfectLabel = nullptr;
    BonusManagerDouble* bonus = nullptr;
};

class PlayerControllerTest : public PlayTest {
protected:
    Field f;

    void SetUp() override {
        PlayTest::SetUp();
        store.WriteFloat("Dommage", 20);
        store.WriteInt("Tuto", 1);
        // Shared by all loads, so damage adds up until SetUp runs again. With a Dommage of 20, one
        // ordinary hit on a bar leaves 80.
        BarreHealthState::healthB = BarreHealthState::healthG = BarreHealthState::healthD = 100;
    }

    void LoadField(std::function<void(Engine&, PlayerController&)> extra = {}) {
        Load([&](Engine& e) {
            GameObject* cam = MainCamera(e);
            f.bonus = cam->AddComponent<BonusManagerDouble>();
            for (auto* s : {"SoundPerfect", "SoundBarre", "SoundBall", "SoundBallExplode", "SoundForce"}) Sound(e, s);
            f.ball = Ball(e);
            f.pc = f.ball->AddComponent<PlayerController>();
            PlayerController& pc = *f.pc;
            pc.Player = f.ball;
            pc.PlayerTrail = Object(e, "PlayerTrail");
            pc.Particles = Object(e, "Particles");
            pc.ParticlesBonus = Object(e, "ParticlesBonus");
            pc.TransitionEnd = Object(e, "TransitionEnd", false);
            pc.BallExplode = Object(e, "BallExplode", false);
            pc.PerfectText = Object(e, "PerfectText");
            f.perfectLabel = Object(e, "PerfectLabel", false);
            // PerfectText and perfectText are two different things: the first is an object, the
            // second a text label that sits on another object, PerfectLabel.
            pc.perfectText = f.perfectLabel->AddComponent<TextLabel>();
            f.perfectLabel->AddComponent<Animator>()->SetEnabled(false);
            pc.Perfect = Object(e, "Perfect");
            pc.PerfectTrail = Object(e, "PerfectTrail", false);
            pc.PlayerTrails = {Object(e, "Trail0"), Object(e, "Trail1", false)};
            // Runs last, when every reference is wired, so a test can take one away again as well
            // as add objects.
            if (extra) extra(e, pc);
        });
    }

    // Reports a contact with a new object that has no body or collider, so physics plays no part.
    // The name selects the surface, and the tag "Scie" makes it a saw.
    void Hit(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* other = e.CreateObject(name);
        other->SetTag(tag);
        f.pc->OnContactBegin(*other);
    }
    bool Trail(int i) const { return f.pc->PlayerTrails[size_t(i)]->activeSelf(); }
    float Pitch() { return Music(e)->pitch(); }
};
}  // namespace

TEST_F(PlayerControllerTest, ChoosesTheLeftWallPushByTheScreensShape) {
    struct Case { int w, h; Vector2 push; const char* line; };
    // Height divided by width picks the x of the push, and y stays 175. 1400 / 1000 = 1.4 gives
    // 275, 1.55 gives 225, 1.62 gives 210, and a ratio outside every band keeps 175. The letter is
    // the log line of the band that was chosen.
    const Case cases[] = {
        {1080, 1920, {200, 175}, "f"},  // 1.7777778
        {1080, 2160, {175, 175}, ""},   // 2.0
        {1000, 1470, {175, 175}, ""},   // 1.47 falls between two bands
        {1000, 1400, {275, 175}, "a"},
        {1000, 1550, {225, 175}, "B"},
        {1000, 1620, {210, 175}, "d"},
        {1000, 1660, {200, 175}, "e"},
        {1000, 1460, {175, 175}, ""},   // bounds are exclusive
        {0, 1920, {175, 175}, ""},      // a broken screen size must not divide by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        e.log.Clear();
        // The size must be in place before the load, since the push is chosen there: it is checked
        // without running a frame.
        t.services.screenWidth = c.w;
        t.services.screenHeight = c.h;
        LoadField();
        EXPECT_EQ(f.pc->ForceBorGauche, c.push);
        for (const char* line : {"a", "B", "d", "e", "f"})
            EXPECT_EQ(Logged(line), std::string(line) == c.line ? 1 : 0) << line;
    }
}

TEST_F(PlayerControllerTest, ABallFallingOntoTheBottomBarTakesItsDamageAndBouncesUp) {
    GameObject* bar = nullptr;
    LoadField([&](Engine& e, PlayerController&) {
        bar = e.CreateObject("BarreBas1");
        bar->AddComponent<BoxCollider2D>()->size = {4, 0.2f};
    });
    Rigidbody2D* rb = Body(f.ball);
    int frames = 0;
    // Stops on the very frame of the hit, while the bounce is still pending. The limit of 120
    // frames keeps a ball that misses from looping for ever.
    while (BarreHealthState::healthB == 100 && frames < 120) { t.Frames(1); ++frames; }
    ASSERT_LT(frames, 120) << "the ball never reached the bar";
    EXPECT_FLOAT_EQ(BarreHealthState::healthB, 80);
    EXPECT_EQ(Plays(e, "SoundBarre"), 1);
    EXPECT_EQ(t.services.vibrations, 1);
    // At rest, with the bounce waiting for the next physics step.
    EXPECT_EQ(rb->pendingForce(), f.pc->ForceBarreBas);
    EXPECT_EQ(rb->pendingTorque(), 20);
    t.Frames(6);
    EXPECT_GT(rb->velocity().y, 5.f);
    EXPECT_LE(rb->velocity().Length(), PlayerController::kMaxSpeed + 1e-4f);
}

TEST_F(PlayerControllerTest, EverySurfaceHasItsSoundPushTorqueAndDamage) {
    struct Case { const char* name; const char* sound; bool vibrates; Vector2 push; float torque;
                  float dB, dG, dD; };
    // A perfect hit does 1.5 times the stored damage of 20, hence 30, and otherwise acts like the
    // bottom bar. The 200 of BorGauche is the push chosen from the screen's shape at load. Decor
    // stands for a name the controller does not know: no push, no damage.
    const Case cases[] = {
        {"Perfect", "SoundPerfect", true, {-100, 350}, 20, 30, 0, 0},
        {"BarreBas1", "SoundBarre", true, {-100, 350}, 20, 20, 0, 0},
        {"BorDroit", "SoundBall", false, {-100, 150}, 20, 0, 0, 0},
        {"BorGauche", "SoundBall", false, {200, 175}, -20, 0, 0, 0},
        {"BarreHautD", "SoundBarre", true, {-60, -150}, -20, 0, 0, 20},
        {"BarreHautG", "SoundBarre", true, {60, -150}, -20, 0, 20, 0},
        {"BarreHautVide", "SoundBall", false, {25, -150}, 0, 0, 0, 0},
        {"BarreBasVide", "SoundBall", false, {-100, 350}, 20, 0, 0, 0},
        {"Decor", nullptr, false, {0, 0}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again for each case, because the hits lower the shared bar health and every row
        // expects to start from 100.
        SetUp();
        t.services.vibrations = 0;
        LoadField();
        Rigidbody2D* rb = Body(f.ball);
        // A moving ball, so that the stop before the bounce can be seen.
        rb->SetVelocity({1, -3});
        Hit(c.name);
        if (c.sound) { EXPECT_EQ(Plays(e, c.sound), 1); }
        EXPECT_EQ(t.services.vibrations, c.vibrates ? 1 : 0);
        EXPECT_EQ(rb->pendingForce(), c.push);
        EXPECT_EQ(rb->pendingTorque(), c.torque);
        if (c.sound) { EXPECT_EQ(rb->velocity(), Vector2(0, 0)) << "a bounce starts from rest"; }
        EXPECT_FLOAT_EQ(BarreHealthState::healthB, 100 - c.dB);
        EXPECT_FLOAT_EQ(BarreHealthState::healthG, 100 - c.dG);
        EXPECT_FLOAT_EQ(BarreHealthState::healthD, 100 - c.dD);
    }
}

TEST_F(PlayerControllerTest, DoesNotVibrateWhenThePlayerSwitchedVibrationOff) {
    for (int vib : {0, 1, 2}) {
        SCOPED_TRACE(vib);
        t.services.vibrations = 0;
        store.WriteInt("Vib", vib);
        LoadField();
        Hit("BarreBas1");
        // Only the value 1 switches vibration off; 0 and 2 both leave it on.
        EXPECT_EQ(t.services.vibrations, vib == 1 ? 0 : 1);
    }
}

TEST_F(PlayerControllerTest, APerfectStreakShowsTrailZeroThenOneThenThePerfectTrail) {
    LoadField();
    Music(e)->SetPitch(1);
    struct Step { bool trail0, trail1, perfectTrail; float pitch; };
    // The look changes on the first three hits in a row and then stays: trail 0, trail 1, then the
    // perfect trail with pitch 1.5. The count itself goes on to 4.
    const Step steps[] = {{true, false, false, 1}, {false, true, false, 1}, {false, false, true, 1.5f},
                          {false, false, true, 1.5f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        Hit("Perfect");
        EXPECT_EQ(Trail(0), steps[i].trail0);
        EXPECT_EQ(Trail(1), steps[i].trail1);
        EXPECT_EQ(f.pc->PerfectTrail->activeSelf(), steps[i].perfectTrail);
        EXPECT_FLOAT_EQ(Pitch(), steps[i].pitch);
    }
    EXPECT_EQ(f.pc->perfectCount, 4);
    EXPECT_EQ(f.pc->perfectText->text(), "Perfect x4");
    EXPECT_TRUE(f.perfectLabel->activeSelf());
    EXPECT_TRUE(f.perfectLabel->GetComponent<Animator>()->enabled());
    EXPECT_EQ(Logged("Perfect30"), 4);
}

TEST_F(PlayerControllerTest, DuringTheTutorialTheFirstPerfectHitAlreadyShowsThePerfectTrail) {
    store.WriteInt("Tuto", 0);
    LoadField();
    Hit("Perfect");
    EXPECT_FALSE(Trail(0));
    EXPECT_FALSE(Trail(1));
    EXPECT_TRUE(f.pc->PerfectTrail->activeSelf());
    EXPECT_FLOAT_EQ(Pitch(), 1.5f);
}

TEST_F(PlayerControllerTest, AnOrdinaryBottomContactEndsTheStreak) {
    LoadField();
    Hit("Perfect");
    Hit("Perfect");
    Hit("Perfect");
    // After three perfect hits everything is at its peak, so this one contact has to undo the
    // trail, the label and the pitch together.
    Hit("BarreBas1");
    EXPECT_EQ(f.pc->perfectCount, 0);
    EXPECT_FALSE(f.perfectLabel->activeSelf());
    EXPECT_TRUE(Trail(0));
    EXPECT_FALSE(Trail(1));
    EXPECT_FALSE(f.pc->PerfectTrail->activeSelf());
    EXPECT_FLOAT_EQ(Pitch(), 1);
    // Walls and top bars leave a streak alone.
    Hit("Perfect");
    Hit("BorDroit");
    Hit("BarreHautG");
    EXPECT_EQ(f.pc->perfectCount, 1);
}

TEST_F(PlayerControllerTest, MovesThePerfectZoneToEachOfItsTenPlaces) {
    LoadField();
    std::set<float> seen;
    for (int i = 0; i < 300; ++i) {
        // Both kinds of bottom contact move the zone. With 300 moves over ten places, a random
        // choice is very unlikely to miss one, and comparing whole sets also catches a place
        // outside the table.
        Hit(i % 2 ? "Perfect" : "BarreBas1");
        Vector3 p = f.pc->Perfect->localPosition();
        EXPECT_FLOAT_EQ(p.y, -0.07f);
        EXPECT_FLOAT_EQ(p.z, -0.1f);
        seen.insert(p.x);
    }
    std::set<float> all(std::begin(PlayerController::kPerfectZoneOffsets), std::end(PlayerController::kPerfectZoneOffsets));
    EXPECT_EQ(seen, all);
}

TEST_F(PlayerControllerTest, TheForceBonusShakesTheCameraOnBarsAndRaisesThePitchOnlyOnTheBottomBar) {
    LoadField();
    BonusManagerState::timeUpForce = true;
    Hit("BarreBas1");
    EXPECT_EQ(e.mainCamera()->position(), Vector3(0.12f, 0.12f, -10));
    EXPECT_EQ(Plays(e, "SoundForce"), 1);
    EXPECT_FLOAT_EQ(Pitch(), 2);
    // The shake has two steps of 3 frames each: the offset (0.12, 0.12) at the hit, then (-0.12,
    // 0.12), then back to rest. The camera's z stays at -10.
    Seconds(0.05);
    EXPECT_EQ(e.mainCamera()->position(), Vector3(-0.12f, 0.12f, -10));
    Seconds(0.05);
    EXPECT_EQ(e.mainCamera()->position(), Vector3(0, 0, -10));

    // A pitch that none of the contacts here sets, so finding it unchanged shows that the top bar
    // leaves it alone.
    Music(e)->SetPitch(1.2f);
    Hit("BarreHautD");
    EXPECT_EQ(e.mainCamera()->position(), Vector3(0.12f, 0.12f, -10));
    EXPECT_FLOAT_EQ(Pitch(), 1.2f);
    Seconds(0.1);
    EXPECT_EQ(e.mainCamera()->position(), Vector3(0, 0, -10));

    BonusManagerState::timeUpForce = false;
    Hit("BarreHautG");
    Hit("BarreBas1");
    EXPECT_EQ(e.mainCamera()->position(), Vector3(0, 0, -10));
    // Still 1 from the first hit: the top bar did not play this sound even under the bonus.
    EXPECT_EQ(Plays(e, "SoundForce"), 1);
    EXPECT_FLOAT_EQ(Pitch(), 1);
}

TEST_F(PlayerControllerTest, AShakeCutShortByHidingTheBallStillPutsTheCameraBack) {
    LoadField();
    Hit("Perfect");
    Seconds(0.05);
    EXPECT_EQ(e.mainCamera()->position(), Vector3(-0.12f, 0.12f, -10));
    // Halfway through the shake. No frame runs before the next check, so hiding the ball must
    // itself put the camera back.
    f.ball->SetActive(false);
    EXPECT_EQ(e.mainCamera()->position(), Vector3(0, 0, -10));
}

TEST_F(PlayerControllerTest, AFirstDeathStopsTheBallAndStartsTheLossFade) {
    LoadField();
    BonusManagerState::timeUpForce = true;
    Hit("Perfect");
    Hit("ScieB", "Scie");
    Rigidbody2D* rb = Body(f.ball);
    EXPECT_EQ(Plays(e, "SoundBallExplode"), 1);
    EXPECT_FALSE(rb->simulated());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(f.ball->GetComponent<Animator>()->enabled());
    EXPECT_TRUE(GameManagerState::lose);
    EXPECT_FALSE(BonusManagerState::timeUpForce);
    EXPECT_EQ(f.pc->perfectCount, 0);
    for (GameObject* o : {f.pc->PerfectText, f.pc->Particles, f.pc->ParticlesBonus, f.pc->PlayerTrail,
                          f.pc->PerfectTrail, f.perfectLabel})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_EQ(store.ReadInt("Lose"), 0);
    // The force bonus counts as applied by isActiveForce, not timeUpForce. Only the latter was set
    // here, so there is nothing for StopForce to undo.
    EXPECT_EQ(f.bonus->stopForceCalls, 0);
    // Longer than the wait that ends a run in the second life, so the transition staying hidden
    // means a first death does not end the run.
    Seconds(2);
    EXPECT_FALSE(f.pc->TransitionEnd->activeSelf());
}

TEST_F(PlayerControllerTest, ASawUndoesTheForceMultiplierBeforeClearingTheBonusFlags) {
    LoadField();
    BonusManagerState::isActiveForce = true;
    BonusManagerState::timeUpForce = true;
    Hit("ScieD", "Scie");
    EXPECT_EQ(f.bonus->stopForceCalls, 1);
    EXPECT_TRUE(f.bonus->timeUpForceWhenStopped);
    EXPECT_FALSE(BonusManagerState::timeUpForce);
}

TEST_F(PlayerControllerTest, DyingInTheSecondLifeCountsALossAndEndsTheRunAfterASecondAndAHalf) {
    LoadField([](Engine& e, PlayerController&) {
        GameObject* saw = e.CreateObject("ScieB");
        saw->SetTag("Scie");
        saw->AddComponent<BoxCollider2D>()->size = {4, 0.2f};
    });
    PlayerControllerState::secondLife = true;
    store.WriteInt("Lose", 2);
    int frames = 0;
    while (store.ReadInt("Lose") == 2 && frames < 120) { t.Frames(1); ++frames; }
    ASSERT_LT(frames, 120) << "the ball never reached the saw";
    EXPECT_EQ(store.ReadInt("Lose"), 3);
    // Unlike a first death, this one starts no loss fade and leaves the death animator off; the
    // ball turns transparent and BallExplode is shown.
    EXPECT_FALSE(GameManagerState::lose);
    EXPECT_TRUE(f.pc->BallExplode->activeSelf());
    EXPECT_EQ(f.ball->GetComponent<SpriteRenderer>()->color, f.pc->transparent);
    EXPECT_TRUE(Body(f.ball)->isKinematic());
    EXPECT_FALSE(f.ball->GetComponent<Animator>()->enabled());
    // Counted from the frame of the hit, the transition is still hidden after 69 frames and shown
    // by 75. The secondLife flag stays set until then and is cleared with it.
    Seconds(1.15);
    EXPECT_FALSE(f.pc->TransitionEnd->activeSelf());
    EXPECT_TRUE(PlayerControllerState::secondLife);
    Seconds(0.1);
    EXPECT_TRUE(f.pc->TransitionEnd->activeSelf());
    EXPECT_FALSE(PlayerControllerState::secondLife);
}

TEST_F(PlayerControllerTest, LimitsSpeedAndCounterClockwiseSpinOnly) {
    LoadField();
    Rigidbody2D* rb = Body(f.ball);
    // Without gravity, only the speed limit can change the velocity: 9 must come down to 6.5 along
    // the same direction.
    rb->SetGravityScale(0);
    rb->SetVelocity({9, 0});
    rb->SetAngularVelocity(800);
    t.Frames(1);
    EXPECT_NEAR(rb->velocity().x, 6.5f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity(), 550, 1e-2f);
    // The same spin the other way round is kept, since the limit of 550 applies to positive values
    // only.
    rb->SetAngularVelocity(-800);
    t.Frames(1);
    EXPECT_NEAR(rb->angularVelocity(), -800, 1e-2f);
}

TEST_F(PlayerControllerTest, TakesADamageChangeAtTheNextFrame) {
    LoadField();
    store.WriteFloat("Dommage", 50);
    // The controller takes the stored damage over during a frame, so the hit has to come after
    // one: 100 - 50 = 50.
    t.Frames(1);
    Hit("BarreBas1");
    EXPECT_FLOAT_EQ(BarreHealthState::healthB, 50);
}

TEST_F(PlayerControllerTest, WithDeveloperToolsTheSpaceKeyPushesTheBallWithoutStoppingIt) {
    LoadField();
    Rigidbody2D* rb = Body(f.ball);
    DeveloperTools::Set(true);
    e.input().KeyDown(Key::Space);
    t.Frames(1);
    // The switch is global, so it goes back off before the checks and later tests do not inherit
    // it.
    DeveloperTools::Set(false);
    EXPECT_EQ(Logged("Erreur"), 1);
    // The debug push has the force and torque of a bounce off the bottom bar, and is still pending
    // when the frame ends.
    EXPECT_EQ(rb->pendingForce(), f.pc->ForceBarreBas);
    EXPECT_EQ(rb->pendingTorque(), 20);
}

TEST_F(PlayerControllerTest, WithoutDeveloperToolsTheSpaceKeyIsNoDebugPush) {
    LoadField();
    Rigidbody2D* rb = Body(f.ball);
    DeveloperTools::Set(false);
    e.input().KeyDown(Key::Space);
    t.Frames(1);
    EXPECT_EQ(Logged("Erreur"), 0);
    EXPECT_EQ(rb->pendingForce(), Vector2(0, 0));
}

TEST_F(PlayerControllerTest, AShortTrailListOrMissingLabelIsReportedOnceAndDoesNotStopTheGame) {
    LoadField([](Engine&, PlayerController& pc) {
        pc.PlayerTrails.resize(1);
        pc.perfectText = nullptr;
        pc.Perfect = nullptr;
    });
    for (int i = 0; i < 3; ++i) {
        Hit("Perfect");
        Hit("BarreBas1");
    }
    // Each round does 30 + 20 = 50 damage, so three rounds end at -50: health is not held at zero,
    // and the missing references cost no damage.
    EXPECT_FLOAT_EQ(BarreHealthState::healthB, 100 - 3 * 50);
    EXPECT_EQ(ErrorsMentioning("PlayerTrails"), 1);
    // Every bottom bar hit ends the streak, so it never passes 1 here. Entry 1 is therefore asked
    // for even in such a short streak or when it is reset.
    EXPECT_EQ(ErrorsMentioning("PlayerController.PlayerTrails has no entry 1 (it holds 1)"), 1);
    EXPECT_EQ(ErrorsMentioning("PlayerController.perfectText is not set in the scene"), 1);
    EXPECT_EQ(ErrorsMentioning("PlayerController.Perfect is not set in the scene"), 1);
}
