/*
 * Update looks through the listed screens each frame and disables the canvas on its own object
 * while at least one of them is active in the hierarchy.
 */
#include "play/HideUnderScreens.h"
#include "platform/Ui.h"

const ClassInfo& HideUnderScreens::Info() const {
    static const ClassInfo info{"HideUnderScreens", 0, {Field("Screens", &HideUnderScreens::Screens)}, {}};
    return info;
}

void HideUnderScreens::Update() {
    bool screenUp = false;
    for (int i = 0; i < int(Screens.size()); ++i)
        if (GameObject* s = Ref(Screens, i); s && s->activeInHierarchy()) screenUp = true;
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) {
        ReportOnce("no Canvas on this object to hide");
        return;
    }
    // Equal values mean the canvas is in the wrong state; otherwise it is left alone.
    if (canvas->enabled() == screenUp) canvas->SetEnabled(!screenUp);
}
