/*
 * Plays the scene's screen changes as a state machine made of flags. A button handler sets flags
 * and returns; Update then hands control to Opening or Closing, which move the panel, camera and
 * background a little per frame and clear the flags on arrival. The panel and background move a
 * fixed step per frame while the zoom follows elapsed time, so they finish at different moments
 * and the arrival tests wait for both panel and camera. A move that passes its target is set to
 * the exact constant, which is why those tests can compare floats with ==.
 */
#include "ui/MenuManager.h"
#include "store/ProgressStore.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "upgrades/EtoileManager.h"

// The table is built at the first call and shared by all instances. It holds member pointers, not
// values, so it stays valid whatever the fields later contain.
const ClassInfo& MenuManager::Info() const {
    static const ClassInfo info{
        "MenuManager", 0,
        {Field("Tap", &MenuManager::Tap), Field("BackP", &MenuManager::BackP), Field("Stop4", &MenuManager::Stop4),
         Field("Stop5", &MenuManager::Stop5), Field("BoostButton", &MenuManager::BoostButton),
         Field("FREEGEMS", &MenuManager::FREEGEMS), Field("CHEST", &MenuManager::CHEST), Field("WIN", &MenuManager::WIN),
         Field("menuUpgrade", &MenuManager::menuUpgrade), Field("InGame", &MenuManager::InGame),
         Field("startGame", &MenuManager::startGame), Field("InGameUI", &MenuManager::InGameUI),
         Field("PanelUpgrade", &MenuManager::PanelUpgrade), Field("PanelBall", &MenuManager::PanelBall),
         Field("PanelShop", &MenuManager::PanelShop), Field("BackGround", &MenuManager::BackGround),
         Field("PrestigeInter", &MenuManager::PrestigeInter), Field("SousPrestiges", &MenuManager::SousPrestiges),
         Field("PrestigesNumber", &MenuManager::PrestigesNumber), Field("Player", &MenuManager::Player),
         Field("AutoCoin", &MenuManager::AutoCoin), Field("Etoiles", &MenuManager::Etoiles),
         Field("upgradeBool", &MenuManager::upgradeBool), Field("prestigeBool", &MenuManager::prestigeBool),
         Field("closePrestigeBool", &MenuManager::closePrestigeBool), Field("close", &MenuManager::close),
         Field("MenuUpgrade", &MenuManager::MenuUpgrade), Field("MenuBall", &MenuManager::MenuBall),
         Field("MenuShop", &MenuManager::MenuShop)},
        {Method("Upgrade", &MenuManager::Upgrade), Method("Ball", &MenuManager::Ball), Method("Shop", &MenuManager::Shop),
         Method("Back", &MenuManager::Back), Method("Prestiges", &MenuManager::Prestiges),
         Method("BackPrestige", &MenuManager::BackPrestige)}};
    return info;
}

// [SECTION] handlers ---------------------------------------------------------------------------

void MenuManager::Upgrade() {
    // The engine has no interface focus to give the button; nothing else depends on it.
    upgradeBool = true;
    SelectPage(true, false, false);
    if (Tutorial()) {
        if (GameObject* t = Ref(Tap, 0)) t->SetActive(false);
        if (GameObject* t = Ref(Tap, 1)) t->SetActive(true);
        SetActive(Stop5, true);
    }
}

void MenuManager::Ball() {
    upgradeBool = true;
    SelectPage(false, true, false);
}

void MenuManager::Shop() {
    // Opening the shop makes the boost button clickable again, whatever state it was left in.
    if (auto* boost = RefOn<Button>(BoostButton)) boost->interactable = true;
    upgradeBool = true;
    SelectPage(false, false, true);
}

// Sets close alone: with both prestige flags false, Closing ends in ArriveAtMain.
void MenuManager::Back() { close = true; }

// With prestigeBool set beside close, the same downward slide of the panel ends in
// ArriveAtPrestige instead.
void MenuManager::Prestiges() {
    close = true;
    prestigeBool = true;
    if (Tutorial()) {
        if (GameObject* t = Ref(Tap, 2)) t->SetActive(false);
        if (GameObject* t = Ref(Tap, 3)) t->SetActive(true);
        SetActive(BackP, false);
        SetActive(Stop4, true);
        SetActive(Stop5, false);
    }
}

void MenuManager::BackPrestige() {
    if (Tutorial()) {
        if (GameObject* t = Ref(Tap, 4)) t->SetActive(true);
        store().WriteInt("Tuto", 1);   // the tutorial ends here
    }
    // ArriveAtPrestige has switched the menu panel off, so this flag is what lets Update enter
    // Closing from the prestige screen.
    closePrestigeBool = true;
    close = true;
    SetActive(SousPrestiges, false);
    SetActive(PrestigesNumber, false);
    SetActive(AutoCoin, true);
}

void MenuManager::SelectPage(bool upgrade, bool ball, bool shop) {
    MenuUpgrade = upgrade;
    MenuBall = ball;
    MenuShop = shop;
}

// [SECTION] every frame ------------------------------------------------------------------------

void MenuManager::Update() {
    if (upgradeBool) Opening();
    // Read after Opening, which activates the panel, so a menu that starts to open in this frame
    // already counts as shown.
    bool panelShown = menuUpgrade && menuUpgrade->activeSelf();
    if (close && (panelShown || prestigeBool || closePrestigeBool)) Closing();
}

void MenuManager::Opening() {
    SetActiveAll({&menuUpgrade, &InGame, &Player}, true);
    SetActiveAll({&InGameUI, &startGame, &PrestigeInter, &SousPrestiges, &PrestigesNumber, &AutoCoin, &FREEGEMS,
                  &CHEST, &WIN},
                 false);
    // The page flags outlast the opening, and this choice is repeated in each of its frames. The
    // handlers set exactly one of them through SelectPage.
    if (MenuUpgrade) ShowPage("CHARACTER UPGRADE", PanelUpgrade, PanelBall, PanelShop);
    else if (MenuBall) ShowPage("BALLS MENU", PanelBall, PanelUpgrade, PanelShop);
    else if (MenuShop) ShowPage("SHOP MENU", PanelShop, PanelUpgrade, PanelBall);
    PlaceBackground(kBackgroundMain);

    float y = MovePanel(kPanelStep);
    float* size = CameraSize();
    if (size) {
        *size -= kZoomSpeed * Time::deltaTime();
        if (*size < kCameraMenu) *size = kCameraMenu;
    }
    // A missing camera counts as arrived. So does the main size: with a time step of zero the
    // camera stays at 5, and the opening still ends once the panel is up.
    bool zoomed = !size || *size == kCameraMenu || *size == kCameraMain;
    if (y == kPanelOpenY && zoomed) upgradeBool = false;
}

// From the open height 150 the panel takes ten steps to -850, and the eleventh would pass -900 and
// is held there. The camera needs 0.2 seconds from 2 to 5 at 15 units per second. Whichever
// arrives first is held at its limit by further calls.
void MenuManager::Closing() {
    float y = MovePanel(-kPanelStep);
    float* size = CameraSize();
    if (size) *size += kZoomSpeed * Time::deltaTime();
    if (prestigeBool) {
        SetActive(InGame, false);
        float height = 0;
        // The background climbs while the panel is still sliding: 0.46, 0.86, 1.26, 1.66, then
        // 2.06, which passes 1.7 and is set back to it. Later frames step to 2.1 and are set back
        // again, so it holds its place.
        if (StepBackground(kBackgroundStep, height) && height > kBackgroundPrestige.y) {
            PlaceBackground(kBackgroundPrestige);
            SetActiveAll({&PrestigeInter, &SousPrestiges, &PrestigesNumber}, true);
            SetActive(Player, false);
        }
    }
    // Must come before the arrival test below, which needs exactly 5 and would miss a size that
    // had shot past it.
    if (size && *size > kCameraMain) *size = kCameraMain;

    // Nothing more until the panel and the camera have arrived.
    if (y != kPanelClosedY || (size && *size != kCameraMain)) return;
    if (prestigeBool) ArriveAtPrestige();
    else ArriveAtMain();
    RestartStars();
}

void MenuManager::ArriveAtPrestige() {
    SetActiveAll({&menuUpgrade, &InGameUI, &InGame, &startGame, &FREEGEMS, &CHEST, &WIN, &AutoCoin}, false);
    float height = 0;
    // If the climb in Closing is already over, this step goes from 1.7 to 2.1 and passes the test
    // at once, so the flags clear in the first call. Otherwise the climb goes on here, frame by
    // frame.
    if (StepBackground(kBackgroundStep, height) && height > kBackgroundPrestige.y) {
        PlaceBackground(kBackgroundPrestige);
        SetActiveAll({&PrestigeInter, &SousPrestiges, &PrestigesNumber}, true);
        SetActive(Player, false);
        prestigeBool = false;
        close = false;
    }
}

// Coming from the prestige screen, the background goes 1.7, 1.3, 0.9, 0.5, then 0.1, which is
// below 0.46 and is set to it. The close flags stay set until then, so Update keeps calling. After
// a plain menu the background is already at 0.46, and the first call finishes.
void MenuManager::ArriveAtMain() {
    SetActive(menuUpgrade, false);
    // The free-gems offer stays hidden until the next load of the scene.
    SetActiveAll({&InGameUI, &startGame, &InGame, &AutoCoin, &WIN, &CHEST}, true);
    float height = 0;
    if (StepBackground(-kBackgroundStep, height) && height < kBackgroundMain.y) {
        PlaceBackground(kBackgroundMain);
        close = false;
        prestigeBool = false;
        closePrestigeBool = false;
        // Swapped only once the background is down, while the main interface above is back from
        // the first call.
        SetActive(PrestigeInter, false);
        SetActive(Player, true);
    }
}

// [SECTION] helpers ----------------------------------------------------------------------------

void MenuManager::ShowPage(const char* title, GameObject* const& shown, GameObject* const& hidden1,
                           GameObject* const& hidden2) {
    // The title is looked up by name; when it is not found, the pages still switch.
    if (auto* label = FindOn<TextLabel>("TitreMenu")) label->SetText(title);
    SetActive(shown, true);
    SetActive(hidden1, false);
    SetActive(hidden2, false);
}

// Takes the addresses of the member pointers, so SetActive receives the member itself and reads
// its value at the time of the call.
void MenuManager::SetActiveAll(std::initializer_list<GameObject* const*> fields, bool active) {
    for (GameObject* const* field : fields) SetActive(*field, active);
}

// Moves without any limit; the callers compare the height with their target and put the background
// there. `height` is written only when the result is true, so test the result first.
bool MenuManager::StepBackground(float dy, float& height) {
    GameObject* bg = Ref(BackGround);
    if (!bg) return false;
    Vector3 p = bg->localPosition();
    p.y += dy;
    bg->SetLocalPosition(p);
    height = p.y;
    return true;
}

void MenuManager::PlaceBackground(Vector3 at) {
    if (GameObject* bg = Ref(BackGround)) bg->SetLocalPosition(at);
}

// Closing calls this in each frame after the panel and camera have arrived. The bonus buttons are
// left out while the background is above its main height, which includes the arrival at the
// prestige screen.
void MenuManager::RestartStars() {
    // Each star draws a new twinkle delay; the bonus buttons carry the same component and join
    // in once the background is down.
    for (int i = 0; i < int(Etoiles.size()); ++i)
        if (GameObject* star = Ref(Etoiles, i)) RestartStar(*star);
    GameObject* bg = BackGround;
    if (bg && bg->localPosition().y <= kBackgroundMain.y)
        for (const char* name : {"BonusEclair", "BonusFrozen", "BonusForce", "BonusX2"})
            if (GameObject* button = Find(name)) RestartStar(*button);
}

void MenuManager::RestartStar(GameObject& star) {
    if (auto* twinkle = star.GetComponent<EtoileManager>()) twinkle->Start();
    else ReportOnce("the object " + star.name() + " has no EtoileManager to restart");
}

// Returns a pointer into the camera component, so the callers zoom by writing through it. On null
// they skip the zoom and wait for the panel alone.
float* MenuManager::CameraSize() {
    GameObject* cam = engine().mainCamera();
    auto* camera = cam ? cam->GetComponent<Camera>() : nullptr;
    if (!camera) {
        ReportOnce("no main camera to zoom: the menus open without it");
        return nullptr;
    }
    return &camera->orthographicSize;
}

float MenuManager::MovePanel(float dy) {
    // The sign of dy picks the target; a dy of 0 would count as a move down.
    float limit = dy > 0 ? kPanelOpenY : kPanelClosedY;
    GameObject* panel = Ref(menuUpgrade);
    if (!panel) return limit;   // nothing to slide: it has arrived
    Vector3 p = panel->localPosition();
    float y = p.y + dy;
    // On passing the limit x is also set to 0, while a step on the way keeps the panel's x.
    if (dy > 0 ? y > limit : y < limit) panel->SetLocalPosition({0, limit, p.z});
    else panel->SetLocalPosition({p.x, y, p.z});
    return panel->localPosition().y;
}

// Reads the store at each call, so the value written in BackPrestige counts from the next handler
// on.
bool MenuManager::Tutorial() { return store().ReadInt("Tuto") == 0; }
