/*
 * Shows the stored "VG" count, which X2Reward raises by one for each payout, by polling the store
 * each frame.
 */
#include "economy/VGCounter.h"
#include <string>
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& VGCounter::Info() const {
    static const ClassInfo info{"VGCounter", 0, {Field("uiText", &VGCounter::uiText)}, {}};
    return info;
}

void VGCounter::Start() { uiText = GetComponent<TextLabel>(); }

void VGCounter::Update() {
    VGCount = store().ReadInt("VG");
    if (Ref(uiText)) uiText->SetText("- Verification2: " + std::to_string(VGCount));
    // The value goes back unchanged.
    store().WriteInt("VG", VGCount);
}
