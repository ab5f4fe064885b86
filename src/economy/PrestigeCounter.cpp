/*
 * Mirrors the stored prestige points into a field and a label; Awake fills the field ahead of the
 * first Update, and Update reloads it each frame, so the balance is changed through the store.
 */
#include "economy/PrestigeCounter.h"
#include <string>
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& PrestigeCounter::Info() const {
    static const ClassInfo info{"PrestigeCounter", 0,
                                {Field("uiText", &PrestigeCounter::uiText),
                                 Field("prestigeCount", &PrestigeCounter::prestigeCount)},
                                {}};
    return info;
}

void PrestigeCounter::Awake() { prestigeCount = store().ReadInt("prestigeCount"); }

void PrestigeCounter::Update() {
    prestigeCount = store().ReadInt("prestigeCount");
    if (Ref(uiText)) uiText->SetText(std::to_string(prestigeCount));
}
