#include "play/Animations.h"
#include "core/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "core/SceneCalls.h"

const ClassInfo& Animations::Info() const {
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
    ProgressStore& s = store();
    if (s.ReadInt("Tuto") == 0) {
        if (LevelCounterState::level == 1) {
            m_refs.SetActive(Tap, false, "Tap");
            m_refs.SetActive(TextBreak, true, "TextBreak");
        } else if (LevelCounterState::level == 2) {
            m_refs.SetActive(Tap, false, "Tap");
        }
    }
    log().Info("GameStart");
    m_refs.SetActive(JumpBall, true, "JumpBall");
    if (AudioSource* music = SceneCalls::Music(engine())) music->SetVolume(kRunMusicVolume);
    if (Rigidbody2D* rb = Body()) rb->SetKinematic(false);
    m_refs.SetActive(BonusEclair, true, "BonusEclair");
    m_refs.SetActive(BonusFrozen, true, "BonusFrozen");
    m_refs.SetActive(BonusForce, true, "BonusForce");
    m_refs.SetActive(Menu, false, "Menu");
    m_refs.SetActive(BarresHealths, true, "BarresHealths");
    m_refs.SetActive(playerTrail, true, "playerTrail");
    m_refs.SetActive(Unclickable, false, "Unclickable");
    SceneCalls::AddToInt(s, "playCount", 1);
    gameObject().SetActive(false);
}

void Animations::ShowStartGame() { m_refs.SetActive(StartGameShow, true, "StartGameShow"); }

void Animations::StopPlayer() {
    if (Rigidbody2D* rb = Body()) rb->SetKinematic(true);
}

void Animations::LoadResetGame() { m_refs.SetActive(SecondLife, true, "SecondLife"); }

void Animations::Skip() {
    m_refs.SetActive(Transition, true, "Transition");
    SceneCalls::AddToInt(store(), "Lose", 1);
}

void Animations::ResetGame() { engine().LoadScene(kGameScene); }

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

Rigidbody2D* Animations::Body() {
    if (!m_refs.Has(Player, "Player")) return nullptr;
    auto* rb = Player->GetComponent<Rigidbody2D>();
    if (!rb) m_refs.Report("the ball " + Player->name() + " has no Rigidbody2D");
    return rb;
}
