// The game scene's screens as built: what they cover and what steps aside for them.
#include <algorithm>
#include "content/game/GameScene.h"
#include "core/InstallSettings.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"
#include "play/PlayFixture.h"

namespace {
class Screens : public PlayTest {
protected:
    void LoadLesson(int level) {
        store.WriteInt("Tuto", 0);
        store.WriteInt("GameLevel", level);
        store.WriteInt("isActive", 1);   // no welcome-back reward to collect first
        Load([](Engine& en) { BuildGameScene(en, InstallSettings{}); });
        t.Frames(2);
        GameObject* prompt = e.registry().FindActive("StartGame");
        ASSERT_NE(prompt, nullptr);
        prompt->GetComponent<Button>()->Click();
        t.Frames(2);
    }
    GameObject* Named(const char* name) {
        GameObject* o = e.registry().FindAny(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    /// A finger on the button's centre would press it.
    bool Pressable(const char* button) {
        GameObject* b = Named(button);
        return b && b->activeInHierarchy() && e.ui().HandlerAt(e, UiSystem::ReferenceCentre(*b)) == b;
    }
    bool Drawn(const char* canvas) {
        auto canvases = e.ui().CanvasesInOrder(e);
        return std::any_of(canvases.begin(), canvases.end(), [&](Canvas* c) { return c->gameObject().name() == canvas; });
    }
};
}  // namespace

// The first lesson's hint ("Swipe to throw the ball and break the bar!") stays up all the level long; the level-pass and
// reward screens cover it, and the bonus buttons, until the next level.
TEST_F(Screens, TheLevelPassScreensCoverTheBonusButtonsAndTheLessonsHint) {
    LoadLesson(1);
    ASSERT_TRUE(Named("TextBreak")->activeSelf());
    ASSERT_TRUE(Drawn("CanvasTuto"));
    ASSERT_TRUE(Pressable("BonusEclair"));

    BarreHealthState::healthB = 0;   // the bar breaks
    Seconds(0.5);
    ASSERT_TRUE(Named("NewLevel")->activeInHierarchy());
    EXPECT_FALSE(Pressable("BonusEclair"));
    EXPECT_FALSE(Pressable("BonusForce"));
    EXPECT_FALSE(Drawn("CanvasTuto"));
    EXPECT_TRUE(Named("TextBreak")->activeSelf()) << "the lesson's state is kept";

    Seconds(2.2);
    ASSERT_TRUE(Named("SuperReward")->activeInHierarchy());
    EXPECT_FALSE(Pressable("BonusFrozen"));
    EXPECT_FALSE(Drawn("CanvasTuto"));
    // The banner has bowed out: nothing of it sticks out behind the reward card.
    EXPECT_EQ(Named("NewLevelBanner")->GetComponent<UIImage>()->color.a, 0);
    EXPECT_EQ(Named("NewLevelTitle")->GetComponent<TextLabel>()->color.a, 0);
    EXPECT_TRUE(Pressable("NextLevel"));
}

// The second lesson's hint ("Fire your bonuses!") and its pointers give way to the second-life
// offer, and come back if the player takes it.
TEST_F(Screens, TheSecondLifeOfferHidesTheLessonsHintsUntilItCloses) {
    LoadLesson(2);
    ASSERT_TRUE(Drawn("CanvasTuto"));
    GameObject* ball = Named("Player");
    GameObject* saw = e.registry().FindActiveWithTag("Scie");
    ASSERT_NE(saw, nullptr);
    for (int i = 0; i < 30 && Body(ball)->simulated(); ++i) {
        ball->SetPosition({saw->position().x, saw->position().y, ball->position().z});
        t.Frames(1);
    }
    Seconds(1.5);
    ASSERT_TRUE(Named("SecondLife")->activeInHierarchy());
    EXPECT_FALSE(Drawn("CanvasTuto"));
    EXPECT_TRUE(Named("TextEscape")->activeSelf());
    EXPECT_FALSE(Pressable("BonusEclair"));

    Named("SecondLifeVideo")->GetComponent<Button>()->Click();
    t.Frames(2);
    ASSERT_FALSE(Named("SecondLife")->activeInHierarchy());
    EXPECT_TRUE(Drawn("CanvasTuto"));
}

// The buttons of the field and its screens click; tapping the field to start (an invisible
// prompt over it) does not.
TEST_F(Screens, TheFieldsButtonsPlayTheClickSound) {
    store.WriteInt("Tuto", 1);
    store.WriteInt("isActive", 1);   // no welcome-back reward to collect first
    Load([](Engine& en) { BuildGameScene(en, InstallSettings{}); });
    t.Frames(2);
    int plays = Plays(e, "SoundClick");
    Named("StartGame")->GetComponent<Button>()->Click();
    EXPECT_EQ(Plays(e, "SoundClick"), plays);
    for (const char* name : {"BonusEclair", "BonusFrozen", "BonusForce", "SecondLifeVideo", "NoThanks", "NextLevel"}) {
        SCOPED_TRACE(name);
        Named(name)->GetComponent<Button>()->Click();
        EXPECT_EQ(Plays(e, "SoundClick"), ++plays) << "once";
    }
}
