// Moves the game scene between its main screen, the sliding menu panel with its three pages and
// the prestige screen: the panel slides, the camera zooms, the background climbs or comes down,
// frame by frame. During the tutorial the same handlers walk the hint objects; leaving the
// prestige screen for the first time ends the tutorial.
//
// Lifecycle: the buttons call Upgrade, Ball, Shop, Back, Prestiges and BackPrestige; they only
// raise flags, and Update moves everything a step each frame until it has arrived. The object
// it sits on must stay active on every screen (it is not one of the groups it switches).
#pragma once
#include <initializer_list>
#include <vector>
#include "platform/Component.h"

class MenuManager : public Component {
public:
    /// Tutorial hints: [0] the pointer at the upgrade button, [1] the one at the ball upgrade,
    /// [2] the one at the prestige tab, [3] the one at the reset button, [4] the one at the start.
    std::vector<GameObject*> Tap;
    GameObject* BackP = nullptr;
    GameObject* Stop4 = nullptr;
    GameObject* Stop5 = nullptr;
    /// Carries the shop's boost button.
    GameObject* BoostButton = nullptr;
    GameObject* FREEGEMS = nullptr;
    GameObject* CHEST = nullptr;
    GameObject* WIN = nullptr;
    /// The sliding panel; its local y is the anchored height (reference pixels).
    GameObject* menuUpgrade = nullptr;
    GameObject* InGame = nullptr;
    GameObject* startGame = nullptr;
    GameObject* InGameUI = nullptr;
    GameObject* PanelUpgrade = nullptr;
    GameObject* PanelBall = nullptr;
    GameObject* PanelShop = nullptr;
    /// Moved between its two heights through its local position (world units).
    GameObject* BackGround = nullptr;
    GameObject* PrestigeInter = nullptr;
    GameObject* SousPrestiges = nullptr;
    GameObject* PrestigesNumber = nullptr;
    GameObject* Player = nullptr;
    GameObject* AutoCoin = nullptr;
    /// The 10 background stars.
    std::vector<GameObject*> Etoiles;

    bool upgradeBool = false;        ///< a menu is opening
    bool prestigeBool = false;       ///< the prestige screen is opening
    bool closePrestigeBool = false;  ///< the prestige screen is closing
    bool close = false;              ///< a closing transition runs
    bool MenuUpgrade = false;        ///< which page the opening menu shows
    bool MenuBall = false;
    bool MenuShop = false;

    static constexpr float kPanelOpenY = 150;       ///< reference pixels
    static constexpr float kPanelClosedY = -900;
    static constexpr float kPanelStep = 100;        ///< reference pixels per frame
    static constexpr float kCameraMain = 5;         ///< orthographic size
    static constexpr float kCameraMenu = 2;
    static constexpr float kZoomSpeed = 15;         ///< size units per second
    static constexpr Vector3 kBackgroundMain{1.08f, 0.46f, 1.56f};
    static constexpr Vector3 kBackgroundPrestige{1.08f, 1.7f, 1.56f};
    static constexpr float kBackgroundStep = 0.4f;  ///< world units per frame

    void Update() override;
    const ClassInfo& Info() const override;

    void Upgrade();
    void Ball();
    void Shop();
    void Back();
    void Prestiges();
    void BackPrestige();

private:
    void SelectPage(bool upgrade, bool ball, bool shop);
    void Opening();
    void Closing();
    void ArriveAtPrestige();
    void ArriveAtMain();
    void ShowPage(const char* title, GameObject* const& shown, GameObject* const& hidden1, GameObject* const& hidden2);
    void SetActiveAll(std::initializer_list<GameObject* const*> fields, bool active);
    /// Moves the background up (+) or down (−) a step; false when it has no background.
    bool StepBackground(float dy, float& height);
    void PlaceBackground(Vector3 at);
    void RestartStars();
    void RestartStar(GameObject& star);
    float* CameraSize();
    /// Slides the panel a step up (+) or down (−), stopping at the open or closed height;
    /// returns its height afterwards.
    float MovePanel(float dy);
    bool Tutorial();
};
