// Sets the field up at each load of the game scene: the level plan (which bars exist and move,
// prestige prompts, the consolation chest) or, during the tutorial, the lesson of the level.
#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TimedSequence.h"

class LevelManager : public Component {
public:
    GameObject* Tap = nullptr;
    GameObject* Tap1 = nullptr;
    GameObject* Tap4 = nullptr;
    GameObject* Interface = nullptr;
    GameObject* ScieBas = nullptr;
    GameObject* Perfect = nullptr;
    GameObject* VideoChest = nullptr;
    GameObject* FreeChest = nullptr;
    GameObject* BonusBlock = nullptr;
    GameObject* TextEscape = nullptr;
    GameObject* TextPerfect = nullptr;
    GameObject* TextUpgrade = nullptr;
    GameObject* CroixMenu = nullptr;
    GameObject* NotNow = nullptr;
    GameObject* SkipVid = nullptr;
    GameObject* StartGame = nullptr;
    GameObject* UnclickableTuto = nullptr;
    GameObject* Stop1 = nullptr;
    /// The menu's scroll view (an object carrying a ScrollPanel).
    GameObject* ScrollPanel = nullptr;
    /// [0] from level 60, [1] at level 30.
    std::vector<GameObject*> PassPrestige;
    GameObject* BarreBas = nullptr;
    GameObject* BarreHautG = nullptr;
    GameObject* BarreHautD = nullptr;
    GameObject* BarreHaut = nullptr;
    /// Carries the LevelCounter refreshed when level 1 starts again.
    GameObject* Level = nullptr;
    GameObject* Player = nullptr;
    GameObject* LoseBonusChest = nullptr;
    Colour blanc = Colour::White();
    Colour transparent = Colour::Clear();

    /// The stored level read at creation.
    int level = 0;

    /// Public: the prestige reset runs it again after storing level 1.
    void Awake() override;
    const ClassInfo& Info() const override;

    /// Blinks the ball until the component's object stops.
    TimedSequence GravityChange();

private:
    void ApplyLevelPlan();
    void ArrangeLesson();
    void ShowAllBars();
    void EnableBarAnimator(const char* objectName);
};
