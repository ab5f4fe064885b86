// The ball's damage upgrade panel: each purchase costs 10 % more and multiplies the damage by
// 1.0516528; every 25 purchases the ball wears the next of 19 skins; 475 purchases complete it.
//
// Start() restores the panel from the store (a fresh start when no purchase was made), Update()
// refreshes the labels from the store every frame, Buy() is the buy button's handler.
#pragma once
#include <vector>
#include "platform/Component.h"

class Button;
class KeyValueStore;
class Sprite;
class TextLabel;
class UIImage;

class BallUpgrade : public Component {
public:
    /// Tutorial pointers; entries 0 to 3 move on after a purchase during the tutorial.
    std::vector<GameObject*> Tap;
    ::Button* Button = nullptr;
    /// Objects with a UIImage: the skin pictures of the panel and of the menu.
    GameObject* BallImage = nullptr;
    GameObject* BallImageMenu = nullptr;
    TextLabel* uiText = nullptr;   ///< damage
    TextLabel* Level = nullptr;
    TextLabel* Cost = nullptr;

    int ballLevel = 0;             ///< purchases made, 0 to 475
    float costBall = 10;           ///< coins
    float coinsCount = 0;          ///< balance as last read
    float levelBarBall = 0;        ///< progress towards the next skin, 0 to about 1
    float dommage = 20;            ///< damage per bar contact
    float a = 0;                   ///< base of the upper amount tiers
    /// 0: the starting skin; 1 to 18: Balls[index - 1]; 19 or more: the last skin, complete.
    int index = 0;
    UIImage* LevelBar = nullptr;
    GameObject* LevelBar1 = nullptr;
    GameObject* TextButton = nullptr;
    GameObject* Coin = nullptr;
    /// The 19 upgrade skins.
    std::vector<const Sprite*> Balls;

    static constexpr float kFreshPrice = 10;     ///< coins
    static constexpr float kFreshDamage = 20;
    static constexpr int kLastLevel = 475;
    static constexpr int kLastSkin = 18;          ///< a larger index means complete
    static constexpr float kPriceFactor = 1.1f;
    static constexpr float kDamageFactor = 1.0516528f;
    static constexpr float kBarStep = 0.04f;      ///< 25 steps fill the bar

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

    void Buy();
    /// Dresses the ball, both pictures and the scene's start-up configuration in the stored skin.
    void ChangeBall();

    /// The keys of a player who bought nothing yet, in the order a fresh start writes them; the
    /// prestige reset writes them too.
    static void StoreFreshStart(KeyValueStore& s);

private:
    void ReadStore();
    void ShowComplete();
};
