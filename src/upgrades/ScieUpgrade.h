// The saw upgrade panel, the game's automatic income: each purchase costs 15 % more and raises the
// coins earned per second by 15 %; every 35 purchases the saws wear the next of 10 skins; 350
// purchases complete it.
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

class ScieUpgrade : public Component {
public:
    ::Button* Button = nullptr;
    TextLabel* uiText = nullptr;   ///< income
    TextLabel* Level = nullptr;
    TextLabel* Cost = nullptr;

    int scieLevel = 0;             ///< purchases made, 0 to 350
    float costScie = 10;           ///< coins; a fresh start makes it 500
    float coinsCount = 0;          ///< balance as last read
    float levelBarScie = 0;        ///< progress towards the next skin, 0 to 1
    float autoCount = 1;           ///< coins per second
    /// 0: the starting skin; 1 to 9: Scies[indexS - 1]; 10 or more: the last skin, complete.
    int indexS = 0;
    UIImage* LevelBar = nullptr;
    GameObject* LevelBar1 = nullptr;
    GameObject* TextButton = nullptr;
    GameObject* Coin = nullptr;
    /// An object with a UIImage: the saw picture of the panel.
    GameObject* ScieImage = nullptr;
    /// The 10 saw skins.
    std::vector<const Sprite*> Scies;
    /// The bottom, left and right saws of the field (objects with a SpriteRenderer).
    GameObject* scieB = nullptr;
    GameObject* scieG = nullptr;
    GameObject* scieD = nullptr;
    float a = 0;                   ///< base of the upper amount tiers

    static constexpr float kFreshPrice = 500;    ///< coins
    static constexpr float kFreshIncome = 1;     ///< coins per second
    static constexpr int kLastLevel = 350;
    static constexpr int kLastSkin = 9;           ///< a larger index means complete
    static constexpr float kFactor = 1.15f;       ///< price and income
    static constexpr float kBarStep = 0.028571429f;   ///< 1/35: 35 steps fill the bar exactly

    void Start() override;
    void Update() override;
    const ClassInfo& Info() const override;

    void Buy();
    /// Dresses the three saws and the panel's picture in the stored skin.
    void ChangeScie();

    /// The keys of a player who bought nothing yet, in the order a fresh start writes them; the
    /// prestige reset writes them too.
    static void StoreFreshStart(KeyValueStore& s);

private:
    void ReadStore();
    void ShowComplete();
};
