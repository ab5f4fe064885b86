// Runs the in-run bonuses the buttons request: lightning on the bars, a freeze of saws and
// moving bars, and a timed damage boost. Lives on the main camera object.
//
// Lifecycle: Start reads the strengths and the bars' normal sprites; every Update turns a raised
// request flag (bonusEclair, bonusFrozen, bonusForce) into its timed sequence and clears the flag.
// The sequences end on their own; only the damage boost can be cut short, by StopForce.
#pragma once
#include <string_view>
#include "core/SharedState.h"
#include "platform/Component.h"
#include "platform/TimedSequence.h"

class Sprite;

class BonusManager : public Component, public BonusManagerState {
public:
    GameObject* Eclair1 = nullptr;    ///< first lightning flash
    GameObject* Eclair2 = nullptr;    ///< second lightning flash
    GameObject* Eclair3B = nullptr;   ///< impacts on the bottom, top-left and top-right bar
    GameObject* Eclair3G = nullptr;
    GameObject* Eclair3D = nullptr;
    float dommage = 0;                ///< working copy of the ball damage during the boost
    float dommage2 = 0;               ///< ball damage saved when the boost begins
    float maxHealth = 0;              ///< full health of one bar in this level
    int nbrEclair = 0;                ///< number of the current lightning strike, 0 when idle
    float eclairForce = 0;            ///< share of full bar health one lightning bonus removes
    GameObject* ScieB = nullptr;      ///< the saws, each moved by an Animator
    GameObject* ScieG = nullptr;
    GameObject* ScieD = nullptr;
    GameObject* ScieBF = nullptr;     ///< frozen look of the saws
    GameObject* ScieGF = nullptr;
    GameObject* ScieDF = nullptr;
    GameObject* BarreB = nullptr;     ///< bar sprites (bottom, top-left, top-right)
    GameObject* BarreG = nullptr;
    GameObject* BarreD = nullptr;
    GameObject* BarreB1 = nullptr;    ///< the bars whose Animators move them
    GameObject* BarreG1 = nullptr;
    GameObject* BarreD1 = nullptr;
    GameObject* BarreH = nullptr;     ///< sprite of the top bar piece
    const Sprite* FrozenBar = nullptr;
    const Sprite* FrozenBarUp = nullptr;
    const Sprite* ActualBar = nullptr;     ///< captured from BarreB at Start
    const Sprite* ActualBarUp = nullptr;   ///< captured from BarreH at Start
    GameObject* Player = nullptr;
    GameObject* particles = nullptr;  ///< effect around the ball during the boost
    GameObject* PerfectTrail = nullptr;
    GameObject* PerfectBar = nullptr;
    GameObject* playerTrail = nullptr;

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

    /// Undoes the damage boost at once (the ball died, or the level was passed during it).
    void StopForce();

private:
    float StrengthOrDefault(const char* key, float fallback);
    TimedSequence BonusEclair();
    TimedSequence BonusFrozen();
    TimedSequence BonusForce();

    /// Freezes the saws and the moving bars (saws stopped, frozen looks, bars' animators off),
    /// or thaws them (saws at speed 1, normal looks, the level's moving bars moving again).
    void SetFrozen(bool frozen);
    // `bar` is one of the bar fields (a missing one is reported by name).
    void ShowSprite(GameObject* const& bar, const Sprite* sprite);
    void EnableAnimator(GameObject* const& bar, bool enabled);
    void SetBallColour(Colour c);
    void MakeInteractable(std::string_view buttonName);
    void SetMusicPitch(float pitch);
    /// "Dommage" ÷ `force`, stored; a force that would make it infinite or NaN leaves it as is.
    void DivideStoredDamage();
};
