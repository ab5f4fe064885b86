// The desktop's keyboard and game controllers, in the game's terms. It reads the keys the
// window gives (platform/Input.h) and acts as a finger would:
//
//   Enter, a controller's A      a tap on the field (which starts a run from "TAP TO PLAY" and
//                                pushes the ball exactly as a tap does), or, while a focus is
//                                shown, a press of the focused button (A also presses a
//                                dialog's main button)
//   1, 2, 3 (X or LB, Y, RB)     the lightning, freeze and force bonus buttons
//   Escape (B)                   the close or back button of the open panel or menu page; on
//                                the main screen, the question whether to quit
//   arrows (d-pad, left stick)   show the focus, then move it to the nearest button that way
//
// Alert dialogs answer Enter and Escape themselves (platform/AlertOverlay.h). The buttons it
// can focus or press are those a tap at their centre would press: on screen, interactable and
// not under a cover (so only a dialog's buttons while one is open). A touch or a click hides
// the focus. It lives on an object of its own that survives scene loads, with the focus ring
// on a canvas above every dialog.
#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/Coordinates.h"

class GameObject;

class DesktopControls : public Component {
public:
    static constexpr int kSortingOrder = 1150;
    /// Where the field is tapped: the centre of the "TAP TO PLAY" area, mid-field in a run.
    static constexpr ReferencePoint kFieldTap{540, 1000};
    static constexpr const char* kQuitTitle = "Quit Zorblet?";

    /// Makes the object, its component and the focus ring in `engine`.
    static DesktopControls* Create(Engine& engine);

    const ClassInfo& Info() const override;
    void Update() override;

    /// The focused button's object while the focus shows, else nullptr.
    GameObject* focused() const { return m_showing ? m_focused : nullptr; }
    /// The buttons the focus can reach now, in scene order.
    std::vector<GameObject*> Reachable();

private:
    bool Usable(GameObject* o);
    bool FocusAlive();
    void Move(Vector2 direction);
    void PlaceRing();
    void TapField();
    void Back();
    void Click(GameObject* o);
    bool DialogOpen();

    GameObject* m_focused = nullptr;
    bool m_showing = false;
    GameObject* m_ring = nullptr;
    GameObject* m_edges[4] = {};
};
