/*
 * Shows the stored "VB" count, read afresh each frame so that a change appears without any
 * notification.
 */
#include "economy/VBCounter.h"
#include <string>
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& VBCounter::Info() const {
    static const ClassInfo info{"VBCounter", 0, {Field("uiText", &VBCounter::uiText)}, {}};
    return info;
}

void VBCounter::Start() { uiText = GetComponent<TextLabel>(); }

void VBCounter::Update() {
    VBCount = store().ReadInt("VB");
    // Without a label only the text is skipped.
    if (Ref(uiText)) uiText->SetText("- Verification1: " + std::to_string(VBCount));
    store().WriteInt("VB", VBCount);
}
