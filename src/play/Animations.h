// The start prompt's operations: begin a run, hold the ball, open the second-life offer,
// decline it, reload the game scene. Bound in the scene to buttons and animation events.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TimedSequence.h"

class Rigidbody2D;

class Animations : public Component {
public:
    GameObject* Player = nullptr;
    GameObject* Tap = nullptr;
    GameObject* TextBreak = nullptr;
    GameObject* Transition = nullptr;
    GameObject* BonusEclair = nullptr;
    GameObject* BonusFrozen = nullptr;
    GameObject* BonusForce = nullptr;
    GameObject* Menu = nullptr;
    GameObject* BarresHealths = nullptr;
    GameObject* playerTrail = nullptr;
    GameObject* SecondLife = nullptr;
    GameObject* Unclickable = nullptr;
    GameObject* StartGameShow = nullptr;
    GameObject* JumpBall = nullptr;
    Colour transparent = Colour::Clear();
    Colour blanc = Colour::White();

    static constexpr int kGameScene = 2;
    static constexpr float kRunMusicVolume = 0.7f;

    const ClassInfo& Info() const override;

    void StartGame();
    void ShowStartGame();
    void StopPlayer();
    void LoadResetGame();
    void Skip();
    void ResetGame();
    /// Blinks the ball named "Player" until the start prompt goes away.
    TimedSequence GravityChange();

private:
    Rigidbody2D* Body();
};
