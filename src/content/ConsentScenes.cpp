/*
 * Builds one consent scene from nothing: a main camera and backdrop, a canvas with the title,
 * stars and a moving ball, and an object that carries the question itself. The decoration is the
 * same for each question; `index` decides just which script is attached. `settings` matters for
 * index 0 alone, where it supplies the host of the terms page.
 */
#include "content/ConsentScenes.h"
#include "content/Decorations.h"
#include "content/SceneKit.h"
#include "core/InstallSettings.h"
#include "ui/LegalPages.h"
#include "ui/PopUp1Script.h"
#include "ui/PopUp2Script.h"
#include "ui/PopUp3Script.h"

namespace {
const Colour kGold = Colour::Hex(0xffd34d);
const Colour kSoft = Colour::Hex(0xcdbdff);

struct StarSpot { float x, y, size; };
constexpr StarSpot kStars[] = {{170, 330, 70}, {905, 260, 56}, {830, 520, 84}, {230, 640, 50},
                               {120, 1180, 62}, {950, 1120, 70}, {300, 1560, 54}, {860, 1640, 76}};
}  // namespace

void BuildConsentScene(Engine& e, int index, const InstallSettings& settings) {
    SceneKit k(e);
    GameObject* cam = k.Object("Main Camera", nullptr, {0, 0, -10});
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    // As on the loading screen: the picture's own 9:16, taller than the view, for taller screens.
    k.BackgroundObject("Background", nullptr, {0, 0, 5}, 12.8f, "background/1");

    // The title screen the questions are asked over: the name, the ball, stars.
    GameObject* canvas = k.Canvas("CanvasConsent", 0);
    // The count comes from the array, so a new row in kStars is enough to add a star; the objects
    // are named Etoile0, Etoile1 and so on.
    for (size_t i = 0; i < std::size(kStars); ++i)
        TwinklingStar(k, "Etoile" + std::to_string(i), canvas, {kStars[i].x, kStars[i].y}, kStars[i].size);
    k.Label("Title", canvas, {540, 430}, {1000, 200}, "ZORBLET", 150, kGold);
    k.Label("Welcome", canvas, {540, 560}, {900, 70}, "Welcome! Just one moment", 42, kSoft);
    const ReferencePoint rest{540, 1500};
    GameObject* ball = k.Panel("ConsentBall", canvas, rest, {170, 170}, "ball/collect/0", Colour::White(), false);
    const float y = ToCanvas(rest).y;   // the clip moves the canvas-local transform (y up)
    // First and last key both hold the resting height, so one 0.9 s round joins the next without a
    // jump; the top, 90 units higher, is reached halfway.
    ball->AddComponent<Animator>()->clip = ClipBuilder("ConsentBounce", 0.9f, true)
        .Track("", AnimatedProperty::PositionY, {{0, y}, {0.45f, y + 90}, {0.9f, y}});

    GameObject* question = k.Object("PopUp");
    // Any index other than 0 and 3 ends in PopUp3Script.
    if (index == 0) question->AddComponent<PopUp1Script>()->termsUrl = LegalPages::TermsOfUse(settings.legalHost);
    else if (index == 3) question->AddComponent<PopUp2Script>();
    else question->AddComponent<PopUp3Script>();
}
