/*
 * Builds a small canvas through the scene kit and reads back where each panel's centre lands in
 * reference pixels. The panels cover four parentings: canvas, group on a canvas, element, and
 * group inside an element.
 */
#include <gtest/gtest.h>
#include "content/SceneKit.h"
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
        GameObject* group = k.Object("Group", canvas);
        grouped = k.Panel("Grouped", group, {100, 200}, {10, 10});
        GameObject* card = k.Panel("Card", canvas, {540, 1000}, {400, 400});
        // Inside an element the position is an offset from its centre, y still down: the card's
        // centre (540, 1000) plus (0, 120) gives (540, 1120).
        inElement = k.Panel("InCard", card, {0, 120}, {10, 10});
        // A plain group adds no offset of its own, so its child lands where InCard does.
        GameObject* inner = k.Object("Inner", card);
        groupInElement = k.Panel("InGroupInCard", inner, {0, 120}, {10, 10});
    });
    auto at = [](GameObject* o) { return UiSystem::ReferenceCentre(*o); };
    EXPECT_EQ(at(direct), ReferencePoint(540, 960));
    EXPECT_EQ(at(grouped), ReferencePoint(100, 200));
    EXPECT_EQ(at(inElement), ReferencePoint(540, 1120));
    EXPECT_EQ(at(groupInElement), ReferencePoint(540, 1120));
}
