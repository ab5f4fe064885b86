// Decides how a run ends: a win once all bars are gone (next level, stronger bars, prestige
// points, the level-pass pay-out and screens), and the music fade after the ball died.
#pragma once
#include <string>
#include "core/SharedState.h"
#include "platform/Component.h"
#include "platform/TimedSequence.h"

class TextLabel;

class GameManager : public Component, public GameManagerState {
public:
    GameObject* BarreB = nullptr;
    GameObject* BarreG = nullptr;
    GameObject* BarreD = nullptr;
    GameObject* TransitionEnd = nullptr;
    GameObject* NewLevel = nullptr;
    GameObject* SuperReward = nullptr;
    GameObject* CoinsWin = nullptr;
    GameObject* PlayerTrail = nullptr;
    GameObject* ParticlesBonus = nullptr;
    GameObject* PerfectText = nullptr;
    GameObject* PerfectTrail = nullptr;
    TextLabel* uiText = nullptr;
    /// The rewarded-video service's identifier of the game.
    std::string gameId = "zorblet-game";

    bool win = false;
    /// Cleared once the win is processed, so it is processed once per scene.
    bool repeat = true;
    int prestigeCount0 = 0;
    float coinsCount = 0;
    /// The coins this level pass paid, for the reward screen to show.
    float paid = 0;
    float costScie = 0;

    static constexpr int kLastLevel = 60;
    static constexpr float kFadePerSecond = 0.8f;   ///< music volume lost per second

    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;

    TimedSequence LevelPass();

private:
    /// `bar` is one of the bar fields.
    bool Gone(GameObject* const& bar);
    void FadeMusic();
    void ProcessWin();
};
