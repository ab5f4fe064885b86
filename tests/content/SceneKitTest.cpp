/*
 * Builds small scenes with SceneKit inside a test engine and checks where elements land and what a
 * button's click runs. Positions come in two kinds, reference points measured from the canvas
 * corner and element points measured from the centre of the enclosing element, and the parent
 * decides which kind is allowed. Handlers are wired by button name, either to an operation listed
 * in a component's Info() or to a named function. The death tests check that a mistake in either
 * stops the build with a message naming the objects involved.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "content/SceneKit.h"
#include "platform/ClassInfo.h"
#include "platform/Component.h"
#include "support/Points.h"
#include "support/TestEngine.h"

// Mock-up coordinates (reference pixels from the top-left corner, y down) must land where a
// designer drew them, whatever groups sit in between.
TEST(SceneKit, PlacesUiFromTheCornerOnCanvasesAndFromTheCentreInsideElements) {
    TestEngine t;
    GameObject *direct = nullptr, *grouped = nullptr, *inElement = nullptr, *groupInElement = nullptr;
    t.Load(2, [&](Engine& e) {
        SceneKit k(e);
        GameObject* canvas = k.Canvas("Canvas", 0);
        direct = k.Panel("Direct", canvas, {540, 960}, {10, 10});
        // A plain object between canvas and panel adds no offset: its child is still placed from
        // the canvas corner.
        GameObject* group = k.Object("Group", canvas);
        grouped = k.Panel("Grouped", group, {100, 200}, {10, 10});
        GameObject* card = k.Panel("Card", canvas, {540, 1000}, {400, 400});
        // The card's centre is at (540, 1000), so 120 further down gives (540, 1120).
        inElement = k.Panel("InCard", card, ElementPoint{0, 120}, {10, 10});
        GameObject* inner = k.Object("Inner", card);
        // The group inside the card is passed through as well, so the same element point must land
        // in the same place.
        groupInElement = k.Panel("InGroupInCard", inner, ElementPoint{0, 120}, {10, 10});
    });
    // Reads the position back in reference pixels, the unit the points were given in, so the
    // expected values can be compared directly.
    auto at = [](GameObject* o) { return UiSystem::ReferenceCentre(*o); };
    EXPECT_EQ(at(direct), ReferencePoint(540, 960));
    EXPECT_EQ(at(grouped), ReferencePoint(100, 200));
    EXPECT_EQ(at(inElement), ReferencePoint(540, 1120));
    EXPECT_EQ(at(groupInElement), ReferencePoint(540, 1120));
}

namespace {
// A component with two named operations, one of them not listed in its Info().
class Clicker : public Component {
public:
    int opened = 0, hidden = 0;
    void Open() { ++opened; }
    void Hidden() { ++hidden; }
    const ClassInfo& Info() const override {
        // Only Open is in the table. Hidden exists as a method but is left out, which the death
        // test below relies on.
        static const ClassInfo info{"Clicker", 0, {}, {Method("Open", &Clicker::Open)}};
        return info;
    }
};

// Keeps the order of the listeners, so the comparisons also fix that the handler comes before the
// click sound.
std::vector<std::string> ListenerNames(const Button& b) {
    std::vector<std::string> names;
    for (const auto& l : b.onClick) names.push_back(l.name);
    return names;
}
}  // namespace

// A button is wired to a handler by its name in the class's table, the name `press` finds, and
// the click sound comes only where it is asked for.
TEST(SceneKit, WiresAButtonToAHandlerNamedInItsClassAndPlaysTheClickSoundOnlyWhenAsked) {
    TestEngine t;
    Clicker* clicker = nullptr;
    Button *loud = nullptr, *quiet = nullptr, *panel = nullptr;
    bool closed = false;
    t.Load(2, [&](Engine& e) {
        SceneKit k(e);
        GameObject* canvas = k.Canvas("Canvas", 0);
        clicker = k.Object("Holder")->AddComponent<Clicker>();
        loud = k.ButtonObject("Loud", canvas, {200, 200}, {100, 100}, "white")->GetComponent<Button>();
        quiet = k.ButtonObject("Quiet", canvas, {400, 200}, {100, 100}, "white")->GetComponent<Button>();
        panel = k.ButtonObject("Panel", canvas, {600, 200}, {100, 100}, "white")->GetComponent<Button>();
        k.OnClick("Loud", *clicker, "Open", Click::Sound);
        k.OnClick("Quiet", *clicker, "Open", Click::Silent);
        // This form takes a function with a name written out in full, for actions that belong to
        // no component's table.
        k.OnClick("Panel", "Panel.Close", [&closed] { closed = true; }, Click::Sound);
    });
    EXPECT_EQ(ListenerNames(*loud), (std::vector<std::string>{"Clicker.Open", "SoundClick.Play"}));
    EXPECT_EQ(ListenerNames(*quiet), (std::vector<std::string>{"Clicker.Open"}));
    EXPECT_EQ(ListenerNames(*panel), (std::vector<std::string>{"Panel.Close", "SoundClick.Play"}));
    loud->Click();
    quiet->Click();
    panel->Click();
    // Loud and Quiet share this one component, so one click on each makes two.
    EXPECT_EQ(clicker->opened, 2);
    EXPECT_TRUE(closed);
}

TEST(SceneKitDeathTest, StopsTheBuildNamingTheClassAndTheHandlerItDoesNotList) {
    // The statement runs in a child process, so the engine and the scene are built inside it and
    // the parent only sees the exit and the error output.
    EXPECT_DEATH(
        {
            TestEngine t;
            t.Load(2, [&](Engine& e) {
                SceneKit k(e);
                GameObject* canvas = k.Canvas("Canvas", 0);
                auto* clicker = k.Object("Holder")->AddComponent<Clicker>();
                k.ButtonObject("Hide", canvas, {200, 200}, {100, 100}, "white");
                // The button exists and Hidden is a real method, so the missing table entry is the
                // only thing that can stop the build.
                k.OnClick("Hide", *clicker, "Hidden", Click::Sound);
            });
        },
        "\"Hide\" is wired to Clicker.Hidden, but Clicker::Info\\(\\) lists no handler \"Hidden\"");
}

// A point of the wrong space for its parent stops the build, naming the object and its parent.
TEST(SceneKitDeathTest, StopsTheBuildWhenAPointIsOfTheWrongSpaceForItsParent) {
    // The flag picks one of two opposite mistakes: an element point directly on a canvas, or a
    // reference point in a group inside a card.
    auto build = [](bool elementOnCanvas) {
        TestEngine t;
        t.Load(2, [&](Engine& e) {
            SceneKit k(e);
            GameObject* canvas = k.Canvas("Canvas", 0);
            GameObject* card = k.Panel("Card", canvas, {540, 1000}, {400, 400});
            if (elementOnCanvas) k.Panel("Loose", canvas, ElementPoint{0, 120}, {10, 10});
            else k.Label("Stray", k.Object("Group", card), ReferencePoint{540, 1120}, {10, 10}, "", 20);
        });
    };
    EXPECT_DEATH(build(true), "\"Loose\" is placed with an ElementPoint, but its parent \"Canvas\" sits on a canvas");
    // The message names "Group", the direct parent, although it is the card above it that makes
    // the point wrong.
    EXPECT_DEATH(build(false), "\"Stray\" is placed with a ReferencePoint, but its parent \"Group\" is inside an element");
}
