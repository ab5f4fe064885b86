/*
 * Drives modal dialogs through simulated taps, key presses and direct calls, and checks which
 * button actions run and which dialogs stay open. A press travels from the input system through a
 * frame of the engine to the newest dialog, which runs the button's action and closes. Frames
 * therefore have to run between showing a dialog, pressing a button and looking at the outcome.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/AlertOverlay.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "support/TestEngine.h"

namespace {
// Presses a UI element the way a finger does: down and up over its centre, one frame each.
void Tap(TestEngine& t, const GameObject& element) {
    // The centre is in the UI's reference coordinates while pointer input takes screen points, so
    // it goes through the letterbox first.
    ScreenPoint screen = t.engine.input().letterbox().ToScreen(UiSystem::ReferenceCentre(element));
    t.engine.input().PointerDown(7, screen);
    t.Frames(1);
    // The same pointer number as the press, so both events belong to one finger.
    t.engine.input().PointerUp(7, screen);
    t.Frames(1);
}

// The key is not released afterwards; a second call with the same key still counts as a new press.
void PressKey(TestEngine& t, ::Key key) {
    t.engine.input().KeyDown(key);
    t.Frames(1);
}

std::string LabelText(Engine& e, const std::string& name) {
    GameObject* o = e.registry().FindActive(name);
    auto* l = o ? o->GetComponent<TextLabel>() : nullptr;
    // A missing label gives a text with its name, so a failed comparison says what was absent and
    // no null pointer is followed.
    return l ? l->text() : "(no label " + name + ")";
}

struct Dialogs {
    TestEngine t;
    // Must stay declared after `t`: it is built from t's engine and, as members are destroyed in
    // reverse order, goes away before it.
    AlertOverlay dialog{t.engine};
    std::vector<std::string> pressed;
    Dialogs() { t.Load(1, [](Engine&) {}); }
    DialogButton Record(const std::string& title) {
        // The action holds `this`, so the Dialogs object must stay in place and outlive the press;
        // the title is copied.
        return {title, [this, title] { pressed.push_back(title); }};
    }
};
}  // namespace

TEST(AlertOverlay, ShowsTitleMessageAndTheButtonsInTheirOrderAndClosesOnAPress) {
    Dialogs d;
    d.dialog.Show("Important", "Read this first.", {d.Record("Terms of Use"), d.Record("ACCEPT")});
    d.t.Frames(1);
    EXPECT_EQ(LabelText(d.t.engine, "Alert Title"), "Important");
    EXPECT_EQ(LabelText(d.t.engine, "Alert Message"), "Read this first.");
    GameObject* first = d.dialog.ButtonTitled("Terms of Use");
    GameObject* second = d.dialog.ButtonTitled("ACCEPT");
    ASSERT_TRUE(first && second);
    EXPECT_LT(UiSystem::ReferenceCentre(*first).x, UiSystem::ReferenceCentre(*second).x) << "buttons read left to right";
    ASSERT_EQ(d.dialog.open().size(), 1u);
    EXPECT_EQ(d.dialog.open()[0].buttons, (std::vector<std::string>{"Terms of Use", "ACCEPT"}));

    Tap(d.t, *second);
    EXPECT_EQ(d.pressed, std::vector<std::string>{"ACCEPT"});
    // The action has already run; the test allows one more frame before it expects the dialog and
    // its objects to be gone.
    d.t.Frames(1);
    EXPECT_TRUE(d.dialog.open().empty());
    EXPECT_EQ(d.t.engine.registry().FindActive("Alert Title"), nullptr);
}

TEST(AlertOverlay, EnterPressesTheMainActionAndEscapeTheFirstOfSeveral) {
    struct Case { std::vector<std::string> buttons; ::Key key; std::vector<std::string> pressed; };
    const Case cases[] = {
        {{"Deny", "ACCEPT"}, ::Key::Enter, {"ACCEPT"}},
        {{"Deny", "ACCEPT"}, ::Key::Escape, {"Deny"}},
        {{"A", "B", "C"}, ::Key::Escape, {"A"}},
        {{"ACCEPT"}, ::Key::Enter, {"ACCEPT"}},
        {{"ACCEPT"}, ::Key::Escape, {}},   // a lone button must be pressed
        {{"Deny", "ACCEPT"}, ::Key::Space, {}},
    };
    // Each case gets a new engine and dialog, so neither a held key nor an open dialog carries
    // over.
    for (const Case& c : cases) {
        Dialogs d;
        std::vector<DialogButton> buttons;
        for (auto& b : c.buttons) buttons.push_back(d.Record(b));
        d.dialog.Show("Important", "", buttons);
        d.t.Frames(1);
        PressKey(d.t, c.key);
        EXPECT_EQ(d.pressed, c.pressed) << c.buttons.size() << " buttons, key " << int(c.key);
        d.t.Frames(1);
        // A key that presses nothing must leave the dialog open; one that runs an action also
        // closes it.
        EXPECT_EQ(d.dialog.open().size(), c.pressed.empty() ? 1u : 0u);
    }
}

TEST(AlertOverlay, OnlyTheNewestDialogHearsKeysAndTaps) {
    Dialogs d;
    d.dialog.Show("First", "", {d.Record("Deny"), d.Record("ACCEPT")});
    d.t.Frames(1);
    GameObject* underneath = d.dialog.ButtonTitled("Deny");
    // A long message puts the second dialog's button far below the first one's.
    std::string text;
    for (int i = 0; i < 40; ++i) text += "words and more words ";
    d.dialog.Show("Second", text, {{"OK", [&] { d.pressed.push_back("OK"); }}});
    d.t.Frames(1);
    Tap(d.t, *underneath);
    EXPECT_TRUE(d.pressed.empty()) << "the newest dialog's cover takes the tap";
    PressKey(d.t, ::Key::Enter);
    EXPECT_EQ(d.pressed, std::vector<std::string>{"OK"});
    // The second dialog closed with OK, so the first is the newest again and hears this Enter.
    PressKey(d.t, ::Key::Enter);
    EXPECT_EQ(d.pressed, (std::vector<std::string>{"OK", "ACCEPT"}));
}

TEST(AlertOverlay, AButtonOpeningTheNextDialogLeavesOnlyThatOneOpen) {
    Dialogs d;
    // The action opens a dialog while its own is still being closed. Closing must remove the one
    // that was pressed, not simply the newest, or "Next" would vanish.
    d.dialog.Show("Important", "", {{"ACCEPT", [&] { d.dialog.Show("Next", "", {d.Record("Deny"), d.Record("ACCEPT")}); }}});
    d.t.Frames(1);
    ASSERT_TRUE(d.dialog.Press("ACCEPT"));
    d.t.Frames(1);
    ASSERT_EQ(d.dialog.open().size(), 1u);
    EXPECT_EQ(d.dialog.open()[0].title, "Next");
    // Press returns false for a title that no button has, and true when it found one.
    EXPECT_FALSE(d.dialog.Press("Nothing"));
}

TEST(AlertOverlay, ADialogThatGoesAwayWithTheGameRunsNoAction) {
    // Declared outside the block so it outlives the dialog and the engine; an action run while
    // they are torn down would still be recorded here.
    std::vector<std::string> pressed;
    {
        Dialogs d;
        d.dialog.Show("Important", "", {{"ACCEPT", [&] { pressed.push_back("ACCEPT"); }}});
        d.t.Frames(2);
    }
    EXPECT_TRUE(pressed.empty());
}

TEST(AlertOverlay, ALongMessageGrowsTheCardWithinTheScreen) {
    Dialogs d;
    std::string longText;
    for (int i = 0; i < 90; ++i) longText += "personalised ";
    d.dialog.Show("Short", "One line.", {d.Record("OK")});
    d.dialog.Show("Long", longText, {d.Record("Deny"), d.Record("ACCEPT")});
    d.t.Frames(1);
    std::vector<float> heights;
    // Both dialogs are still open, so there are two panels, and the comparison relies on the
    // engine listing the short one, created first, before the long one.
    for (GameObject* o : d.t.engine.objects())
        if (o->name() == "Alert Panel") heights.push_back(o->GetComponent<RectTransform>()->size.y);
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_GT(heights[1], heights[0] * 2);
    EXPECT_LE(heights[1], 1920.f);
    // Only the long dialog has this button. Its centre must stay between 0 and 1920, or the
    // message would have pushed it out of reach.
    GameObject* deny = d.dialog.ButtonTitled("Deny");
    ReferencePoint c = UiSystem::ReferenceCentre(*deny);
    EXPECT_GT(c.y, 0.f);
    EXPECT_LT(c.y, 1920.f);
}
