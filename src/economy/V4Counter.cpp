/*
 * Reads the stored "V4" count each frame and shows it on the label of its own object.
 */
#include "economy/V4Counter.h"
#include <string>
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& V4Counter::Info() const {
    static const ClassInfo info{"V4Counter", 0, {Field("uiText", &V4Counter::uiText)}, {}};
    return info;
}

void V4Counter::Start() { uiText = GetComponent<TextLabel>(); }

void V4Counter::Update() {
    V4Count = store().ReadInt("V4");
    if (Ref(uiText)) uiText->SetText("- Verification4: " + std::to_string(V4Count));
    // Writes back the number just read, so this never advances the count.
    store().WriteInt("V4", V4Count);
}
