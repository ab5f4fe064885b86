/*
 * Switches the scene between waiting for a run and playing one, mostly by turning wired objects on
 * and off. StartGame releases the ball to physics and hides the prompt it sits on, while
 * StopPlayer holds the ball again. The other operations show the second-life offer or the
 * transition, reload the scene and blink the ball. Run and loss counts go to the key-value store.
 */
#include "play/Animations.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "core/SceneCalls.h"

const ClassInfo& Animations::Info() const {
    // Built once, on the first call. The scene's bindings go by these strings, so renaming one
    // here breaks whatever is bound to it.
    static const ClassInfo info{
        "Animations", 0,
        {Field("Player", &Animations::Player), Field("Tap", &Animations::Tap),
         Field("TextBreak", &Animations::TextBreak), Field("Transition", &Animations::Transition),
         Field("BonusEclair", &Animations::BonusEclair), Field("BonusFrozen", &Animations::BonusFrozen),
         Field("BonusForce", &Animations::BonusForce), Field("Menu", &Animations::Menu),
         Field("BarresHealths", &Animations::BarresHealths), Field("playerTrail", &Animations::playerTrail),
         Field("SecondLife", &Animations::SecondLife), Field("Unclickable", &Animations::Unclickable),
         Field("StartGameShow", &Animations::StartGameShow), Field("JumpBall", &Animations::JumpBall),
         Field("transparent", &Animations::transparent), Field("blanc", &Animations::blanc)},
        {Method("StartGame", &Animations::StartGame), Method("ShowStartGame", &Animations::ShowStartGame),
         Method("StopPlayer", &Animations::StopPlayer), Method("LoadResetGame", &Animations::LoadResetGame),
         Method("Skip", &Animations::Skip), Method("ResetGame", &Animations::ResetGame),
         Method("GravityChange", &Animations::GravityChange)}};
    return info;
}

void Animations::StartGame() {
    KeyValueStore& s = store();
    // With "Tuto" at 0, level 1 swaps the tap hint for TextBreak and level 2 just drops the hint;
    // other levels leave both as they are.
    if (s.ReadInt("Tuto") == 0) {
        if (LevelCounterState::level == 1) {
            SetActive(Tap, false);
            SetActive(TextBreak, true);
        } else if (LevelCounterState::level == 2) {
            SetActive(Tap, false);
        }
    }
    log().Info("GameStart");
    SetActive(JumpBall, true);
    if (AudioSource* music = SceneCalls::Music(engine())) music->SetVolume(kRunMusicVolume);
    // A kinematic body ignores gravity and forces, so this is the moment the ball starts to fall.
    // StopPlayer does the reverse.
    if (Rigidbody2D* rb = Body()) rb->SetKinematic(false);
    SetActive(BonusEclair, true);
    SetActive(BonusFrozen, true);
    SetActive(BonusForce, true);
    SetActive(Menu, false);
    SetActive(BarresHealths, true);
    SetActive(playerTrail, true);
    SetActive(Unclickable, false);
    SceneCalls::AddToInt(s, "playCount", 1);
    // Comes last because it switches off the object this component is on, which also ends a blink
    // still running in GravityChange.
    gameObject().SetActive(false);
}

void Animations::ShowStartGame() { SetActive(StartGameShow, true); }

void Animations::StopPlayer() {
    if (Rigidbody2D* rb = Body()) rb->SetKinematic(true);
}

void Animations::LoadResetGame() { SetActive(SecondLife, true); }

// Declining the offer is what counts as a loss here: "Lose" goes up by one as the transition
// appears.
void Animations::Skip() {
    SetActive(Transition, true);
    SceneCalls::AddToInt(store(), "Lose", 1);
}

void Animations::ResetGame() { engine().LoadScene(kGameScene); }

// One cycle lasts 1.5 s: 1 s in the colour transparent, then 0.5 s in blanc. The ball is looked up
// anew after each wait, since it may have gone in the meantime. The loop has no exit of its own
// and ends with its object's deactivation.
TimedSequence Animations::GravityChange() {
    for (;;) {
        if (GameObject* ball = Find("Player"))
            if (auto* sprite = ball->GetComponent<SpriteRenderer>()) sprite->color = transparent;
        co_await Wait(1);
        if (GameObject* ball = Find("Player"))
            if (auto* sprite = ball->GetComponent<SpriteRenderer>()) sprite->color = blanc;
        co_await Wait(0.5f);
    }
}

// Gives null when Player has no such body, so callers test the result.
Rigidbody2D* Animations::Body() { return RefOn<Rigidbody2D>(Player); }
