#include "economy/VTCounter.h"
#include <string>
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Ui.h"

const ClassInfo& VTCounter::Info() const {
    static const ClassInfo info{"VTCounter", 0, {Field("uiText", &VTCounter::uiText)}, {}};
    return info;
}

void VTCounter::Start() { uiText = GetComponent<TextLabel>(); }

void VTCounter::Update() {
    // Two stored counters near the top of the int range must not wrap into a negative total.
    int total = SceneCalls::AddSaturated(store().ReadInt("VB"), store().ReadInt("VG"));
    if (Ref(uiText)) uiText->SetText("- Verification3: " + std::to_string(total));
}
