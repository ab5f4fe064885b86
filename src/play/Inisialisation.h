// Dresses the game scene from the progress store: music and sound switches, secret bird,
// free-gems offer, ball damage, the ball's skin and trail, the saws' skin, the prestige stage.
#pragma once
#include <vector>
#include "platform/Component.h"

class Button;
class Sprite;

class Inisialisation : public Component {
public:
    /// Backgrounds of prestige stages 1 to 5.
    const Sprite* B0 = nullptr;
    const Sprite* B1 = nullptr;
    const Sprite* B2 = nullptr;
    const Sprite* B3 = nullptr;
    const Sprite* B4 = nullptr;
    GameObject* LevelUp = nullptr;
    /// The 19 skins of the ball upgrade.
    std::vector<const Sprite*> Balls;
    /// The 20 selectable skins; [0] is the starting skin.
    std::vector<const Sprite*> Balls2;
    /// The 10 saw skins.
    std::vector<const Sprite*> Scies;
    /// One trail per skin, 20 of them.
    std::vector<GameObject*> PerfectTrail;
    GameObject* scieB = nullptr;
    GameObject* scieD = nullptr;
    GameObject* scieG = nullptr;
    /// Objects with a UIImage.
    GameObject* BallImage = nullptr;
    GameObject* GameBallImage = nullptr;
    /// The upgrade ball's picture on the balls page ("BalleImage"), dressed like the two above so
    /// the page shows the skin the ball upgrade has reached.
    GameObject* BalleImage = nullptr;
    GameObject* ScieImage = nullptr;
    ::Button* Button = nullptr;
    ::Button* ButtonS = nullptr;
    GameObject* LevelBar1 = nullptr;
    GameObject* LevelBar1S = nullptr;
    GameObject* FreeGems = nullptr;
    GameObject* FreeGemsVid = nullptr;
    GameObject* SecretDodo = nullptr;

    // Copies of the stored values, refreshed by every run of the creation step.
    int index = 0;
    int indexBall = 0;
    int indexS = 0;
    int prestigeLevel = 0;
    float dommage = 20;

    static constexpr int kLastBallStage = 19;
    static constexpr int kLastSawStage = 10;

    /// Public: run again after a skin change, a ball selection and a prestige reset.
    void Awake() override;
    const ClassInfo& Info() const override;

private:
    void ShowUpgradePictures(const Sprite* s);
    void SetBallSprite(const Sprite* s);
    void ActivateTrail(int i);
    void BallUpgradeComplete();
    void DressSaws();
    void DressPrestigeStage();
};
