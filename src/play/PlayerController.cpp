#include "play/PlayerController.h"
#include <string>
#include "core/DeveloperTools.h"
#include "store/ProgressStore.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"
#include "core/SceneCalls.h"

const ClassInfo& PlayerController::Info() const {
    static const ClassInfo info{"PlayerController", 0,
                                {Field("ForceBarreBas", &PlayerController::ForceBarreBas),
                                 Field("ForceBorDroit", &PlayerController::ForceBorDroit),
                                 Field("ForceBorGauche", &PlayerController::ForceBorGauche),
                                 Field("ForceBarreHautG", &PlayerController::ForceBarreHautG),
                                 Field("ForceBarreHautD", &PlayerController::ForceBarreHautD),
                                 Field("ForceBarreHaut", &PlayerController::ForceBarreHaut),
                                 Field("Player", &PlayerController::Player),
                                 Field("PlayerTrail", &PlayerController::PlayerTrail),
                                 Field("Particles", &PlayerController::Particles),
                                 Field("ParticlesBonus", &PlayerController::ParticlesBonus),
                                 Field("TransitionEnd", &PlayerController::TransitionEnd),
                                 Field("BallExplode", &PlayerController::BallExplode),
                                 Field("PerfectText", &PlayerController::PerfectText),
                                 Field("perfectText", &PlayerController::perfectText),
                                 Field("Perfect", &PlayerController::Perfect),
                                 Field("PerfectTrail", &PlayerController::PerfectTrail),
                                 Field("PlayerTrails", &PlayerController::PlayerTrails),
                                 Field("transparent", &PlayerController::transparent)},
                                {}};
    return info;
}

void PlayerController::Awake() {
    dommage = store().ReadFloat("Dommage");

    // Taller screens need a softer kick off the left wall to keep the ball in the field.
    DeviceInfo* device = engine().services.device;
    // Stays 0 when there is no device or its width is 0, which avoids a division by zero and ends
    // in the final 175 push.
    float a = 0;
    if (device && device->ScreenWidth() > 0) a = float(device->ScreenHeight()) / float(device->ScreenWidth());
    log().Info(SceneCalls::FloatText(a));
    double shape = a;
    // The ratio is height over width, and the bounds themselves are excluded. A 1080 by 1920
    // screen gives about 1.78 and gets {200, 175}; 1080 by 2340 gives about 2.17, beyond the last
    // band, and gets {175, 175}.
    if (shape > 1.3 && shape < 1.46) { ForceBorGauche = {275, 175}; log().Info("a"); }
    else if (shape > 1.49 && shape < 1.599) { ForceBorGauche = {225, 175}; log().Info("B"); }
    else if (shape > 1.6 && shape < 1.64) { ForceBorGauche = {210, 175}; log().Info("d"); }
    else if (shape > 1.65 && shape < 1.68) { ForceBorGauche = {200, 175}; log().Info("e"); }
    else if (shape > 1.68 && shape < 1.8) { ForceBorGauche = {200, 175}; log().Info("f"); }
    else ForceBorGauche = {175, 175};
}

void PlayerController::Update() {
    // Re-read every frame: the ball upgrade and the force bonus change the stored damage.
    dommage = store().ReadFloat("Dommage");
    Rigidbody2D* rb = Body();
    if (!rb) return;

    // The debug push is a developer tool: for players Space is only the tap it also is
    // (the ball's MoveScript gives that push).
    if (DeveloperTools::On() && Input::GetKeyDown(Key::Space)) {
        log().Info("Erreur");
        rb->AddForce(ForceBarreBas);
        rb->AddTorque(20);
    }
    Vector2 v = rb->velocity();
    float speed = v.Length();
    if (speed > kMaxSpeed) rb->SetVelocity(v * (kMaxSpeed / speed));
    if (rb->angularVelocity() > kMaxSpin) rb->SetAngularVelocity(kMaxSpin);
    if (log().Enabled(LogLevel::Info)) log().Info(SceneCalls::FloatText(rb->velocity().Length()));
}

// The scene's object names are the contract here: a renamed surface gets no push and takes no
// damage. The saw test uses the tag and comes last, so an object that has both a surface name and
// the tag gives its bounce first, and Death then halts the ball.
void PlayerController::OnContactBegin(GameObject& other) {
    const std::string& name = other.name();
    if (name == "Perfect") PerfectHit();
    else if (name == "BarreBas1") BottomHit();

    if (name == "BorDroit") {
        SceneCalls::PlaySound(engine(), "SoundBall");
        RestAndPush(ForceBorDroit, 20);
    }
    if (name == "BorGauche") {
        SceneCalls::PlaySound(engine(), "SoundBall");
        RestAndPush(ForceBorGauche, -20);
    }
    if (name == "BarreHautD") TopBarHit(ForceBarreHautD, BarreHealthState::healthD);
    if (name == "BarreHautG") TopBarHit(ForceBarreHautG, BarreHealthState::healthG);
    if (name == "BarreHautVide") {
        SceneCalls::PlaySound(engine(), "SoundBall");
        RestAndPush(ForceBarreHaut, 0);
    }
    if (name == "BarreBasVide") {
        SceneCalls::PlaySound(engine(), "SoundBall");
        RestAndPush(ForceBarreBas, 20);
    }
    if (other.tag() == "Scie") Death();
}

void PlayerController::PerfectHit() {
    KeyValueStore& s = store();
    SceneCalls::PlaySound(engine(), "SoundPerfect");
    if (Ref(perfectText)) {
        perfectText->gameObject().SetActive(true);
        if (auto* anim = perfectText->GetComponent<Animator>()) anim->SetEnabled(true);
    }
    perfectCount = SceneCalls::AddSaturated(perfectCount, 1);
    SceneCalls::Vibrate(engine(), s);
    RestAndPush(ForceBarreBas, 20);
    float damage = 1.5f * dommage;
    BarreHealthState::healthB -= damage;
    SceneCalls::Tremblement(*this);
    log().Info("Perfect" + SceneCalls::FloatText(damage));
    MovePerfectZone();
    if (perfectText) perfectText->SetText("Perfect x" + std::to_string(perfectCount));

    bool tutorialDone = s.ReadInt("Tuto") == 1;
    if (tutorialDone && perfectCount == 1) {
        SetTrail(0, true);
        SetTrail(1, false);
        SetActive(PerfectTrail, false);
    } else if (tutorialDone && perfectCount == 2) {
        SetTrail(0, false);
        SetTrail(1, true);
        SetActive(PerfectTrail, false);
    } else {
        // Third hit in a row, or any hit while the tutorial shows what a perfect is.
        SetMusicPitch(1.5f);
        SetTrail(0, false);
        SetTrail(1, false);
        SetActive(PerfectTrail, true);
    }
}

// Leaves perfectCount and the trails alone, so a streak survives contacts with the top bars, as it
// does with the walls; only BottomHit and Death end it.
void PlayerController::TopBarHit(Vector2 force, float& health) {
    SceneCalls::PlaySound(engine(), "SoundBarre");
    SceneCalls::Vibrate(engine(), store());
    RestAndPush(force, -20);
    health -= dommage;
    if (BonusManagerState::timeUpForce) SceneCalls::Tremblement(*this);
}

void PlayerController::BottomHit() {
    SceneCalls::PlaySound(engine(), "SoundBarre");
    SetMusicPitch(1);
    log().Info("BarreColision");
    SceneCalls::Vibrate(engine(), store());
    RestAndPush(ForceBarreBas, 20);
    BarreHealthState::healthB -= dommage;
    log().Info("DommageNormal");
    // The pitch was already put back to 1 above, which ends the speed-up of a perfect streak; a
    // running force bonus then raises it to 2.
    if (BonusManagerState::timeUpForce) {
        SceneCalls::Tremblement(*this);
        SceneCalls::PlaySound(engine(), "SoundForce");
        SetMusicPitch(2);
    } else {
        SetMusicPitch(1);
    }
    // The streak is over: the count, the text and the trails go back together, so the next perfect
    // hit starts at 1 with trail 0.
    perfectCount = 0;
    if (Ref(perfectText)) perfectText->gameObject().SetActive(false);
    SetTrail(0, true);
    SetTrail(1, false);
    SetActive(PerfectTrail, false);
    MovePerfectZone();
}

// Freezes the ball first, then takes down the bonus and streak effects common to both outcomes,
// and only then splits on secondLife.
void PlayerController::Death() {
    SceneCalls::PlaySound(engine(), "SoundBallExplode");
    Rigidbody2D* rb = Body();
    if (rb) {
        rb->Rest();
        rb->SetSimulated(false);
    }
    // The force bonus must put the stored damage back before its flags are cleared below.
    if (BonusManagerState::isActiveForce &&
        !SceneCalls::CallOperation(engine().mainCamera(), "BonusManager", "StopForce"))
        ReportOnce("the main camera has no BonusManager with StopForce");
    SetActive(PerfectText, false);
    SetActive(Particles, false);
    SetActive(ParticlesBonus, false);
    perfectCount = 0;
    if (Ref(perfectText)) perfectText->gameObject().SetActive(false);
    SetActive(PerfectTrail, false);
    BonusManagerState::timeUpForce = false;
    SetActive(PlayerTrail, false);

    // In a second life the ball is hidden by colour and the burst object takes its place; the
    // store's Lose count grows by 1, which LevelManager compares with 3 for its chest. Otherwise
    // the ball's own animator plays and the shared lose flag is raised.
    if (secondLife) {
        StartSequence(SecondLife().Named("SecondLife"));
        if (auto* sprite = RefOn<SpriteRenderer>(Player)) sprite->color = transparent;
        SetActive(BallExplode, true);
        if (rb) rb->SetKinematic(true);
        SceneCalls::AddToInt(store(), "Lose", 1);
    } else {
        if (auto* anim = RefOn<Animator>(Player)) anim->SetEnabled(true);
        GameManagerState::lose = true;
        if (rb) rb->SetKinematic(true);
    }
    SetActive(PerfectText, false);
}

// The flag stays true for the 1.2 seconds of the burst and is cleared only once the transition
// object is on.
TimedSequence PlayerController::SecondLife() {
    co_await Wait(1.2f);
    SetActive(TransitionEnd, true);
    secondLife = false;
}

Rigidbody2D* PlayerController::Body() { return RefOn<Rigidbody2D>(Player); }

// Resting the body first makes each bounce the same whatever the arrival speed; otherwise the push
// would add to the motion the ball already had.
void PlayerController::RestAndPush(Vector2 force, float torque) {
    Rigidbody2D* rb = Body();
    if (!rb) return;
    rb->Rest();
    rb->AddForce(force);
    rb->AddTorque(torque);
}

void PlayerController::SetMusicPitch(float pitch) {
    if (AudioSource* music = SceneCalls::Music(engine())) music->SetPitch(pitch);
}

// Runs inside the contact callback, and PerfectPad depends on that: it tests the overlap right
// after this move. The pick must stay within 1 to 10, as the table is indexed unchecked: 1 gives
// -1.391 and 10 gives 0.442. The same place can come up twice running.
void PlayerController::MovePerfectZone() {
    int pick = engine().random.Range(1, 11);
    if (GameObject* zone = Ref(Perfect)) zone->SetLocalPosition({kPerfectZoneOffsets[pick - 1], -0.07f, -0.1f});
}

void PlayerController::SetTrail(int i, bool active) {
    if (GameObject* trail = Ref(PlayerTrails, i)) trail->SetActive(active);
}
