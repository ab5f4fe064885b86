/*
 * Presses the menu manager's buttons in a hand-built scene and follows the panel, camera and
 * background frame by frame. A handler switches some objects at once and starts moves that later
 * frames carry out; other objects switch only when those moves arrive. Tests therefore press, run
 * frames until a flag such as `close` drops, and then compare the end state. The stored "Tuto"
 * value decides whether the tutorial hints take part. Stars are watched through their delay, which
 * changes when their start step runs again.
 */
#include "ui/MenuManager.h"
#include <functional>
#include <tuple>
#include "platform/Ui.h"
#include "play/PlayFixture.h"
#include "upgrades/EtoileManager.h"

namespace {
class MenuManagerTest : public PlayTest {
protected:
    MenuManager* mm = nullptr;
    TextLabel* title = nullptr;
    Camera* camera = nullptr;
    std::vector<EtoileManager*> stars;
    EtoileManager* bonusStar = nullptr;

    void LoadMenus(int tuto) {
        // Stored before the load so that the manager finds it when it starts. With 0 the lessons
        // run and leaving the prestige screen stores 1; a value of 2 has to stay as it is.
        store.WriteInt("Tuto", tuto);
        Load([&](Engine& e) {
            camera = MainCamera(e)->GetComponent<Camera>();
            mm = Object(e, "MenuManager")->AddComponent<MenuManager>();
            MenuManager& m = *mm;
            // Each object as the main screen shows it.
            for (auto [field, name, active] :
                 {std::tuple{&m.BackP, "BackP", true}, {&m.Stop4, "Stop4", false}, {&m.Stop5, "Stop5", false},
                  {&m.FREEGEMS, "FreeGems", true}, {&m.CHEST, "Chest", true}, {&m.WIN, "Win", true},
                  {&m.InGame, "InGame", true}, {&m.startGame, "StartGame", true}, {&m.InGameUI, "InGameUI", true},
                  {&m.PanelUpgrade, "PanelUpgrade", false}, {&m.PanelBall, "PanelBall", false},
                  {&m.PanelShop, "PanelShop", false}, {&m.PrestigeInter, "PrestigeInter", false},
                  {&m.SousPrestiges, "SousPrestiges", false}, {&m.PrestigesNumber, "PrestigesNumber", false},
                  {&m.AutoCoin, "AutoCoin", true}})
                *field = Object(e, name, active);
            m.menuUpgrade = Object(e, "menuUpgrade", false);
            // The frame counts in the tests rest on this exact start: one step of 100 brings the
            // panel to -800, so closed is -900.
            m.menuUpgrade->SetLocalPosition({0, MenuManager::kPanelClosedY, 0});
            // The manager gets no reference to this label. It has to reach it through the scene,
            // so the name and the parent should stay as they are.
            title = e.CreateObject("TitreMenu", m.menuUpgrade)->AddComponent<TextLabel>();
            m.BoostButton = Object(e, "BoostButton");
            // Starts unusable, so that the shop's effect on it can be seen.
            m.BoostButton->AddComponent<Button>()->interactable = false;
            m.BackGround = Object(e, "Background");
            m.BackGround->SetLocalPosition(MenuManager::kBackgroundMain);
            m.Player = Ball(e);
            // Only the first hint is on, as at the start of the tutorial.
            for (int i = 0; i < 5; ++i) m.Tap.push_back(Object(e, "Tap" + std::to_string(i), i == 0));
            // The builder refills the list, and a second load must not leave pointers to stars of
            // the scene before.
            stars.clear();
            for (int i = 0; i < 10; ++i) {
                m.Etoiles.push_back(Object(e, "Etoile" + std::to_string(i)));
                stars.push_back(m.Etoiles.back()->AddComponent<EtoileManager>());
            }
            // Not in Etoiles, and the manager gets no reference to it. It restarts on fewer
            // occasions than the ten, so the tests check it apart from them.
            bonusStar = Object(e, "BonusFrozen")->AddComponent<EtoileManager>();
        });
    }

    float PanelY() const { return mm->menuUpgrade->localPosition().y; }
    float BackgroundY() const { return mm->BackGround->localPosition().y; }
    bool On(GameObject* o) const { return o->activeSelf(); }
    /// Frames until `done` holds, at most `limit`; -1 if it never does.
    template <class F> int FramesUntil(F done, int limit = 120) {
        // The frame runs before the check, so a condition that already holds gives 1 and not 0.
        for (int n = 1; n <= limit; ++n) {
            t.Frames(1);
            if (done()) return n;
        }
        return -1;
    }
    /// Marks every star as waiting, so that a run of its start step shows.
    // A star's start step draws a new delay; one held at -1 shows whether it ran again.
    void HoldStars() {
        for (EtoileManager* s : stars) s->time = -1;
        bonusStar->time = -1;
    }
    // A held star at -1 falls outside the range of a drawn delay, so only one whose start step ran
    // again passes.
    static bool Restarted(const EtoileManager* s) { return s->time >= 0 && s->time <= EtoileManager::kLongestDelay; }
    int Restarted() const {
        int n = 0;
        // Each true adds 1, up to 10; the bonus star is not counted.
        for (EtoileManager* s : stars) n += Restarted(s);
        return n;
    }
};
}  // namespace

TEST_F(MenuManagerTest, OpeningSlidesThePanelUpAndZoomsTheCameraOnTheBall) {
    LoadMenus(1);
    mm->Upgrade();
    t.Frames(1);
    // One step of 100 up from -900. The camera closes in by 15 units a second, which is 0.25 in a
    // frame of 1/60 s.
    EXPECT_EQ(PanelY(), -800);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5 - 15.f / 60);
    EXPECT_TRUE(On(mm->menuUpgrade));
    // The field and the ball stay on, since the camera is zooming in on them.
    EXPECT_TRUE(On(mm->InGame));
    EXPECT_TRUE(On(mm->Player));
    for (GameObject* o : {mm->InGameUI, mm->startGame, mm->PrestigeInter, mm->SousPrestiges, mm->PrestigesNumber,
                          mm->AutoCoin, mm->FREEGEMS, mm->CHEST, mm->WIN})
        EXPECT_FALSE(On(o)) << o->name();

    // The panel arrives first (11 steps of 100, the last one cut at 150), the camera a frame later.
    int frames = FramesUntil([&] { return !mm->upgradeBool; });
    // One frame ran before the count began. Ten steps take the panel from -900 to 100, and the
    // eleventh would reach 200. Eleven steps leave the camera at 2.25, so it needs a twelfth.
    EXPECT_EQ(frames + 1, 12);
    EXPECT_EQ(PanelY(), MenuManager::kPanelOpenY);
    EXPECT_EQ(camera->orthographicSize, MenuManager::kCameraMenu);
    // More frames must not carry the panel or the camera past the end.
    t.Frames(10);
    EXPECT_EQ(PanelY(), MenuManager::kPanelOpenY);
    EXPECT_EQ(camera->orthographicSize, MenuManager::kCameraMenu);
}

TEST_F(MenuManagerTest, EachPageShowsItsTitleAndHidesTheOtherTwo) {
    LoadMenus(1);
    // Holds the handler and the page as pointers to members, so a page is recognised by which
    // member it is. The last row returns to the first page, which shows that a page hidden earlier
    // comes back.
    struct Case { void (MenuManager::*open)(); const char* title; GameObject* MenuManager::*page; };
    for (const Case& c : {Case{&MenuManager::Upgrade, "CHARACTER UPGRADE", &MenuManager::PanelUpgrade},
                          Case{&MenuManager::Ball, "BALLS MENU", &MenuManager::PanelBall},
                          Case{&MenuManager::Shop, "SHOP MENU", &MenuManager::PanelShop},
                          Case{&MenuManager::Upgrade, "CHARACTER UPGRADE", &MenuManager::PanelUpgrade}}) {
        // Pages are switched while the menu is open, as its tabs do.
        // Through std::invoke: g++ 12's alignment sanitizer misreads a member-function call through
        // a pointer written out here.
        std::invoke(c.open, mm);
        t.Frames(1);
        EXPECT_EQ(title->text(), c.title);
        for (GameObject* MenuManager::*page : {&MenuManager::PanelUpgrade, &MenuManager::PanelBall, &MenuManager::PanelShop})
            EXPECT_EQ(On(mm->*page), page == c.page) << c.title << " / " << (mm->*page)->name();
        // Longer than the 12 frames the opening takes, so the next page is chosen with the panel
        // at rest.
        t.Frames(20);
    }
    EXPECT_EQ(PanelY(), MenuManager::kPanelOpenY);
}

TEST_F(MenuManagerTest, TheShopMakesTheBoostButtonUsable) {
    LoadMenus(1);
    mm->Shop();
    // No frame is run: the handler itself unlocks the button.
    EXPECT_TRUE(mm->BoostButton->GetComponent<Button>()->interactable);
}

TEST_F(MenuManagerTest, BackBringsThePanelDownAndTheCameraOutToTheMainScreen) {
    LoadMenus(1);
    mm->Upgrade();
    t.Frames(20);
    mm->Back();
    // `close` drops once both the panel and the camera are home, so the slower one sets the count.
    // From 150 ten steps bring the panel to -850, and the eleventh is cut at -900.
    int frames = FramesUntil([&] { return !mm->close; });
    EXPECT_EQ(frames, 12);   // the camera's 12 steps of 0.25; the panel is down after 11
    EXPECT_EQ(PanelY(), MenuManager::kPanelClosedY);
    EXPECT_EQ(camera->orthographicSize, MenuManager::kCameraMain);
    EXPECT_FALSE(On(mm->menuUpgrade));
    for (GameObject* o : {mm->InGameUI, mm->startGame, mm->InGame, mm->AutoCoin, mm->WIN, mm->CHEST, mm->Player})
        EXPECT_TRUE(On(o)) << o->name();
    EXPECT_FALSE(On(mm->FREEGEMS));   // not shown again until the scene is loaded again
    EXPECT_EQ(mm->BackGround->localPosition(), MenuManager::kBackgroundMain);
}

TEST_F(MenuManagerTest, BackWithThePanelClosedMovesNothing) {
    LoadMenus(1);
    // Held first, so that an arrival run by mistake would show up as restarted stars.
    HoldStars();
    mm->Back();
    t.Frames(30);
    EXPECT_EQ(PanelY(), MenuManager::kPanelClosedY);
    EXPECT_EQ(camera->orthographicSize, MenuManager::kCameraMain);
    EXPECT_EQ(mm->BackGround->localPosition(), MenuManager::kBackgroundMain);
    EXPECT_FALSE(On(mm->menuUpgrade));
    EXPECT_TRUE(On(mm->InGameUI));
    // A real closing leaves this one off, so finding it on shows that nothing was closed.
    EXPECT_TRUE(On(mm->FREEGEMS));
    EXPECT_EQ(Restarted(), 0);
}

TEST_F(MenuManagerTest, ThePrestigeScreenIsReachedFromTheOpenMenuWithTheBackgroundRaised) {
    LoadMenus(1);
    mm->Upgrade();
    t.Frames(20);
    mm->Prestiges();
    t.Frames(1);
    EXPECT_FALSE(On(mm->InGame));   // the field goes at once, while the camera zooms out
    EXPECT_FLOAT_EQ(BackgroundY(), 0.46f + 0.4f);
    int frames = FramesUntil([&] { return !mm->close; });
    // FramesUntil gives -1 when the flag never drops. Stopping here keeps that from showing up as
    // a row of wrong end states.
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(mm->prestigeBool);
    EXPECT_EQ(mm->BackGround->localPosition(), MenuManager::kBackgroundPrestige);
    for (GameObject* o : {mm->PrestigeInter, mm->SousPrestiges, mm->PrestigesNumber}) EXPECT_TRUE(On(o)) << o->name();
    // Neither the menu nor the main screen remains, and the ball is off too, unlike after Back.
    for (GameObject* o : {mm->menuUpgrade, mm->InGameUI, mm->InGame, mm->startGame, mm->FREEGEMS, mm->CHEST, mm->WIN,
                          mm->AutoCoin, mm->Player})
        EXPECT_FALSE(On(o)) << o->name();
    EXPECT_EQ(camera->orthographicSize, MenuManager::kCameraMain);
}

TEST_F(MenuManagerTest, ThePrestigeScreenOpensFromTheMainScreenAndClosesBackToIt) {
    LoadMenus(1);
    mm->Prestiges();
    // The background is placed at the top on the second frame, while the way down takes four.
    EXPECT_EQ(FramesUntil([&] { return !mm->close; }), 2);
    EXPECT_TRUE(On(mm->PrestigeInter));
    EXPECT_EQ(mm->BackGround->localPosition(), MenuManager::kBackgroundPrestige);

    mm->BackPrestige();
    EXPECT_FALSE(On(mm->SousPrestiges));
    EXPECT_FALSE(On(mm->PrestigesNumber));
    EXPECT_TRUE(On(mm->AutoCoin));
    EXPECT_TRUE(On(mm->PrestigeInter));   // it goes once the background is down
    // 1.7 → 1.3 → 0.9 → 0.5 → below 0.46: placed on the fourth frame.
    EXPECT_EQ(FramesUntil([&] { return !mm->close; }), 4);
    EXPECT_FALSE(mm->closePrestigeBool);
    EXPECT_FALSE(On(mm->PrestigeInter));
    EXPECT_TRUE(On(mm->Player));
    EXPECT_TRUE(On(mm->InGame));
    EXPECT_EQ(mm->BackGround->localPosition(), MenuManager::kBackgroundMain);
    // Closing the prestige screen stores 1 only when it ends the tutorial, and here the value was
    // 1 already.
    EXPECT_EQ(store.ReadInt("Tuto"), 1);
}

TEST_F(MenuManagerTest, EveryArrivalRestartsTheStarsAndTheBonusButtonsOnlyDownstairs) {
    LoadMenus(1);
    HoldStars();
    mm->Prestiges();
    t.Frames(1);   // the panel and the camera are already where they should be: it arrives at once
    EXPECT_EQ(Restarted(), 10);
    EXPECT_FALSE(Restarted(bonusStar));   // the background is on its way up
    // Held again, so that the next count shows a second restart and not the first one.
    HoldStars();
    // Enough frames for the background to be placed, which happens on the second frame after the
    // press.
    t.Frames(5);
    EXPECT_EQ(Restarted(), 10);    // and again on the frame the background is placed
    HoldStars();
    mm->BackPrestige();
    // After three frames the background is at 0.5, still above 0.46. The ten stars have restarted
    // already because the panel and the camera had nowhere to go.
    t.Frames(3);
    EXPECT_EQ(Restarted(), 10);
    EXPECT_FALSE(Restarted(bonusStar));
    t.Frames(1);                   // the background comes down
    EXPECT_TRUE(Restarted(bonusStar));
}

TEST_F(MenuManagerTest, TheTutorialHintsFollowTheUpgradeAndPrestigeLessonsAndTheTutorialEnds) {
    LoadMenus(0);
    mm->Upgrade();
    // Opening the menu moves the hint from 0 to 1.
    EXPECT_FALSE(On(mm->Tap[0]));
    EXPECT_TRUE(On(mm->Tap[1]));
    EXPECT_TRUE(On(mm->Stop5));
    t.Frames(20);
    mm->Tap[2]->SetActive(true);   // the ball upgrade points at the prestige tab
    mm->Prestiges();
    // Entering the prestige screen moves the hint from 2 to 3, takes the way back off and
    // exchanges Stop5 for Stop4.
    EXPECT_FALSE(On(mm->Tap[2]));
    EXPECT_TRUE(On(mm->Tap[3]));
    EXPECT_FALSE(On(mm->BackP));
    EXPECT_TRUE(On(mm->Stop4));
    EXPECT_FALSE(On(mm->Stop5));
    t.Frames(20);
    // Reaching the prestige screen does not end the tutorial; leaving it does, in the handler
    // itself, before another frame runs.
    EXPECT_EQ(store.ReadInt("Tuto"), 0);
    mm->BackPrestige();
    EXPECT_TRUE(On(mm->Tap[4]));
    EXPECT_EQ(store.ReadInt("Tuto"), 1);
}

TEST_F(MenuManagerTest, AfterTheTutorialTheHandlersLeaveHintsAndTheStoredStateAlone) {
    LoadMenus(2);
    mm->Upgrade();
    t.Frames(20);
    mm->Prestiges();
    t.Frames(20);
    mm->BackPrestige();
    t.Frames(20);
    // The same presses as in the lessons leave the objects as the scene set them: hint 0 on, the
    // others off, BackP on and both stops off.
    EXPECT_TRUE(On(mm->Tap[0]));
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(On(mm->Tap[i])) << i;
    EXPECT_TRUE(On(mm->BackP));
    EXPECT_FALSE(On(mm->Stop4));
    EXPECT_FALSE(On(mm->Stop5));
    EXPECT_EQ(store.ReadInt("Tuto"), 2);
}

TEST_F(MenuManagerTest, MissingSceneReferencesAreReportedAndTheMenuStillOpensAndCloses) {
    LoadMenus(1);
    mm->PanelBall = nullptr;
    // An empty entry at the end of the list, which the arrival has to step over.
    mm->Etoiles.push_back(nullptr);
    mm->Ball();
    t.Frames(20);
    EXPECT_EQ(PanelY(), MenuManager::kPanelOpenY);
    // One report, although the menu ran for 20 frames.
    EXPECT_EQ(ErrorsMentioning("MenuManager.PanelBall"), 1);
    mm->Back();
    t.Frames(20);
    EXPECT_FALSE(On(mm->menuUpgrade));
}
