/*
 * Mirrors the stored pending points into a field and a label, reloading them each frame.
 */
#include "economy/PrestigeCounter0.h"
#include <string>
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& PrestigeCounter0::Info() const {
    static const ClassInfo info{"PrestigeCounter0", 0,
                                {Field("uiText", &PrestigeCounter0::uiText),
                                 Field("prestigeCount0", &PrestigeCounter0::prestigeCount0)},
                                {}};
    return info;
}

void PrestigeCounter0::Awake() {
    prestigeCount0 = store().ReadInt("prestigeCount0");
    if (store().ReadInt("Tuto") == 0) {
        // Field and key are both set, as Update reloads the key: a stored 7 becomes 1. Only Awake
        // does this, so a later conversion to 0 stays.
        prestigeCount0 = 1;
        store().WriteInt("prestigeCount0", 1);
    }
}

void PrestigeCounter0::Update() {
    prestigeCount0 = store().ReadInt("prestigeCount0");
    if (Ref(uiText)) uiText->SetText(std::to_string(prestigeCount0));
}
